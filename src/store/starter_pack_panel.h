#pragma once
// The starter-pack offer: cash, gems and a few items for one price, for a limited time. The
// purchase controller grants it; the panel shows the thank-you state and its reward.
#include <array>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/connection.h"
#include "engine/signal.h"
#include "state/records/package_detail.h"
#include "state/services.h"

namespace eng {
class Node;
}

namespace glim {

class StarterPackPanel : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/store/starter_pack.json";
    static constexpr std::array kNodes{
        "starterPackPanel",  "starterPackContent",  "timeLeftText",  "gemValueText",
        "ticketValueText",   "priceText",           "salePriceText", "modelText",
        "btnBuyStarterPack", "btnCloseStarterPack", "itemThumb1",    "itemThumb2",
        "itemThumb3",        "itemPicture1",        "itemPicture2",  "itemPicture3"};
    static constexpr int kThumbs = 3;

    // The panel of the home screen that exists; released when it goes.
    static StarterPackPanel* instance;

    explicit StarterPackPanel(const Services& services) : services_(services) {}
    ~StarterPackPanel() override;

    StarterPack data;
    int64_t remainTime = 0;
    std::string actionSource;

    // Heard half a second after the panel closes (the daily-spin hint checks then).
    eng::Signal<> onClosed;

    void SetActionSource(const std::string& source) { actionSource = source; }
    // Opens with the common popup animation and reports "starterpack_open".
    void Show();
    void BuyStarterPack();
    void ClosePopup();
    void StarterPackBought();
    void LogStarterPackBuyEvent(const std::string& eventName, const std::string& price);
    // "Time left: 5h 3m 9s".
    static std::string FormatTimeLeft(int64_t seconds);
    // The content file of a reward item's topic ("CASUAL" -> "topic_1.json"); empty for
    // a topic it does not know.
    static std::string TopicFile(const std::string& itemTopic);

    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

  private:
    // The look pictures load on the first opening that finds the content loader.
    void LoadThumbnails();
    void LoadThumbnail(int slot, const ItemReward& reward);
    std::string PriceText() const;

    Services services_;
    eng::Node* panel_ = nullptr;
    eng::Node* timeLeftText_ = nullptr;
    eng::Node* priceText_ = nullptr;
    eng::Node* modelText_ = nullptr;
    std::array<eng::Node*, kThumbs> thumbs_{};
    std::array<bool, kThumbs> thumbsRequested_{};
    bool closing_ = false;
    eng::Subscriptions subs_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace glim
