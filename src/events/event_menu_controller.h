#pragma once
// The home screen's event area: the row of event icons (fixed for one or two events, a
// scrolling row with a snap and a next arrow for more), the no-network notice, the event-ended
// popup and the rank reward popups; it owns the event panel and the event list.
#include <array>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/connection.h"
#include "engine/node.h"
#include "events/event_mode_controller.h"

namespace eng {
class Node;
class ScrollList;
class SpriteCache;
}  // namespace eng

namespace glim {

class EventIcon;
class EventPanelController;
class ListEventModeController;
class TopicDownloader;

class EventMenuController : public eng::Component {
  public:
    static EventMenuController* instance;

    static constexpr const char* kLayout = "screens/events/event_area.json";
    static constexpr std::array kNodes{
        "eventArea", "iconStrip",     "fixedContainer",  "scrollContainer", "nextArrow",
        "noNetwork", "loadingEvents", "popupEventEnded", "btnCloseEnded",   "resultContainer"};
    static constexpr const char* kIconLayout = "screens/events/event_icon.json";
    static constexpr const char* kResultLayout = "screens/events/event_results.json";
    // Seconds the area waits before it builds its icons.
    static constexpr double kBuildDelay = 1.0;
    // The two fixed icons sit this far left and right of the middle.
    static constexpr float kPairOffset = 140.0f;

    explicit EventMenuController(eng::SpriteCache* sprites = nullptr) : sprites_(sprites) {}

    EventPanelController* eventPanel = nullptr;
    ListEventModeController* listEventPanel = nullptr;
    std::vector<EventIcon*> eventIcons;
    bool isInitEventIcon = false;
    int countEventResultActive = 0;
    EventModel currentEventData;
    bool isShowListEventPanel = false;

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    // Asks the event controller to start (it then asks for the icons).
    void InitEventIcons(const std::string& source);
    void ShowEventPanel(const EventModel& event);
    // The home screen's event button.
    void ShowListEvent();
    void ShowEventEnded();
    void WaitForInit();
    void ForceRefeshEventIcons();
    void InstantiateEventResult(const EventModel& event, int rank, const RewardsEventModel& reward);

    // The icon of the topic shows its download mark / follows the download.
    void ShowDownloadMark(int topicID);
    void WatchDownload(const std::shared_ptr<TopicDownloader>& downloader);

  private:
    void BuildIcons();
    EventIcon* AddFixedIcon(const EventModel& event, float x);
    void ShowResult(const EventResultOffer& offer);
    std::vector<EventIcon*> LiveIcons() const;
    eng::Node* N(const char* name) const;

    eng::SpriteCache* sprites_;
    // Events whose reward popup is up: an offer announced while the area starts is also among
    // the pending ones its start shows, and must not open a second popup over the first.
    std::vector<int> shownResults_;
    // The row of icons lives with the home screen's buttons (below its popups); the rest of the
    // area stays over the home screen.
    eng::Node* strip_ = nullptr;
    eng::NodeRef stripRef_;
    eng::Node* fixed_ = nullptr;
    eng::Node* scrollNode_ = nullptr;
    eng::Node* nextArrow_ = nullptr;
    eng::Node* noNetwork_ = nullptr;
    eng::Node* loading_ = nullptr;
    eng::ScrollList* scroll_ = nullptr;
    std::vector<EventModel> scrollEvents_;
    bool snap_ = false;
    uint64_t buildTimer_ = 0;
    eng::Subscriptions clicks_;
    eng::Subscriptions model_;
};

}  // namespace glim
