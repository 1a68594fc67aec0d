/*
 * Declares the popup component together with everything it keeps between calls: its services, the
 * nodes it switches, a timer, its signal connections and a token for its own lifetime. The
 * decisions about the campaign belong to SaleoffController, whose unlock signal makes the popup
 * close. The node pointers start out null, so a method that uses one depends on the setup that
 * fills it having run first.
 */
#pragma once
// The flash-sale popup: the discount it gives, the campaign's time left, and the two ways to
// unlock it (buying it, or watching a number of rewarded adverts).
#include <array>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/connection.h"
#include "state/services.h"

namespace eng {
class Node;
}

namespace glim {

class PopupSaleoff : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/store/saleoff_popup.json";
    // The element type and the length are both deduced, so a name can be added without touching a
    // count. The names are plain strings matched at run time, so a misspelt one still compiles.
    static constexpr std::array kNodes{"popupSaleoff",
                                       "saleoffFrame",
                                       "saleoffTitle",
                                       "saleoffRopeLeft",
                                       "saleoffRopeRight",
                                       "button",
                                       "btnClose",
                                       "btnWatch",
                                       "btnWatchDisable",
                                       "btnBuyDiscount",
                                       "textMessage",
                                       "textVideoWatched",
                                       "textVideoWatchedDisable",
                                       "textTitleWatchVideo",
                                       "textTitleWatchVideoDisable",
                                       "textDays",
                                       "textHours",
                                       "textMinutes",
                                       "textSeconds",
                                       "textRatio",
                                       "textTime"};
    static constexpr const char* kEnded = "Time sale has ended.";

    // A plain pointer that owns nothing. Code that reads it has to allow for null.
    static PopupSaleoff* instance;

    // Services is copied, so the caller's own object may go away after construction.
    explicit PopupSaleoff(const Services& services) : services_(services) {}
    ~PopupSaleoff() override;

    // Opens it with the common popup animation and draws its state (Init).
    void Show();
    void Close();
    void Init();
    void BuyIAP();
    void WatchVideo();
    void WatchAdsDone();
    void BuySuccess();
    // Seconds from now to the campaign's end.
    int GetEndInTime() const;

    void Awake() override;
    void OnDestroy() override;

  private:
    void ShowEnded();
    void ShowTimeLeft();
    void SetWatchButtons();
    void LoadPicture(const std::string& url, const char* nodeName, bool nativeSize);

    Services services_;
    // Raw pointers to nodes; destroying the popup does not delete the nodes through them.
    eng::Node* popup_ = nullptr;
    eng::Node* area_ = nullptr;
    eng::Node* btnWatch_ = nullptr;
    eng::Node* btnWatchDisable_ = nullptr;
    eng::Node* message_ = nullptr;
    uint64_t timer_ = 0;
    bool watching_ = false;
    eng::Subscriptions subs_;
    // Kept apart from subs_ so that this one connection can be replaced or dropped without losing
    // the others.
    eng::Connection rewardLoaded_;
    // Lifetime token: a callback that may arrive late holds a weak_ptr to it and checks that
    // before touching the popup. Nothing should keep a shared_ptr copy, because that would make a
    // destroyed popup look alive.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace glim
