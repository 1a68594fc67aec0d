#pragma once
// The detail panel of one event: banner, title, description and time left, the leaderboard
// and rewards tabs, and one of the bottoms the event and the player call for — the entry
// conditions, the unlock price or advert, the download of the topic's pictures, or play with
// its entry fee or advert. Joining, paying and playing are decided by EventModeController.
#include <array>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/connection.h"
#include "state/records/event_model.h"
#include "state/records/server_answer.h"

namespace eng {
class Node;
class SpriteCache;
}  // namespace eng

namespace glim {

class LeaderboardEventListAdapter;
class RewardEventMode;
class TopicDownloader;

class EventPanelController : public eng::Component {
  public:
    enum class State { Active = 0, Completed = 1 };

    // The panel of the home screen while it exists.
    static EventPanelController* instance;

    static constexpr const char* kLayout = "screens/events/event_panel.json";
    static constexpr std::array kNodes{"eventPanel",
                                       "eventContent",
                                       "eventBackground",
                                       "banner",
                                       "bannerLoading",
                                       "eventTitleText",
                                       "descriptionText",
                                       "timeText",
                                       "tabGroup",
                                       "leaderboardTab",
                                       "leaderboardTabLabel",
                                       "rewardTab",
                                       "rewardTabLabel",
                                       "rewardsTitle",
                                       "pages",
                                       "leaderBoardPanel",
                                       "leaderboardView",
                                       "leaderboardLoading",
                                       "rewardPanel",
                                       "rewardView",
                                       "gem1st",
                                       "gem2nd",
                                       "gem3rd",
                                       "ticket1st",
                                       "ticket2nd",
                                       "ticket3rd",
                                       "rewardEventModeListAdapter",
                                       "functionalButton",
                                       "objPlay",
                                       "playBtn",
                                       "boxPlayPrice",
                                       "playPriceText",
                                       "playSeparator",
                                       "playByAdsBtn",
                                       "playByAdsDisabled",
                                       "objUnlock",
                                       "unlockBtn",
                                       "unlockPriceText",
                                       "unlockSoftIcon",
                                       "unlockHardIcon",
                                       "unlockSeparator",
                                       "unlockByAdsBtn",
                                       "unlockByAdsDisabled",
                                       "endedText",
                                       "vipBottom",
                                       "vipBtn",
                                       "lockBottom",
                                       "lockText",
                                       "lockTrophy",
                                       "downloadButton",
                                       "downloadTitle",
                                       "btnCloseEvent",
                                       "softCurrencyTextEventActive",
                                       "hardCurrencyEventText"};
    // Seconds of the tab slides when the player taps a tab.
    static constexpr float kTabSlideSeconds = 0.3f;

    explicit EventPanelController(eng::SpriteCache* sprites = nullptr) : sprites_(sprites) {}

    EventModel topicEvent;
    State currentState = State::Active;
    // The panel was opened from the event list (closing returns there).
    bool openedFromList = false;

    void Awake() override;
    void OnDestroy() override;

    // Makes the panel visible on `event` and fills it; hidden again by ClosePanel.
    void Show(const EventModel& event);
    bool IsShowing() const;

    void Init(const EventModel& event);
    void ActiveBottom(eng::Node* bottom);
    void NotReadyToPlay();
    void ReadyToPlay();
    void SetPlayButton(bool status);
    void CheckPlayEventByAds();
    void CheckUnlockEventByAds();
    void CheckDownloadState();
    void DownloadUIUpdate(TopicDownloader& downloader);
    void LeaderboardTabClick(float animTime);
    void RewardTabClick(float animTime);
    void InitLeaderboard(const EventModel& event);
    void InitLeaderboardList(const EventModel& event,
                             const std::vector<EventUserModel>& leaderboard);
    void GetEndInTime();

    void OnPlay();
    void OnPlayByAds();
    void UnlockEventClick();
    void UnlockEventByAds();
    void OnDownload();
    void ClosePanel();
    void JoinEvent();
    // VIP was granted while the panel shows: the event is filled again for the new member.
    void BuySubVipMember();

  private:
    eng::Node* N(const char* name) const;
    void Bind();
    void ShowPages(bool leaderboard, bool rewards);
    // The active tab's picture with its label in the event's colour, the other one white.
    void SelectTab(const char* active, const char* inactive);
    void SlidePage(const char* page, float x, float seconds);
    void SetDownloadButton(bool shown, bool clickable, float alpha, const std::string& title);
    void AfterDownload();
    void SyncCurrencies();
    void StopListening();
    void AfterPlay(int result);

    eng::SpriteCache* sprites_;
    eng::Node* panel_ = nullptr;
    LeaderboardEventListAdapter* leaderboardView_ = nullptr;
    RewardEventMode* rewardView_ = nullptr;
    eng::Subscriptions clicks_;
    eng::Subscriptions model_;
    eng::Connection vipConnection_;
    std::shared_ptr<TopicDownloader> watched_;
    std::shared_ptr<char> token_;  // a new Init or a hide drops answers meant for the last one
    uint64_t endTimer_ = 0;
    uint64_t backHandler_ = 0;
};

}  // namespace glim
