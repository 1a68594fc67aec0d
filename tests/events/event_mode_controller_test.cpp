/*
 * Takes the event mode controller through the life of an event: joining, scoring matches, fetching
 * the leaderboard, settling, claiming rewards, reminders and paid entry. The tests feed it fake
 * HTTP answers, fake preferences and a server clock set by hand, then read the stored keys, the
 * requests sent and the signals raised. A settlement needs Init, then half a second of game time,
 * then a drained HTTP queue, in that order. Restart stands for a new game start, so whatever must
 * carry over has to come from the preferences.
 */
#include "events/event_mode_controller.h"

#include <gtest/gtest.h>

#include "events/event_test_support.h"
#include "events/leaderboard_ranking.h"
#include "platform/log.h"

namespace glim {
namespace {

using test::kDay;
using test::kServerStart;

// The last part of the path is the event id, so an answer set here serves event 1 alone.
const std::string kBoardUrl = "http://game.test/api/event/1";

// Deriving from EventWorld as well lets the tests use events, fake and engine directly. The test
// framework builds a new fixture for each test, so stored keys do not leak from one into the next.
struct EventModeTest : ::testing::Test, test::EventWorld {
    // Event 1 started six days ago and ends in half a day.
    EventModel event = test::MakeEvent(1, kServerStart - 6 * kDay, kServerStart + kDay / 2);

    // BeginEventMatch has to come first: a score submitted without a begun match of that event is
    // dropped.
    void PlayMatch(int score) {
        events->BeginEventMatch(event.event_id);
        events->SubmitScoreEvent(score, event.event_id);
    }
    // The day's scores of the served board, as the settlement sees them.
    std::vector<int> ServedDay(int day) {
        ResponseAPI answer;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used
        // in a function that returns one.
        EXPECT_TRUE(ParseJson(test::ServerBoard(1), answer, "board"));
        std::vector<int> scores;
        for (const auto& p : answer.data.leader_boards) scores.push_back(ScoreOnDay(p, day));
        // Ascending order, the same order in which GetLeaderboardByEventIDAndDay hands out a day's
        // scores.
        std::sort(scores.begin(), scores.end());
        return scores;
    }
    // Init after a start, and the settlement half a second of game time later (the server
    // clock stays where the test put it).
    void StartAndSettle() {
        events->Init("test");
        engine.RunFor(0.5);
        fake.http.Drain(1);
    }
};

// The whole life of an event for the player, on the reference server's leaderboard.
TEST_F(EventModeTest, JoinPlayEndSettleClaimOnceDeleteAfterThreeDays) {
    events->JoinEvent(event);
    // Joining leaves five traces: the id in the list, the joined flag, the topic mark, the join
    // time and a copy of the event. The stored copy lets a later start settle the event from
    // preferences.
    EXPECT_EQ(fake.preferences.GetIntList("LIST_EVENT_JOIN"), std::vector<int>{1});
    EXPECT_TRUE(fake.preferences.GetBool("JOIN_TOPIC_1"));
    // This key ends in 101 while the others end in the event id. It and the join time are the two
    // that outlive the clean-up checked at the end.
    EXPECT_TRUE(fake.preferences.GetBool("EXISTS_TOPIC_101"));
    EXPECT_EQ(Pref("dayJoinTopic_1"), kServerStart);
    EXPECT_EQ(events->StoredEvent(1), event);

    PlayMatch(150);
    PlayMatch(170);
    // Matches add up: 150 + 170 = 320.
    EXPECT_EQ(Pref("SCORE_EVENT_1"), 320);

    // She joined half a day before the end, so she is ranked on the board's first day.
    const int64_t settleTime = event.end_date + 3600;
    SetServerTime(settleTime);
    fake.http.SetText(kBoardUrl, test::ServerBoard(1));
    std::vector<EventResultOffer> offered;
    Restart();
    // Connected after Restart and before Init, so the offer raised during the settlement is not
    // missed.
    auto watch = events->onResultOffered.Connect([&](const auto& o) { offered.push_back(o); });
    StartAndSettle();

    // The expected rank is worked out from the same served board, so the test does not depend on
    // the scores in it.
    const auto expectedRank = RankAgainst(320, ServedDay(0));
    ASSERT_TRUE(expectedRank);
    // Makes sure the case is a real one: a player simply put first would not show that the scores
    // were compared.
    EXPECT_GT(*expectedRank, 1);
    const auto band = EventModeController::GetRewardByRank(*expectedRank, event);
    ASSERT_TRUE(band);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].rank, *expectedRank);
    EXPECT_EQ(offered[0].rewardSoft, band->reward_gem);
    EXPECT_EQ(offered[0].rewardHard, band->reward_ticket);
    EXPECT_TRUE(fake.preferences.HasKey("EVENT_LEADERBOARD_1"));
    EXPECT_FALSE(fake.preferences.HasKey("TIME_COLLECT_REWARD_1"));  // offered, not settled

    // Called without an argument these read the balance. Taking it before both claims means a
    // second payment would show up in the sums below.
    const int soft = game->softCurrencyChanged(), hard = game->hardCurrencyChanged();
    EXPECT_TRUE(events->ClaimRewards(1));
    EXPECT_FALSE(events->ClaimRewards(1));
    EXPECT_EQ(Pref("SOFT_CURRENCY_VALUE"), soft + band->reward_gem);
    EXPECT_EQ(Pref("HARD_CURRENCY_VALUE"), hard + band->reward_ticket);
    // Claiming clears the joined flag and stores the server time of the claim, from which the 72
    // hours are counted.
    EXPECT_FALSE(fake.preferences.HasKey("JOIN_TOPIC_1"));
    EXPECT_EQ(Pref("TIME_COLLECT_REWARD_1"), settleTime);

    // A later start offers nothing again, and keeps the data for 72 hours.
    for (int64_t later : {int64_t{259200}, int64_t{259201}}) {
        SetServerTime(settleTime + later);
        Restart();
        watch = events->onResultOffered.Connect([&](const auto& o) { offered.push_back(o); });
        StartAndSettle();
        // The vector is shared by all the starts, so a size of 1 means neither later start added
        // an offer.
        EXPECT_EQ(offered.size(), 1u);
        EXPECT_EQ(fake.preferences.HasKey("EVENT_DATA_1"), later == 259200) << later;
    }
    for (const char* gone : {"EVENT_LEADERBOARD_1", "SCORE_EVENT_1", "TIME_COLLECT_REWARD_1"}) {
        EXPECT_FALSE(fake.preferences.HasKey(gone)) << gone;
    }
    EXPECT_TRUE(fake.preferences.GetIntList("LIST_EVENT_JOIN").empty());
    EXPECT_TRUE(fake.preferences.HasKey("dayJoinTopic_1"));
    EXPECT_TRUE(fake.preferences.GetBool("EXISTS_TOPIC_101"));
    // Only the one board request of the first settlement: the stored board served the rest.
    EXPECT_EQ(test::Urls(fake.http), std::vector<std::string>{kBoardUrl});
}

TEST_F(EventModeTest, AnUnclaimedRewardIsOfferedAgainAtEveryStart) {
    events->JoinEvent(event);
    // Written straight to storage to put the player above the whole served board; the handler
    // below checks that she is ranked first.
    fake.preferences.SetInt("SCORE_EVENT_1", 99999);
    fake.http.SetText(kBoardUrl, test::ServerBoard(1));
    SetServerTime(event.end_date + 10);
    // No claim is made between the two starts, so the result stays pending and the second start
    // must offer it once more.
    for (int start = 0; start < 2; ++start) {
        Restart();
        int offers = 0;
        auto watch = events->onResultOffered.Connect([&](const auto& o) {
            ++offers;
            EXPECT_EQ(o.rank, 1);
        });
        StartAndSettle();
        events->CheckEventDone();  // an icon found the event ended: nothing twice
        fake.http.Drain(1);
        EXPECT_EQ(offers, 1);
        // CheckEventDone ran after the offer, yet the result is pending once, not twice.
        EXPECT_EQ(events->PendingResults().size(), 1u);
    }
}

TEST_F(EventModeTest, APlayerBelowEveryoneIsSettledAtOnceWithoutReward) {
    events->JoinEvent(event);
    // With 10 points she reaches no reward band, so there is nothing to claim and the settlement
    // itself writes the closing time.
    PlayMatch(10);
    fake.http.SetText(kBoardUrl, test::ServerBoard(1));
    SetServerTime(event.end_date + 1);
    int offers = 0;
    auto watch = events->onResultOffered.Connect([&](const auto&) { ++offers; });
    StartAndSettle();
    EXPECT_EQ(offers, 0);
    EXPECT_FALSE(fake.preferences.HasKey("JOIN_TOPIC_1"));
    EXPECT_EQ(Pref("TIME_COLLECT_REWARD_1"), event.end_date + 1);
    // The joined flag is already gone, so a claim has nothing left to pay.
    EXPECT_FALSE(events->ClaimRewards(1));
}

// Server answers that must not be stored nor settle anything, nor lose the score.
TEST(EventLeaderboardAnswers, HostileAnswersAreRefused) {
    struct Case {
        const char* name;
        std::string body;
        long status;
        plat::HttpError error;
    };
    // Two fields without the outer braces, so each row can put its own data part behind them and
    // still form valid JSON.
    const std::string ok = R"("success":"success","code":200)";
    const Case cases[] = {
        {"empty list", "{" + ok + R"(,"data":{"leader_boards":[]}})", 200, plat::HttpError::None},
        {"short scores",
         "{" + ok +
             R"(,"data":{"leader_boards":[{"name":"a","scores":[1,2,3]},{"name":"b","scores":[1]}]}})",
         200, plat::HttpError::None},
        {"no scores", "{" + ok + R"(,"data":{"leader_boards":[{"name":"a","scores":[]}]}})", 200,
         plat::HttpError::None},
        {"success false",
         R"({"success":"false","code":500,"data":{"leader_boards":[{"name":"a","scores":[5]}]}})",
         200, plat::HttpError::None},
        {"garbage", "<html>oops", 200, plat::HttpError::None},
        {"not an object", "[1,2,3]", 200, plat::HttpError::None},
        {"status 500", "", 500, plat::HttpError::Status},
        {"stall past the time-out", "", 0, plat::HttpError::Timeout},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world per row keeps the stored keys and the request count of one answer away from
        // the next.
        test::EventWorld w;
        const EventModel e = test::MakeEvent(1, kServerStart - kDay, kServerStart + kDay);
        w.events->JoinEvent(e);
        w.fake.preferences.SetInt("SCORE_EVENT_1", 320);
        // A bad status is still an answer with a body and a code, so it goes through SetText. A
        // time-out has no answer and is set as a failure.
        if (c.error == plat::HttpError::None || c.error == plat::HttpError::Status) {
            w.fake.http.SetText(kBoardUrl, c.body, c.status);
        } else {
            w.fake.http.SetFailure(kBoardUrl, c.error);
        }
        w.SetServerTime(e.end_date + 5);
        int offers = 0, boards = 0;
        auto watch = w.events->onResultOffered.Connect([&](const auto&) { ++offers; });
        w.events->Init("test");
        w.Pass(0.5);
        w.fake.http.Drain(1);
        w.events->GetLeaderboard(1, [&](const auto&) { ++boards; });  // the panel asks
        w.fake.http.Drain(1);
        // Neither the offer signal nor the panel's callback may run. A refused answer ends
        // quietly, without an empty board being passed on.
        EXPECT_EQ(offers + boards, 0);
        EXPECT_FALSE(w.fake.preferences.HasKey("EVENT_LEADERBOARD_1"));
        EXPECT_FALSE(w.fake.preferences.HasKey("TIME_COLLECT_REWARD_1"));
        // The flag and the score must survive, as the later settlement works from them.
        EXPECT_TRUE(w.fake.preferences.GetBool("JOIN_TOPIC_1"));
        EXPECT_EQ(w.Pref("SCORE_EVENT_1"), 320);
        // Each asking made one request, and a sound answer later still settles.
        EXPECT_EQ(w.fake.http.sent.size(), 2u);
        w.fake.http.SetText(kBoardUrl, test::ServerBoard(1));
        w.Restart();
        w.events->Init("test");
        w.Pass(0.5);
        w.fake.http.Drain(1);
        EXPECT_TRUE(w.fake.preferences.HasKey("EVENT_LEADERBOARD_1"));
        // The time is stored although nobody claimed, so this settlement ends without a reward;
        // with one, the key would wait for ClaimRewards.
        EXPECT_TRUE(w.fake.preferences.HasKey("TIME_COLLECT_REWARD_1"));
    }
}

TEST_F(EventModeTest, LeaderboardIsFetchedOnceAndThenReadFromStorage) {
    fake.http.SetText(kBoardUrl, test::ServerBoard(1));
    std::vector<size_t> sizes;
    const auto collect = [&](const std::vector<EventUserModel>& list) {
        sizes.push_back(list.size());
    };
    events->GetLeaderboard(1, collect);
    events->GetLeaderboard(1, collect);  // asked again before the answer: the same request
    fake.http.Drain(1);
    events->GetLeaderboard(1, collect);  // a second opening of the panel
    // All three callbacks get the whole board, including the one that joined a request already
    // under way.
    EXPECT_EQ(sizes, (std::vector<size_t>{100, 100, 100}));
    EXPECT_EQ(fake.http.sent.size(), 1u);
    // The stored copy never holds the local player.
    EventLeaderboardModel stored;
    ASSERT_TRUE(ParseJson(fake.preferences.GetString("EVENT_LEADERBOARD_1"), stored, "stored"));
    // Storing the player's row would mix an old copy of her into later rankings made from the same
    // stored board.
    EXPECT_TRUE(std::none_of(stored.leader_boards.begin(), stored.leader_boards.end(),
                             [](const auto& p) { return p.isPlayer; }));

    // Text that cannot be parsed counts as no stored board: one more request goes out and the
    // fourth callback runs.
    fake.preferences.SetString("EVENT_LEADERBOARD_1", "{broken");  // fetched again
    events->GetLeaderboard(1, collect);
    fake.http.Drain(1);
    EXPECT_EQ(fake.http.sent.size(), 2u);
    EXPECT_EQ(sizes.size(), 4u);
}

TEST_F(EventModeTest, TheDaysScoresAreClampedToEachPlayersDays) {
    EventLeaderboardModel board;
    board.leader_boards = {{"a", "Layer-1", {10, 20, 30}, false},
                           {"b", "Layer-3", {5, 25, 40}, false}};
    // With a stored board no HTTP answer is needed, so the callback has run by the time the call
    // returns.
    fake.preferences.SetString("EVENT_LEADERBOARD_1", ToJsonText(board));
    struct Case {
        int day;
        std::vector<int> scores;
    };
    // Days below 0 use the first score and days past the end use the last: day -3 reads 10 and 5,
    // day 9 reads 30 and 40. The result is sorted ascending, so the players' order in the board is
    // lost.
    for (const Case& c : {Case{-3, {5, 10}}, Case{0, {5, 10}}, Case{1, {20, 25}}, Case{2, {30, 40}},
                          Case{9, {30, 40}}}) {
        std::vector<int> got;
        events->GetLeaderboardByEventIDAndDay(1, c.day, [&](const auto& s) { got = s; });
        EXPECT_EQ(got, c.scores) << c.day;
    }
}

TEST_F(EventModeTest, SettlementSkipsJoinedEventsWithMissingOrUnreadableData) {
    const EventModel ended = test::MakeEvent(4, kServerStart - 9 * kDay, kServerStart - kDay);
    // JoinEvent takes an event that is already over; the check that it is running belongs to
    // JoinByPaying.
    events->JoinEvent(ended);
    // Event 2 has no stored data and event 3 has text that is not JSON. Event 4 comes last, so it
    // is settled only if the bad entries are skipped rather than ending the loop.
    fake.preferences.SetIntList("LIST_EVENT_JOIN", {2, 3, 4});
    fake.preferences.SetString("EVENT_DATA_3", "not json");
    // One point earns no reward, so the closing time is written at once and can be checked without
    // a claim.
    fake.preferences.SetInt("SCORE_EVENT_4", 1);
    fake.http.SetText("http://game.test/api/event/4", test::ServerBoard(4));
    // Must exist before the settlement runs, as it counts the lines logged from then on: one for
    // event 2 and one for event 3.
    plat::LogCapture capture;
    StartAndSettle();
    EXPECT_EQ(capture.Count("no readable stored data"), 2u);
    EXPECT_TRUE(fake.preferences.HasKey("TIME_COLLECT_REWARD_4"));
    EXPECT_EQ(events->eventJoinList, (std::vector<int>{2, 3, 4}));
}

TEST_F(EventModeTest, AnEventEndingWhileTheGameRunsIsSettledWhenItsIconFindsItEnded) {
    events->JoinEvent(event);
    fake.preferences.SetInt("SCORE_EVENT_1", 99999);
    fake.http.SetText(kBoardUrl, test::ServerBoard(1));
    StartAndSettle();  // still running
    // A running event asks for no board, so an early start costs no request.
    EXPECT_TRUE(fake.http.sent.empty());
    SetServerTime(event.end_date + 1);
    int offers = 0;
    auto watch = events->onResultOffered.Connect([&](const auto&) { ++offers; });
    // The check is delayed: its request is out after half a second, and draining the queue then
    // brings the answer and the offer.
    events->DelayCheckDone();
    Pass(0.4);
    EXPECT_EQ(offers, 0);
    Pass(0.1);
    fake.http.Drain(1);
    EXPECT_EQ(offers, 1);
}

TEST_F(EventModeTest, InitWaitsForServerTimeAndTheRemoteEvents) {
    int builds = 0;
    auto watch = events->onBuildIconsRequested.Connect([&] { ++builds; });
    // The two conditions are met one at a time. The first Init has neither valid time nor, for the
    // controller, a reason to go on; the second has time but no remote events; the third has both.
    worldTime->currentState = WorldTime::State::Failed;
    events->Init("menu");
    remote->isInitialize = false;
    SetServerTime(kServerStart);
    events->Init("time");
    EXPECT_FALSE(events->isInitialized);
    remote->isInitialize = true;
    events->Init("remote");
    EXPECT_TRUE(events->isInitialized);
    events->Init("again");
    EXPECT_EQ(builds, 4);  // every call asks the event area for its icons
}

TEST_F(EventModeTest, RemindersAreScheduledOnceAndNeverForAPassedTime) {
    EventModel soon = test::MakeEvent(7, kServerStart + 2 * kDay, kServerStart + 9 * kDay);
    soon.name = "Spring Blossom";
    // It starts in 600 seconds, but reminders fire 1200 seconds before the start, so its time lies
    // 600 seconds in the past.
    EventModel passed = test::MakeEvent(8, kServerStart + 600, kServerStart + 5 * kDay);
    EventModel refused = test::MakeEvent(9, kServerStart + 3 * kDay, kServerStart + 9 * kDay);
    remote->eventModeData.next = {soon, passed};
    events->Init("test");
    // Reminders go out about five seconds after Init: none at 4.9 s, one by 5.1 s.
    Pass(4.9);
    EXPECT_TRUE(notifications.sent.empty());
    Pass(0.2);
    ASSERT_EQ(notifications.sent.size(), 1u);
    const auto& note = notifications.sent[0];
    EXPECT_EQ(note.title, "Velvessa");
    EXPECT_EQ(note.text,
              "The Spring Blossom event will start soon. Don't miss your chance to be top #1");
    EXPECT_EQ(note.fire_time, soon.start_date - 1200);
    EXPECT_EQ(note.channel_id, "Mobilecom.glimmora.game");
    EXPECT_TRUE(fake.preferences.GetBool("EVENT_NOTIFICATION_START_7"));
    // A skipped reminder leaves no mark, so the key speaks only for reminders that were really
    // scheduled.
    EXPECT_FALSE(fake.preferences.HasKey("EVENT_NOTIFICATION_START_8"));

    // Restarts: event 7 is not scheduled again; a refused reminder is not marked as sent.
    remote->eventModeData.next = {soon, refused};
    notifications.status = plat::NotificationPermission::kDenied;
    Restart();
    events->Init("test");
    Pass(11);
    EXPECT_EQ(notifications.sent.size(), 1u);
    EXPECT_FALSE(fake.preferences.HasKey("EVENT_NOTIFICATION_START_9"));
    // Since the refusal left no mark, the next start with permission schedules event 9. The total
    // of 2 also shows that event 7 was not repeated.
    notifications.status = plat::NotificationPermission::kAllowed;
    Restart();
    events->Init("test");
    Pass(11);
    ASSERT_EQ(notifications.sent.size(), 2u);
    EXPECT_EQ(notifications.sent[1].fire_time, refused.start_date - 1200);
}

TEST_F(EventModeTest, ScoresAddOncePerEventMatch) {
    events->SubmitScoreEvent(150, 1);  // no event match was started
    // Pref gives -1 for a key that is not stored, which tells "no score yet" from a score of 0.
    EXPECT_EQ(Pref("SCORE_EVENT_1"), -1);
    events->BeginEventMatch(1);
    EXPECT_EQ(events->currentEventID, 1);
    events->SubmitScoreEvent(150, 1);
    // The first submission used up the match, so a repeated call for the same result adds nothing.
    events->SubmitScoreEvent(150, 1);  // the same match again
    events->BeginEventMatch(1);
    // A wrong id is ignored without ending the match, so the next line still counts: 150 + 170 =
    // 320.
    events->SubmitScoreEvent(170, 2);  // another event's id
    events->SubmitScoreEvent(170, 1);
    EXPECT_EQ(Pref("SCORE_EVENT_1"), 320);
    EXPECT_FALSE(fake.preferences.HasKey("SCORE_EVENT_2"));
}

TEST_F(EventModeTest, DayOfEventCountsWholeDaysFromTheJoin) {
    const int64_t day1 = kServerStart;  // midnight
    fake.preferences.SetInt("dayJoinTopic_5", static_cast<int>(day1 + 10 * 3600));
    // The join was at 10:00 and the time asked for is 09:00 seven days later. That is 6 days and
    // 23 hours, so 6 whole days; counting calendar days would give 7.
    EXPECT_EQ(events->GetNumberDayOfEvent(day1 + 7 * kDay + 9 * 3600, 5), 6);
    // One second short of a full day is still day 0.
    EXPECT_EQ(events->GetNumberDayOfEvent(day1 + 10 * 3600 + kDay - 1, 5), 0);
    // Never joined: the join time becomes now.
    SetServerTime(day1 + 100);
    // Asking is not a pure read here: with no join time stored, the call writes the present server
    // time and counts from it.
    EXPECT_EQ(events->GetNumberDayOfEvent(day1 + 100 + 2 * kDay, 6), 2);
    EXPECT_EQ(Pref("dayJoinTopic_6"), day1 + 100);
}

TEST_F(EventModeTest, StatesRemainingTimeBandsAndListMoves) {
    const EventModel e = test::MakeEvent(3, kServerStart + 100, kServerStart + 200);
    struct Case {
        int64_t now;
        EVENT_STATE state;
    };
    // Both ends belong to the event: at start_date and at end_date it is ACTIVE, one second
    // outside it is not.
    for (const Case& c : {Case{kServerStart + 99, EVENT_STATE::NOTYET},
                          Case{kServerStart + 100, EVENT_STATE::ACTIVE},
                          Case{kServerStart + 200, EVENT_STATE::ACTIVE},
                          Case{kServerStart + 201, EVENT_STATE::ENDED}}) {
        SetServerTime(c.now);
        EXPECT_EQ(events->StateOf(e), c.state) << c.now;
    }
    SetServerTime(kServerStart);
    EXPECT_EQ(events->GetRemainTime(kServerStart + kDay + 3 * 3600 + 7 * 60),
              std::chrono::milliseconds((kDay + 3 * 3600 + 7 * 60) * 1000));
    // A passed time gives a negative span instead of zero, so callers can tell "over" from "ending
    // now".
    EXPECT_LT(events->GetRemainTime(kServerStart - 1).count(), 0);

    EXPECT_EQ(EventModeController::GetRewardByRank(1, e)->reward_gem, 3000);
    // Bands include both ends: rank 10 belongs to the band that starts at 4, rank 11 opens the
    // next. Ranks 0 and 101 lie outside the bands and give an empty result.
    EXPECT_EQ(EventModeController::GetRewardByRank(10, e)->from, 4);
    EXPECT_EQ(EventModeController::GetRewardByRank(11, e)->from, 11);
    EXPECT_FALSE(EventModeController::GetRewardByRank(101, e));
    EXPECT_FALSE(EventModeController::GetRewardByRank(0, e));

    // The clock stands at kServerStart. Event 1 ends at that second and leaves the list, although
    // StateOf counts the last second as ACTIVE. Event 5 starts at that second and moves to
    // current, and event 6 starts one second later and stays in next.
    remote->eventModeData.current = {test::MakeEvent(1, kServerStart - 9, kServerStart),
                                     test::MakeEvent(2, kServerStart - 9, kServerStart + 9, 102)};
    remote->eventModeData.next = {test::MakeEvent(5, kServerStart, kServerStart + 9, 103),
                                  test::MakeEvent(6, kServerStart + 1, kServerStart + 9)};
    int rebuilt = 0;
    auto watch = events->onEventsRebuilt.Connect([&] { ++rebuilt; });
    events->TransferEventData();
    std::vector<int> current, next;
    for (const auto& x : remote->eventModeData.current) current.push_back(x.event_id);
    for (const auto& x : remote->eventModeData.next) next.push_back(x.event_id);
    EXPECT_EQ(current, (std::vector<int>{2, 5}));
    EXPECT_EQ(next, (std::vector<int>{6}));
    // One signal for the whole transfer, not one for each event moved.
    EXPECT_EQ(rebuilt, 1);
    // The lookup goes by topic id: 103 was given to event 5 above.
    EXPECT_EQ(events->GetTopicEventById(103)->event_id, 5);
    EXPECT_FALSE(events->GetTopicEventById(101));
    // The stamp is 19787 whole days, so it is midnight UTC, and a shift to a zone further west
    // would show the day before. The day is written before the month.
    EXPECT_EQ(EventModeController::DateTimeToString(WorldTime::ConvertUnixToDateTime(1709596800)),
              "05-03-2024");
}

}  // namespace
}  // namespace glim

namespace glim {
namespace {

// Play and join decide before anything is charged: the event must run, be joined (or a VIP
// member's VIP event), have a known topic with an event task, and the home screen must be able
// to start the match.
struct EntryWorld : test::EventWorld {
    // Replaces the home screen with two hooks. Both capture this, so an EntryWorld must stay where
    // it was built. homeUp is read at the time of the call, which lets a row switch it off later.
    EntryWorld() {
        loader->Start();
        fake.http.Drain(1);
        events->canStartEventMatch = [this] { return homeUp; };
        events->startEventMatch = [this](const EventModel& e) { started.push_back(e.event_id); };
    }
    EventModel event = test::MakeEvent(1, kServerStart - 6 * kDay, kServerStart + kDay / 2);
    bool homeUp = true;
    std::vector<int> started;
};
struct EventEntryTest : ::testing::Test, EntryWorld {};

TEST(EventEntry, TheEntryFeeIsTakenOnlyWhenTheMatchStarts) {
    struct Case {
        const char* name;
        // Changes the row's own copy of the event and its world before the tap; it runs after the
        // balance is set.
        std::function<void(EventModel&, EntryWorld&)> setUp;
        bool payFee;
        EventPlayResult result;
        int soft;  // balance after the tap (1000 before)
    };
    // Shared by the rows that need a joined player, so that each of them fails for its own reason
    // and not with NotJoined.
    const auto join = [](EventModel& e, EntryWorld& t) { t.events->JoinEvent(e); };
    const Case cases[] = {
        {"ended",
         [&](EventModel& e, EntryWorld& t) {
             join(e, t);
             e.end_date = static_cast<int>(kServerStart - 1);
         },
         true, EventPlayResult::NotRunning, 1000},
        {"not joined", [](EventModel&, EntryWorld&) {}, true, EventPlayResult::NotJoined, 1000},
        {"unknown topic",
         [&](EventModel& e, EntryWorld& t) {
             e.topic_id = 999;
             join(e, t);
         },
         true, EventPlayResult::UnknownTopic, 1000},
        {"no event task",
         [&](EventModel& e, EntryWorld& t) {
             e.topic_id = 2;  // a normal topic: its tasks are all normal ones
             join(e, t);
         },
         true, EventPlayResult::NoTask, 1000},
        {"no home screen",
         [&](EventModel& e, EntryWorld& t) {
             join(e, t);
             t.homeUp = false;
         },
         true, EventPlayResult::NoMatchStart, 1000},
        {"cash short",
         [&](EventModel& e, EntryWorld& t) {
             join(e, t);
             // One more than the balance of 1000, the smallest fee that must be refused.
             e.entry_fee_gem = 1001;
         },
         true, EventPlayResult::NotEnoughCash, 1000},
        {"fee paid", join, true, EventPlayResult::Started, 950},
        {"advert watched", join, false, EventPlayResult::Started, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EntryWorld t;
        t.game->softCurrencyChanged(1000);
        // PlayEvent gets this copy, so a row's changes do not touch the event held by the world.
        EventModel e = t.event;
        c.setUp(e, t);
        EXPECT_EQ(t.events->PlayEvent(e, c.payFee), c.result);
        // A refusal leaves 1000 untouched. The paid start takes the event's fee of 50 and leaves
        // 950, and the start by advert takes nothing.
        EXPECT_EQ(t.Pref("SOFT_CURRENCY_VALUE"), c.soft);
        const bool began = c.result == EventPlayResult::Started;
        // The hook must have been called exactly once with event 1, or not at all.
        EXPECT_EQ(t.started, began ? std::vector<int>{1} : std::vector<int>{});
        // Only a begun event match takes its score.
        t.events->SubmitScoreEvent(150, 1);
        EXPECT_EQ(t.Pref("SCORE_EVENT_1"), began ? 150 : -1);
    }
}

TEST_F(EventEntryTest, AVipMemberPlayingAVipEventIsJoinedOnTheWay) {
    // There is no JoinEvent call in this test: being a VIP member, set by FULL_VERSION, and a VIP
    // event are enough for PlayEvent to join her itself.
    event.vip = 1;
    fake.preferences.SetBool("FULL_VERSION", true);
    EXPECT_EQ(events->PlayEvent(event, false), EventPlayResult::Started);
    EXPECT_TRUE(fake.preferences.GetBool("JOIN_TOPIC_1"));
    EXPECT_EQ(fake.preferences.GetIntList("LIST_EVENT_JOIN"), std::vector<int>{1});
    // The stored copy matters as much as the flag, because a settlement skips a joined event whose
    // data it cannot read.
    EXPECT_EQ(events->StoredEvent(1), event);
    // So the ended event is settled like any other.
    fake.preferences.SetInt("SCORE_EVENT_1", 99999);
    fake.http.SetText(kBoardUrl, test::ServerBoard(1));
    SetServerTime(event.end_date + 1);
    Restart();
    int offers = 0;
    auto watch = events->onResultOffered.Connect([&](const auto&) { ++offers; });
    events->Init("test");
    engine.RunFor(0.5);
    fake.http.Drain(1);
    EXPECT_EQ(offers, 1);
}

TEST(EventEntry, JoiningPaysTheUnlockPriceInItsCurrency) {
    struct Case {
        // byGem is paid from the soft balance and byTicket from the hard one. The last two fields
        // are the balances expected afterwards.
        int byGem, byTicket, soft, hard;
        EventJoinResult result;
        int softAfter, hardAfter;
    };
    // With both prices set, only the 20 tickets are taken: hard goes from 30 to 10 and soft stays
    // at 1000. With 10 tickets the join is refused, even though 1000 would cover the gem price.
    // Two zero prices make the join free.
    const Case cases[] = {
        {500, 0, 1000, 30, EventJoinResult::Joined, 500, 30},
        {500, 0, 300, 30, EventJoinResult::NotEnoughSoft, 300, 30},
        {500, 20, 1000, 30, EventJoinResult::Joined, 1000, 10},  // the gem price wins
        {500, 20, 1000, 10, EventJoinResult::NotEnoughHard, 1000, 10},
        {0, 0, 0, 0, EventJoinResult::Joined, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.byGem) + "/" + std::to_string(c.byTicket));
        EntryWorld t;
        t.game->softCurrencyChanged(c.soft);
        t.game->hardCurrencyChanged(c.hard);
        EventModel e = t.event;
        e.unlock_by_gem = c.byGem;
        e.unlock_by_ticket = c.byTicket;
        EXPECT_EQ(t.events->JoinByPaying(e), c.result);
        EXPECT_EQ(t.Pref("SOFT_CURRENCY_VALUE"), c.softAfter);
        EXPECT_EQ(t.Pref("HARD_CURRENCY_VALUE"), c.hardAfter);
        // Payment and joining go together: a refused row must leave the player not joined as well
        // as uncharged.
        EXPECT_EQ(t.events->IsJoined(1), c.result == EventJoinResult::Joined);
    }
    // An ended event is refused before the price matters, and no joined flag is left behind.
    EntryWorld ended;
    ended.event.end_date = static_cast<int>(kServerStart - 1);
    EXPECT_EQ(ended.events->JoinByPaying(ended.event), EventJoinResult::NotRunning);
    EXPECT_FALSE(ended.events->IsJoined(1));
}

}  // namespace
}  // namespace glim
