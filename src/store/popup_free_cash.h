#pragma once
// Free currency for a rewarded advert when cash is short: to buy an item in the match (0), to
// join an event (1) or to play one (2). Offers the first free entry of the catalogue.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/connection.h"
#include "services/rewarded_placement_name.h"
#include "state/records/package_detail.h"
#include "state/services.h"

namespace eng {
class Node;
}

namespace glim {

class PopupFreeCash : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/store/free_cash.json";
    static constexpr std::array kNodes{"popupFreeCash",   "textValue",       "transformIcon",
                                       "objSoftCurrency", "objHardCurrency", "btnWatch",
                                       "btnWatchDisable", "btnClose"};
    static constexpr double kCloseDelay = 0.5;

    // The popup of the screen that exists; released when it goes.
    static PopupFreeCash* instance;

    explicit PopupFreeCash(const Services& services) : services_(services) {}
    ~PopupFreeCash() override;

    int actionSource = 0;

    void SetActionSource(int source) { actionSource = source; }
    // Opens it for `source` (0, 1 or 2) with the common popup animation.
    void Show(int source);
    void Close();
    void OnWatch();
    // The advert's reward: the amount is credited at once and flies to the counter, then the
    // popup closes half a second later.
    void WatchDonePopupFreeCash();
    // The "source" placement of the opening ("null" for an unknown one).
    std::string GetActionName() const;
    RewardedPlacementName Placement() const;
    void SetButtonWatchAd();

    void Awake() override;
    void OnDestroy() override;

  private:
    Services services_;
    // The entry offered, when the catalogue has one.
    std::optional<ShopData> offer_;
    eng::Node* popup_ = nullptr;
    eng::Node* icon_ = nullptr;
    eng::Node* btnWatch_ = nullptr;
    eng::Node* btnWatchDisable_ = nullptr;
    eng::Node* btnClose_ = nullptr;
    bool watching_ = false;
    eng::Subscriptions subs_;
    eng::Connection rewardLoaded_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace glim
