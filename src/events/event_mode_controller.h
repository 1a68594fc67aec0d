#pragma once
// The keeper of the player's event state: which events she joined, a copy of each and of its
// leaderboard, her event scores, the reminders before announced events start, and, once an
// event has ended, her rank, the rank reward offered until claimed and the deletion of the
// event's data three days after it was settled. All times are server Unix seconds.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/signal.h"
#include "platform/http_client.h"
#include "state/date_time.h"
#include "state/records/event_model.h"
#include "state/records/server_answer.h"
#include "state/services.h"

namespace glim {

// The state of an event for its views.
enum class EVENT_STATE { NOTYET = 0, ACTIVE = 1, ENDED = 2 };

// A rank reward waiting for the player to claim it.
struct EventResultOffer {
    EventModel event;
    int rank = 0;
    int rewardSoft = 0;
    int rewardHard = 0;
};

// What came of a tap on play.
enum class EventPlayResult {
    Started,
    NotEnoughCash,  // the free-cash offer opens; nothing charged
    NotRunning,     // ended, not started or no server time
    NotJoined,
    UnknownTopic,  // the event's topic is not in the topic list
    NoTask,        // no event task of that topic
    NoMatchStart,  // the home screen cannot start a match now
};

// What came of a tap on unlock.
enum class EventJoinResult {
    Joined,
    NotEnoughSoft,  // the free-cash offer opens
    NotEnoughHard,  // the shop opens
    NotRunning,
};

class EventModeController {
  public:
    // The first object created takes the slot; it is released when that object is destroyed.
    static EventModeController* instance;

    static constexpr const char* LIST_EVENT_JOIN = "LIST_EVENT_JOIN";
    static constexpr const char* EVENT_DATA = "EVENT_DATA_";
    static constexpr const char* EVENT_LEADERBOARD = "EVENT_LEADERBOARD_";
    static constexpr const char* JOIN_TOPIC = "JOIN_TOPIC_";
    static constexpr const char* EXISTS_TOPIC = "EXISTS_TOPIC_";
    static constexpr const char* SCORE_EVENT = "SCORE_EVENT_";
    static constexpr const char* TIME_COLLECT_REWARD = "TIME_COLLECT_REWARD_";
    static constexpr const char* DAY_JOIN_TOPIC = "dayJoinTopic_";
    static constexpr const char* EVENT_NOTIFICATION_START = "EVENT_NOTIFICATION_START_";
    // A settled event's data is kept this long.
    static constexpr int64_t kKeepSettledSeconds = 259200;
    // The start reminder fires this long before the start.
    static constexpr int64_t kReminderLeadSeconds = 20 * 60;

    // `host` is a node that survives scene loads: the delayed checks and the reminders run
    // on it. Without one they are skipped (logged).
    EventModeController(const Services& services, eng::Node* host);
    ~EventModeController();
    EventModeController(const EventModeController&) = delete;
    EventModeController& operator=(const EventModeController&) = delete;

    // The home screen's match start: whether it can start an event match now, and the start.
    // Tests put their own here.
    std::function<bool()> canStartEventMatch;
    std::function<void(const EventModel&)> startEventMatch;

    std::vector<int> eventJoinList;
    std::vector<int> listCheckRewardEventId;
    bool isInitialized = false;
    DateTime dateTimeToday{};
    int currentEventID = 0;

    // The main menu's event area builds its icons if it has not (it listens while it lives).
    eng::Signal<> onBuildIconsRequested;
    // The event list view and the icons are to be rebuilt.
    eng::Signal<> onEventsRebuilt;
    // A rank reward is waiting; the event area shows it (see PendingResults).
    eng::Signal<const EventResultOffer&> onResultOffered;

    // Once per run, when the server time and the remote events are known; every call asks
    // the event area for its icons. `source` names the caller.
    void Init(const std::string& source);
    // "SCORE_EVENT_" + eventID += score, once per event match opened by BeginEventMatch.
    void SubmitScoreEvent(int score, int eventID);
    // An event match of `eventID` starts: its score will be accepted once.
    void BeginEventMatch(int eventID);
    // Settles the joined events that have ended.
    void CheckEventDone();
    // CheckEventDone 0.5 seconds from now.
    void DelayCheckDone();
    // Whole days from the player's join to `timeLine`; the join time is set to now when absent.
    int GetNumberDayOfEvent(int64_t timeLine, int eventId);
    // `endTime` minus the server time now; negative after the end.
    std::chrono::milliseconds GetRemainTime(int64_t endTime) const;
    // The first band holding the rank.
    static std::optional<RewardsEventModel> GetRewardByRank(int rank, const EventModel& event);
    // Forgets the event (its join time and topic flag stay).
    void DeleteOldEventData(int eventID);

    using LeaderboardCallback = std::function<void(const std::vector<EventUserModel>&)>;
    // The stored leaderboard, else the server's (stored when it is sound). A failed fetch
    // calls nothing. Callers that may go away guard their own callback.
    void GetLeaderboard(int eventID, LeaderboardCallback callback);
    // Every leaderboard player's score on `day` (limited to each player's days), ascending.
    void GetLeaderboardByEventIDAndDay(int eventID, int day,
                                       std::function<void(const std::vector<int>&)> callback);

    void TransferEventData();
    std::optional<EventModel> GetTopicEventById(int id) const;
    // dd-MM-yyyy.
    static std::string DateTimeToString(DateTime dateTime);

    // ---- what the event screens decide through this controller ----
    // The server time is known.
    bool HasServerTime() const;
    // Server Unix seconds now (only meaningful with HasServerTime()).
    int64_t Now() const;
    EVENT_STATE StateOf(const EventModel& event) const;
    bool IsJoined(int eventID) const;
    int Score(int eventID) const;
    // The event as stored when joined, or nothing when missing or unreadable.
    std::optional<EventModel> StoredEvent(int eventID) const;
    // Writes the join keys: joined, topic present, the event's copy, the join list and day 0.
    void JoinEvent(const EventModel& event);
    // Play: every check comes before the entry fee is taken (`payFee` false when an advert paid);
    // a VIP member playing a VIP event unpaid is joined on the way, so it is settled later.
    EventPlayResult PlayEvent(const EventModel& event, bool payFee);
    // Join by paying the unlock price: soft currency when there is no hard price.
    EventJoinResult JoinByPaying(const EventModel& event);
    // The player is a VIP member.
    bool IsVipMember() const;
    // The trophy count ("WIN_COUNTED").
    int Trophies() const;
    bool IsNetworkReachable() const;
    // Rank rewards found by the settlement and not claimed yet.
    const std::vector<EventResultOffer>& PendingResults() const { return pendingResults_; }
    // Pays the offered reward of the event once and settles it: the balances and the settled
    // mark are stored here. False when nothing was offered or it was already claimed.
    bool ClaimRewards(int eventID);

  private:
    struct Fetch {
        plat::HttpRequest request;
        std::vector<LeaderboardCallback> callbacks;
    };

    plat::Preferences* Prefs() const;
    std::optional<std::vector<EventUserModel>> StoredLeaderboard(int eventID) const;
    std::string LeaderboardUrl(int eventID) const;
    void OnLeaderboardAnswer(int eventID, const plat::HttpResponse& response);
    void StartReminders();
    void RegisterEventNotification(const std::string& message, int64_t fireTime,
                                   const std::string& doneKey);
    void Settle(const EventModel& event, int score, const std::vector<int>& dayScores);
    void SaveJoinList();
    void ReportClaim(const EventResultOffer& offer);

    Services services_;
    eng::NodeRef host_;
    std::map<int, Fetch> fetches_;
    std::vector<EventResultOffer> pendingResults_;
    int openMatchEventID_ = 0;
    bool matchOpen_ = false;
    // Lets a delayed check or reminder that runs after this object is gone do nothing.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace glim
