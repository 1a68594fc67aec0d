/*
 * Carries a player through an event by way of preference keys that end in an id. Init waits for
 * server time and the remote configuration, then loads the join list, schedules the settlement
 * check and starts the reminders. JoinEvent writes the keys that the later steps read, and
 * PlayEvent opens a match for which SubmitScoreEvent accepts one score. After the end,
 * CheckEventDone gets the leaderboard and Settle turns the score into a rank, leaving either a
 * settled mark or an offer that ClaimRewards pays. The settled mark, TIME_COLLECT_REWARD, blocks a
 * second settlement and dates the deletion of the event's data.
 */
#include "events/event_mode_controller.h"

#include <algorithm>

#include "competition/currency_reward.h"
#include "events/event_format.h"
#include "events/event_seam.h"
#include "events/leaderboard_ranking.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/notifications.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "services/tracking_names.h"
#include "state/game_manager.h"
#include "state/hooks.h"
#include "state/keys.h"
#include "state/load_data_controller.h"
#include "state/records/parse_json.h"
#include "state/remote_config_controller.h"
#include "state/world_time.h"

namespace glim {

EventModeController* EventModeController::instance = nullptr;

namespace {

// Builds a per-id preference key, so SCORE_EVENT with id 7 gives "SCORE_EVENT_7". The id is an
// event id except with EXISTS_TOPIC, which JoinEvent keys by topic id.
std::string Key(const char* prefix, int id) {
    return prefix + std::to_string(id);
}

// Waits, sends the reminder and marks it sent; the controller may be gone by then.
eng::Sequence ReminderSequence(std::weak_ptr<char> alive, plat::Notifications* notifications,
                               plat::Preferences* prefs, plat::ScheduledNotification note,
                               std::string doneKey) {
    co_await eng::Wait(5.0);
    // The wait above gives the controller time to be destroyed. This test has to come before the
    // service and preference pointers are used, because the sequence holds them as plain pointers.
    if (alive.expired()) co_return;
    if (notifications == nullptr) {
        plat::Log().info("Event reminder not sent: no notification service");
        co_return;
    }
    // A result of 0 counts as a refusal. The done key then stays unset, so StartReminders can try
    // this event again in a later run.
    if (notifications->Send(note) == 0) {
        plat::Log().info("Event reminder refused by the notification service: {}", note.text);
        co_return;
    }
    // Marked only once it is scheduled: never twice, and not lost to a refusal.
    if (prefs != nullptr) prefs->SetBool(doneKey, true);
    co_await eng::Wait(5.0);
}

}  // namespace

// The match hooks default to the functions in event_seam and are public so that they can be
// replaced. A second controller made while the slot is taken still works as an object, but it
// neither becomes `instance` nor registers the init hook.
EventModeController::EventModeController(const Services& services, eng::Node* host)
    : canStartEventMatch(event_seam::CanStartEventGame),
      startEventMatch(event_seam::StartEventGame),
      services_(services),
      host_(host) {
    if (instance != nullptr) return;
    instance = this;
    // The remote configuration and the server clock start the events when they are ready.
    Hooks::Get().eventModeInit = [] {
        // Goes through the static slot instead of capturing `this`, so a call after the controller
        // is gone finds null and does nothing.
        if (instance != nullptr) instance->Init("hooks");
    };
}

EventModeController::~EventModeController() {
    // Only the owner of the slot clears it and the hook. Destroying a surplus controller must not
    // disconnect the one in use.
    if (instance != this) return;
    instance = nullptr;
    Hooks::Get().eventModeInit = nullptr;
}

plat::Preferences* EventModeController::Prefs() const {
    return services_.preferences;
}

bool EventModeController::HasServerTime() const {
    auto* time = WorldTime::instance;
    return time != nullptr && time->currentState == WorldTime::State::Success;
}

// Without a WorldTime object this gives 0, which makes StateOf report an event with a later start
// as NOTYET. Playing, joining by payment and settling therefore check HasServerTime first.
int64_t EventModeController::Now() const {
    auto* time = WorldTime::instance;
    return time != nullptr ? time->GetCurrentUnixTime() : 0;
}

// Both ends belong to the event. With start 100 and end 200, the times 100 and 200 are ACTIVE, 99
// is NOTYET and 201 is ENDED. CheckEventDone keeps the same border: it settles only when the end
// is strictly before now.
EVENT_STATE EventModeController::StateOf(const EventModel& event) const {
    const int64_t now = Now();
    if (now < event.start_date) return EVENT_STATE::NOTYET;
    if (now <= event.end_date) return EVENT_STATE::ACTIVE;
    return EVENT_STATE::ENDED;
}

bool EventModeController::IsJoined(int eventID) const {
    return Prefs() != nullptr && Prefs()->GetBool(Key(JOIN_TOPIC, eventID));
}

int EventModeController::Score(int eventID) const {
    return Prefs() != nullptr ? Prefs()->GetInt(Key(SCORE_EVENT, eventID), 0) : 0;
}

// Reads the copy saved at joining. Settlement relies on it because TransferEventData drops ended
// events from the remote list, so the rewards and the end date may no longer be found there.
std::optional<EventModel> EventModeController::StoredEvent(int eventID) const {
    if (Prefs() == nullptr) return std::nullopt;
    const std::string key = Key(EVENT_DATA, eventID);
    const std::string text = Prefs()->GetString(key);
    if (text.empty()) return std::nullopt;
    EventModel event;
    if (!ParseJson(text, event, key)) return std::nullopt;
    return event;
}

// ---- Init and reminders ----

void EventModeController::Init(const std::string& source) {
    // Emitted before the early returns, so the event area is asked for its icons on every call,
    // even when the events are already initialised or cannot be yet.
    onBuildIconsRequested.Emit();
    if (isInitialized) return;
    auto* remote = RemoteConfigController::instance;
    // Returning here leaves isInitialized false, so a later call, made once the missing part is
    // ready, runs the whole start.
    if (!HasServerTime() || remote == nullptr || !remote->isInitialize) {
        plat::Log().debug("Events not initialised yet ({}): server time or events missing", source);
        return;
    }
    // CheckEventDone walks this in-memory list, not the stored one, so it has to be loaded before
    // the delayed check runs.
    eventJoinList = Prefs() != nullptr ? Prefs()->GetIntList(LIST_EVENT_JOIN) : std::vector<int>{};
    DelayCheckDone();
    isInitialized = true;
    StartReminders();
}

// Schedules one reminder for each announced event that has no done key yet. The lead is 1200
// seconds: an event starting at 10000 gets its reminder at 8800, and if it is already 8800 or
// later the reminder is skipped.
void EventModeController::StartReminders() {
    auto* remote = RemoteConfigController::instance;
    if (remote == nullptr) return;
    const int64_t now = Now();
    for (const auto& event : remote->eventModeData.next) {
        const std::string key = Key(EVENT_NOTIFICATION_START, event.event_id);
        if (Prefs() != nullptr && Prefs()->GetBool(key)) continue;
        // Widened to 64 bits before the subtraction so that the time is computed in the same type
        // as `now`.
        const int64_t fireTime = int64_t{event.start_date} - kReminderLeadSeconds;
        if (fireTime <= now) {
            plat::Log().debug("Reminder of event {} skipped: its time has passed", event.event_id);
            continue;
        }
        RegisterEventNotification(
            "The " + event.name + " event will start soon. Don't miss your chance to be top #1",
            fireTime, key);
    }
}

void EventModeController::RegisterEventNotification(const std::string& message, int64_t fireTime,
                                                    const std::string& doneKey) {
    eng::Node* host = host_.get();
    if (host == nullptr) {
        plat::Log().warn("Event reminder not scheduled: no host node");
        return;
    }
    plat::ScheduledNotification note;
    note.title = "Velvessa";
    note.text = message;
    note.fire_time = fireTime;
    const std::string package = services_.device != nullptr ? services_.device->PackageId() : "";
    note.channel_id = "Mobile" + package;
    host->StartSequence(
        ReminderSequence(alive_, services_.notifications, Prefs(), std::move(note), doneKey),
        /*keepWhenInactive=*/true);
}

// ---- scores and days ----

void EventModeController::BeginEventMatch(int eventID) {
    // currentEventID is public and can be changed from outside. The private openMatchEventID_ and
    // matchOpen_ are what SubmitScoreEvent checks.
    currentEventID = eventID;
    openMatchEventID_ = eventID;
    matchOpen_ = true;
}

// Adds a match score to the event's running total. The match is closed as soon as a score for the
// right event arrives, so a repeated call is ignored until BeginEventMatch opens another one. A
// score for a different event leaves the open match as it is.
void EventModeController::SubmitScoreEvent(int score, int eventID) {
    if (!matchOpen_ || eventID != openMatchEventID_) {
        plat::Log().warn("Event score {} for event {} ignored: no event match of it is open", score,
                         eventID);
        return;
    }
    matchOpen_ = false;
    if (Prefs() == nullptr) return;
    const std::string key = Key(SCORE_EVENT, eventID);
    // Summed in 64 bits and capped when stored: 2147483000 plus 1000 is kept as 2147483647 instead
    // of overflowing. A negative score counts as 0, so the total cannot fall.
    const int64_t total = int64_t{Prefs()->GetInt(key, 0)} + std::max(score, 0);
    Prefs()->SetInt(key, static_cast<int>(std::min<int64_t>(total, INT32_MAX)));
}

int EventModeController::GetNumberDayOfEvent(int64_t timeLine, int eventId) {
    if (Prefs() == nullptr) return 0;
    const std::string key = Key(DAY_JOIN_TOPIC, eventId);
    int joined = Prefs()->GetInt(key, 0);
    // 0 stands for no stored join time. The current time is then written as the join time, so this
    // query can change the preferences.
    if (joined == 0) {
        joined = static_cast<int>(Now());
        Prefs()->SetInt(key, joined);
    }
    // Integer division truncates toward zero, as the day count does.
    return static_cast<int>((timeLine - joined) / 86400);
}

std::chrono::milliseconds EventModeController::GetRemainTime(int64_t endTime) const {
    const DateTime end = WorldTime::ConvertUnixToDateTime(endTime);
    const DateTime now = WorldTime::instance != nullptr ? WorldTime::instance->GetCurrentDateTime()
                                                        : WorldTime::ConvertUnixToDateTime(0);
    return std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
}

// Both limits of a band count, so a band from 4 to 10 holds ranks 4 and 10. Where bands overlap
// the earlier one in the list wins, and a rank outside them all gives nothing.
std::optional<RewardsEventModel> EventModeController::GetRewardByRank(int rank,
                                                                      const EventModel& event) {
    for (const auto& band : event.rewards) {
        if (band.from <= rank && rank <= band.to) return band;
    }
    return std::nullopt;
}

// ---- joining, settlement, claim, deletion ----

void EventModeController::SaveJoinList() {
    if (Prefs() != nullptr) Prefs()->SetIntList(LIST_EVENT_JOIN, eventJoinList);
}

void EventModeController::JoinEvent(const EventModel& event) {
    auto* prefs = Prefs();
    if (prefs == nullptr) return;
    prefs->SetBool(Key(JOIN_TOPIC, event.event_id), true);
    prefs->SetBool(Key(EXISTS_TOPIC, event.topic_id), true);
    // Stores the whole event as it is now. Rewards and end date at settlement come from this copy,
    // so later changes in the remote configuration do not reach it.
    prefs->SetString(Key(EVENT_DATA, event.event_id), ToJsonText(event));
    // The stored list is the authority: the mirror may not be loaded yet.
    eventJoinList = prefs->GetIntList(LIST_EVENT_JOIN);
    if (std::find(eventJoinList.begin(), eventJoinList.end(), event.event_id) ==
        eventJoinList.end()) {
        eventJoinList.push_back(event.event_id);
    }
    SaveJoinList();
    // Starts the day count at 0 from this moment. Joining again moves the join time, while the id
    // stays in the list once and the score key is left alone.
    prefs->SetInt(Key(DAY_JOIN_TOPIC, event.event_id), static_cast<int>(Now()));
}

bool EventModeController::IsVipMember() const {
    return Prefs() != nullptr && Prefs()->GetBool(pref::kFullVersion);
}

int EventModeController::Trophies() const {
    return Prefs() != nullptr ? Prefs()->GetInt(GameManager::WIN_COUNT, 0) : 0;
}

// With no device service the network is taken as reachable.
bool EventModeController::IsNetworkReachable() const {
    return services_.device == nullptr || services_.device->IsNetworkReachable();
}

// Runs the checks in a fixed order and changes nothing until the last has passed, so a refusal
// costs no currency and writes no join keys. After that come the VIP join, the fee, the opening of
// the match and its start.
EventPlayResult EventModeController::PlayEvent(const EventModel& event, bool payFee) {
    if (!HasServerTime() || StateOf(event) != EVENT_STATE::ACTIVE)
        return EventPlayResult::NotRunning;
    // A VIP member may enter an event marked vip 1 without having joined. Everyone else needs the
    // join key.
    const bool vipPlay = event.vip == 1 && IsVipMember();
    if (!IsJoined(event.event_id) && !vipPlay) return EventPlayResult::NotJoined;
    auto* loader = LoadDataController::instance;
    if (loader == nullptr || loader->topicData.count(event.topic_id) == 0) {
        plat::Log().error("Event {}: topic {} is not in the topic list", event.event_id,
                          event.topic_id);
        return EventPlayResult::UnknownTopic;
    }
    const auto& tasks = loader->taskData.tasks;
    // The topic needs at least one task that requires it and whose category_id is not 1. Tasks of
    // category 1 alone do not make the event playable.
    if (std::none_of(tasks.begin(), tasks.end(), [&](const TaskGame& t) {
            return t.require_topic == event.topic_id && t.category_id != 1;
        })) {
        plat::Log().error("Event {}: no event task for topic {}", event.event_id, event.topic_id);
        return EventPlayResult::NoTask;
    }
    if (!canStartEventMatch || !canStartEventMatch()) return EventPlayResult::NoMatchStart;
    auto* game = GameManager::instance;
    // A negative configured fee becomes 0, so the subtraction below can never add currency. With
    // payFee false the balance is not looked at.
    const int fee = payFee ? std::max(0, event.entry_fee_gem) : 0;
    if (fee > 0 && (game == nullptr || game->softCurrencyChanged() < fee)) {
        return EventPlayResult::NotEnoughCash;
    }
    if (vipPlay && !IsJoined(event.event_id)) JoinEvent(event);
    if (fee > 0) {
        game->softCurrencyChanged(game->softCurrencyChanged() - fee);
        event_seam::LogSinks(val::cash, placement::event_play, fee);
    }
    // The match must be open before it starts, otherwise SubmitScoreEvent would ignore its score.
    BeginEventMatch(event.event_id);
    if (startEventMatch) startEventMatch(event);
    return EventPlayResult::Started;
}

// Charges one currency and then joins. A ticket price above 0 selects the hard currency and the
// gem price is ignored: ticket 3 with gem 500 costs 3 hard, ticket 0 with gem 500 costs 500 soft.
// If the balance is too low, nothing is taken or written.
EventJoinResult EventModeController::JoinByPaying(const EventModel& event) {
    if (!HasServerTime() || StateOf(event) != EVENT_STATE::ACTIVE)
        return EventJoinResult::NotRunning;
    auto* game = GameManager::instance;
    if (game == nullptr) return EventJoinResult::NotRunning;
    const bool soft = event.unlock_by_ticket <= 0;
    // A negative soft price becomes 0, which makes the join free. The hard price is above 0
    // whenever that branch is taken, so it is deducted without a further test.
    const int price = std::max(0, soft ? event.unlock_by_gem : event.unlock_by_ticket);
    if (soft) {
        if (game->softCurrencyChanged() < price) return EventJoinResult::NotEnoughSoft;
        if (price > 0) game->softCurrencyChanged(game->softCurrencyChanged() - price);
    } else {
        if (game->hardCurrencyChanged() < price) return EventJoinResult::NotEnoughHard;
        game->hardCurrencyChanged(game->hardCurrencyChanged() - price);
    }
    JoinEvent(event);
    event_seam::LogSinks(soft ? val::cash : val::gem, placement::event_join, price);
    return EventJoinResult::Joined;
}

void EventModeController::DelayCheckDone() {
    eng::Node* host = host_.get();
    if (host == nullptr) {
        plat::Log().warn("Event settlement not scheduled: no host node");
        return;
    }
    host->After(0.5, [this, alive = std::weak_ptr<char>(alive_)] {
        // The token is tested before any member is touched, since `this` may be dangling when the
        // timer fires.
        if (!alive.expired()) CheckEventDone();
    });
}

// Goes through the joined events and treats each ended one once, remembering it in
// listCheckRewardEventId. Running events and those with unreadable data are not remembered, so the
// next check looks at them again. An event that already has a settled mark is only tested for its
// age, while the others are ranked against the leaderboard.
void EventModeController::CheckEventDone() {
    if (!HasServerTime() || Prefs() == nullptr) return;
    const int64_t now = Now();
    // A copy: deleting an event below changes the list.
    const std::vector<int> ids = eventJoinList;
    for (int id : ids) {
        if (std::find(listCheckRewardEventId.begin(), listCheckRewardEventId.end(), id) !=
            listCheckRewardEventId.end()) {
            continue;
        }
        const auto event = StoredEvent(id);
        if (!event) {
            plat::Log().warn("Joined event {} has no readable stored data; skipped", id);
            continue;
        }
        // A running event is looked at again when it has ended.
        if (event->end_date >= now) continue;
        listCheckRewardEventId.push_back(id);

        const std::string settledKey = Key(TIME_COLLECT_REWARD, id);
        if (Prefs()->HasKey(settledKey)) {
            // With a mark set at 1000000 the data is deleted once now is above 1259200. Until then
            // the mark stays and keeps the event from being settled again.
            if (now - Prefs()->GetInt(settledKey, 0) > kKeepSettledSeconds) DeleteOldEventData(id);
            continue;
        }
        const int score = Score(id);
        // The score is compared with the others' scores on the player's own day count at the
        // event's end, not on a calendar day.
        const int day = GetNumberDayOfEvent(event->end_date, id);
        // The answer may come at once from the stored board or later from the server, so the event
        // and the score are captured by value. If the fetch fails the callback does not run, no
        // settled mark is written, and the event stays open for a later run.
        GetLeaderboardByEventIDAndDay(id, day,
                                      [this, alive = std::weak_ptr<char>(alive_), ev = *event,
                                       score](const std::vector<int>& dayScores) {
                                          if (!alive.expired()) Settle(ev, score, dayScores);
                                      });
    }
}

// Ends the event for a player without a reward and makes an offer to one with a reward. An offer
// lives only in memory and writes no settled mark, so an unclaimed reward can be worked out again
// in a later run.
void EventModeController::Settle(const EventModel& event, int score,
                                 const std::vector<int>& dayScores) {
    auto* prefs = Prefs();
    if (prefs == nullptr) return;
    const int id = event.event_id;
    // Settled meanwhile (a claim, or an answer that came twice): nothing more to do.
    if (prefs->HasKey(Key(TIME_COLLECT_REWARD, id))) return;
    const auto rank = RankAgainst(score, dayScores);
    const auto reward = rank ? GetRewardByRank(*rank, event) : std::nullopt;
    if (!reward) {
        // No rank, or a rank outside the bands, settles the event at once: it no longer counts as
        // joined and its data starts to age towards deletion.
        prefs->DeleteKey(Key(JOIN_TOPIC, id));
        prefs->SetInt(Key(TIME_COLLECT_REWARD, id), static_cast<int>(Now()));
        return;
    }
    for (const auto& offer : pendingResults_) {
        if (offer.event.event_id == id) return;
    }
    pendingResults_.push_back({event, *rank, reward->reward_gem, reward->reward_ticket});
    // Stored before it is announced, so a listener that reads PendingResults finds it there. The
    // reference passed points into the vector and holds only until the vector changes.
    onResultOffered.Emit(pendingResults_.back());
}

bool EventModeController::ClaimRewards(int eventID) {
    auto it = std::find_if(pendingResults_.begin(), pendingResults_.end(),
                           [eventID](const auto& o) { return o.event.event_id == eventID; });
    if (it == pendingResults_.end()) {
        plat::Log().warn("No reward of event {} to claim", eventID);
        return false;
    }
    // Copied because the erase below invalidates the element, while the payment and the report
    // still need it. Once removed, a second claim for the same event finds no offer.
    const EventResultOffer offer = *it;
    pendingResults_.erase(it);
    auto* prefs = Prefs();
    if (prefs == nullptr) return false;
    const std::string settledKey = Key(TIME_COLLECT_REWARD, eventID);
    if (prefs->HasKey(settledKey)) {
        plat::Log().warn("Reward of event {} was already claimed", eventID);
        return false;
    }
    // The balances and the settled mark are stored together, before anything is shown.
    CreditCurrency("SOFT", offer.rewardSoft, placement::event_ranking_reward);
    CreditCurrency("HARD", offer.rewardHard, placement::event_ranking_reward);
    // IsJoined turns false from here, but the id stays in eventJoinList so that CheckEventDone can
    // find the event again and delete its data when it is old enough.
    prefs->DeleteKey(Key(JOIN_TOPIC, eventID));
    prefs->SetInt(settledKey, static_cast<int>(Now()));
    ReportClaim(offer);
    return true;
}

// Looks up the topic's name for the tracking event. If the topic list is absent or lacks the
// topic, the name is sent empty and the claim is still reported.
void EventModeController::ReportClaim(const EventResultOffer& offer) {
    std::string topicName;
    if (auto* loader = LoadDataController::instance) {
        if (auto t = loader->topicData.find(offer.event.topic_id); t != loader->topicData.end()) {
            topicName = t->second.name;
        }
    }
    event_seam::LogEvent(ev::event_claim_reward,
                         {TrackingParameter(param::topic_value, topicName),
                          TrackingParameter(param::rank, int64_t{offer.rank})});
}

void EventModeController::DeleteOldEventData(int eventID) {
    if (auto* prefs = Prefs()) {
        for (const char* prefix :
             {JOIN_TOPIC, EVENT_DATA, EVENT_LEADERBOARD, SCORE_EVENT, TIME_COLLECT_REWARD}) {
            prefs->DeleteKey(Key(prefix, eventID));
        }
    }
    // The id goes last, together with the saved list. Without it CheckEventDone would no longer
    // come across the event's remaining keys.
    std::erase(eventJoinList, eventID);
    SaveJoinList();
}

// ---- leaderboards ----

std::string EventModeController::LeaderboardUrl(int eventID) const {
    // The address from the remote configuration wins, and the local setting is used only when that
    // one is empty.
    auto* remote = RemoteConfigController::instance;
    std::string base = remote != nullptr ? remote->serverApiUrl : std::string();
    if (base.empty() && services_.settings != nullptr) {
        base = services_.settings->GetString(setting::kServerApiUrl);
    }
    return plat::JoinUrl(base, "api/event/" + std::to_string(eventID));
}

std::optional<std::vector<EventUserModel>> EventModeController::StoredLeaderboard(
    int eventID) const {
    if (Prefs() == nullptr) return std::nullopt;
    const std::string key = Key(EVENT_LEADERBOARD, eventID);
    const std::string text = Prefs()->GetString(key);
    if (text.empty()) return std::nullopt;
    EventLeaderboardModel board;
    // A board that does not parse or fails the soundness check counts as absent, so GetLeaderboard
    // asks the server again and a sound answer overwrites it.
    if (!ParseJson(text, board, key) || !IsSoundLeaderboard(board.leader_boards)) {
        plat::Log().warn("Stored leaderboard of event {} cannot be used; fetched again", eventID);
        return std::nullopt;
    }
    return board.leader_boards;
}

// A stored board is passed to the callback before this returns; otherwise the callback waits for
// the server. The stored copy has no expiry here and is used until DeleteOldEventData removes it.
void EventModeController::GetLeaderboard(int eventID, LeaderboardCallback callback) {
    if (auto stored = StoredLeaderboard(eventID)) {
        if (callback) callback(*stored);
        return;
    }
    // One request per event at a time; whoever asks meanwhile waits for the same answer.
    auto [it, fresh] = fetches_.try_emplace(eventID);
    if (callback) it->second.callbacks.push_back(std::move(callback));
    // A caller that joins a running fetch has its callback queued above and sends no second
    // request.
    if (!fresh && it->second.request.Pending()) return;
    if (services_.http == nullptr) {
        // Without an HTTP service no answer can come, so the entry and its waiting callbacks are
        // dropped uncalled.
        fetches_.erase(it);
        return;
    }
    it->second.request = services_.http->Get(LeaderboardUrl(eventID),
                                             [this, eventID](const plat::HttpResponse& response) {
                                                 OnLeaderboardAnswer(eventID, response);
                                             });
}

void EventModeController::OnLeaderboardAnswer(int eventID, const plat::HttpResponse& response) {
    // The entry leaves the map before anything else happens, so after a failed or refused answer
    // the next GetLeaderboard starts a fresh request. Callbacks waiting on such an answer are
    // dropped with it.
    auto node = fetches_.extract(eventID);
    if (node.empty()) return;
    std::vector<LeaderboardCallback> callbacks = std::move(node.mapped().callbacks);
    if (!response.ok) {
        plat::Log().warn("Leaderboard of event {} not fetched: {}", eventID, response.error_text);
        return;
    }
    ResponseAPI answer;
    const std::string what = "leaderboard of event " + std::to_string(eventID);
    if (!ParseJson(response.body, answer, what)) return;
    // A successful HTTP response is not enough: the body must report "success" and its board must
    // pass the same check as a stored one.
    if (answer.success != "success" || !IsSoundLeaderboard(answer.data.leader_boards)) {
        plat::Log().warn(
            "Leaderboard of event {} refused: success \"{}\", {} players (at most {}), unequal, "
            "empty or too many days",
            eventID, plat::Excerpt(answer.success), answer.data.leader_boards.size(),
            kMaxLeaderboardPlayers);
        return;
    }
    // Saved before the callbacks run, so one that asks for this leaderboard again is served from
    // the stored copy.
    if (Prefs() != nullptr) {
        Prefs()->SetString(Key(EVENT_LEADERBOARD, eventID),
                           ToJsonText(EventLeaderboardModel{answer.data.leader_boards}));
    }
    for (auto& callback : callbacks) {
        if (callback) callback(answer.data.leader_boards);
    }
}

void EventModeController::GetLeaderboardByEventIDAndDay(
    int eventID, int day, std::function<void(const std::vector<int>&)> callback) {
    // Reduces the board to plain scores for one day. Players with 40, 10 and 25 on that day reach
    // the callback as 10, 25, 40, without their identities.
    GetLeaderboard(eventID, [day, callback](const std::vector<EventUserModel>& players) {
        std::vector<int> scores;
        scores.reserve(players.size());
        for (const auto& player : players) scores.push_back(ScoreOnDay(player, day));
        std::sort(scores.begin(), scores.end());
        if (callback) callback(scores);
    });
}

// ---- event lists ----

void EventModeController::TransferEventData() {
    auto* remote = RemoteConfigController::instance;
    if (remote == nullptr) return;
    const int64_t now = Now();
    auto& current = remote->eventModeData.current;
    auto& next = remote->eventModeData.next;
    std::erase_if(current, [now](const EventModel& e) { return e.end_date <= now; });
    for (auto it = next.begin(); it != next.end();) {
        if (it->start_date <= now) {
            current.push_back(*it);
            // Erasing shifts the rest of the vector, so the loop continues from the returned
            // iterator and advances by itself only when nothing was erased.
            it = next.erase(it);
        } else {
            ++it;
        }
    }
    onEventsRebuilt.Emit();
}

// The id is a topic id, not an event id. Only running events are searched, and the first one with
// that topic is returned as a copy.
std::optional<EventModel> EventModeController::GetTopicEventById(int id) const {
    auto* remote = RemoteConfigController::instance;
    if (remote == nullptr) return std::nullopt;
    for (const auto& event : remote->eventModeData.current) {
        if (event.topic_id == id) return event;
    }
    return std::nullopt;
}

std::string EventModeController::DateTimeToString(DateTime dateTime) {
    return DayMonthYear(dateTime, '-');
}

}  // namespace glim
