/*
 * Checks the daily mission panel over whole cycles: tasks are filled by gameplay counters, claimed
 * row by row, and then unlock a special match. The current day and its start time live in
 * preferences, so a new panel object continues where an old one stopped. CheckInternet chooses the
 * panel and begins a due day, InitMission rebuilds the rows from the counters, and Update runs the
 * countdown. A new day needs both the remote table and server time. A day already begun can run on
 * the device clock, which is why several tests move that clock or take server time away.
 */
#include "progression/daily_missions.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "daily_test_support.h"
#include "platform/log.h"
#include "progression/daily_mission_counters.h"

namespace glim {
namespace {

using test::kHour;
using test::kMorning;
using test::kYear;
// A mission day lasts 16 hours, 57600 seconds, not a calendar day.
constexpr int64_t kDay = DailyMissions::kDaySeconds;
using Panel = DailyMissions::Panel;
using Counters = DailyMissionCounters;

Mission Task(const char* kind, int require, const char* rewardType, int rewardValue) {
    Mission m;
    m.missionType = kind;
    m.title = kind;
    m.require = require;
    m.rewardType = rewardType;
    m.rewardValue = rewardValue;
    return m;
}

MissionByDay Day(std::vector<Mission> missions, const char* rewardType, int rewardValue) {
    MissionByDay d;
    d.missions = std::move(missions);
    d.rewardType = rewardType;
    d.rewardValue = rewardValue;
    return d;
}

// Seven days that between them use every counter kind, each counted by the call its feature
// makes.
DailyMissionData Week() {
    // The table holds 15 tasks over seven days, and the full-cycle test expects that many claim
    // events, so changing a row here means changing that number.
    DailyMissionData data;
    data.listMissionByDay = {
        Day({Task("WIN_XXX_MATCHES", 2, "SOFT", 150), Task("COMPLETE_XXX_MATCHES", 3, "HARD", 5)},
            "HARD", 10),
        Day({Task("COLLECT_XXX_POINTS", 5000, "SOFT", 100),
             Task("BUY_XXX_ITEM_SOFT_CURRENCY", 3, "SOFT", 200)},
            "SOFT", 500),
        Day({Task("WIN_XXX_MATCHES_IN_A_ROW", 2, "HARD", 5),
             Task("TAKE_XXX_PHOTO", 1, "SOFT", 200)},
            "HARD", 10),
        Day({Task("EARN_XXX_SOFT_CURRENCY", 600, "SOFT", 100),
             Task("BUY_XXX_ITEM_HARD_CURRENCY", 1, "HARD", 3)},
            "SOFT", 300),
        Day({Task("EARN_XXX_HARD_CURRENCY", 8, "HARD", 2), Task("BUY_XXX_ITEM_AD", 2, "SOFT", 150)},
            "HARD", 12),
        Day({Task("SHARE_XXX_TIME", 1, "SOFT", 120), Task("WIN_XXX_MATCHES", 1, "SOFT", 80),
             Task("TAKE_XXX_PHOTO", 2, "HARD", 4)},
            "SOFT", 400),
        Day({Task("COMPLETE_XXX_MATCHES", 2, "SOFT", 90),
             Task("COLLECT_XXX_POINTS", 900, "HARD", 6)},
            "HARD", 15),
    };
    // These are the kinds whose counters and claim marks are cleared when a day begins. A kind
    // used above but left out here would carry its count into the next day.
    data.typeOfMissions = {"WIN_XXX_MATCHES",
                           "WIN_XXX_MATCHES_IN_A_ROW",
                           "COMPLETE_XXX_MATCHES",
                           "COLLECT_XXX_POINTS",
                           "EARN_XXX_SOFT_CURRENCY",
                           "EARN_XXX_HARD_CURRENCY",
                           "BUY_XXX_ITEM_SOFT_CURRENCY",
                           "BUY_XXX_ITEM_HARD_CURRENCY",
                           "BUY_XXX_ITEM_AD",
                           "SHARE_XXX_TIME",
                           "TAKE_XXX_PHOTO"};
    return data;
}

// Plays the actions that bring `task` to its target, through the counters' own calls.
void Reach(plat::Preferences& prefs, const Mission& task) {
    // COMPLETE uses a lost match so that it does not raise the win counter as well. The streak
    // entry works only once a target is stored in WIN_MATCH_ROW_VALUE, so the panel must have
    // shown that day first.
    const std::map<std::string, std::function<void()>> once = {
        {"WIN_XXX_MATCHES", [&] { Counters::MatchFinished(prefs, true); }},
        {"WIN_XXX_MATCHES_IN_A_ROW", [&] { Counters::MatchFinished(prefs, true); }},
        {"COMPLETE_XXX_MATCHES", [&] { Counters::MatchFinished(prefs, false); }},
        {"COLLECT_XXX_POINTS", [&] { Counters::PointsCollected(prefs, 1000); }},
        {"EARN_XXX_SOFT_CURRENCY", [&] { Counters::CurrencyEarned(prefs, "SOFT", 200); }},
        {"EARN_XXX_HARD_CURRENCY", [&] { Counters::CurrencyEarned(prefs, "HARD", 4); }},
        {"BUY_XXX_ITEM_SOFT_CURRENCY", [&] { Counters::ItemBought(prefs, "SOFT"); }},
        {"BUY_XXX_ITEM_HARD_CURRENCY", [&] { Counters::ItemBought(prefs, "HARD"); }},
        {"BUY_XXX_ITEM_AD", [&] { Counters::ItemHiredByAd(prefs); }},
        {"SHARE_XXX_TIME", [&] { Counters::LookShared(prefs); }},
        {"TAKE_XXX_PHOTO", [&] { Counters::PhotoSaved(prefs); }},
    };
    // Leaves the function for an unknown kind, before the map lookup below could throw. The loop
    // then repeats the action until the counter reaches the target: 600 earned cash takes three
    // calls of 200.
    ASSERT_TRUE(once.count(task.missionType)) << task.missionType;
    while (prefs.GetInt(task.missionType, 0) < task.require) once.at(task.missionType)();
}

struct DailyMissionsTest : ::testing::Test {
    // Fills only the table. Tests call Online themselves, so they can also start with remote
    // values or server time still missing.
    DailyMissionsTest() { bed.remote.dailyMissionData = Week(); }

    // Online with the remote values read, server time = the device clock.
    void Online() {
        bed.RemoteRead();
        bed.ServerAnswers(static_cast<int64_t>(bed.fake.clock.UtcNow()));
    }
    // Gives the "day" of each event with this name in the order logged, so one comparison checks
    // number, order and day together.
    std::vector<std::string> Events(const std::string& name) {
        std::vector<std::string> days;
        for (const auto& e : bed.fake.analytics.events) {
            if (e.name == name) days.push_back(std::get<std::string>(*e.Param("day")));
        }
        return days;
    }

    // Must come before missions, which is constructed from its services.
    test::DailyBed bed;
    DailyMissions missions{bed.fake.services};
};

TEST_F(DailyMissionsTest, FirstUseBeginsDayOneAndTheNextDayExactlySixteenHoursLater) {
    Online();
    missions.CheckInternet();
    EXPECT_EQ(missions.panel, Panel::Missions);
    // The object counts days from 0 as a table index, while the stored MISSION_DAY counts from 1.
    EXPECT_EQ(missions.missionDay, 0);
    EXPECT_EQ(bed.prefs().GetInt("MISSION_DAY"), 1);
    EXPECT_EQ(bed.prefs().GetInt("START_MISSION_TIME"), kMorning);
    EXPECT_FALSE(missions.endTime);
    EXPECT_NEAR(missions.remainTime, 16 * kHour, 1e-6);
    EXPECT_EQ(Events("dailytask_generate_new_tasks"), std::vector<std::string>{"1"});

    // One second short of 16 hours the day stays; at exactly 16 hours the next begins.
    bed.Advance(kDay - 1);
    missions.CheckInternet();
    EXPECT_EQ(bed.prefs().GetInt("MISSION_DAY"), 1);
    EXPECT_EQ(missions.RemainTimeText(), "00:00:01");
    bed.Advance(1);
    missions.CheckInternet();
    EXPECT_EQ(bed.prefs().GetInt("MISSION_DAY"), 2);
    // The new day starts at the moment it is begun. That equals the end of the old day here only
    // because the check comes exactly on time.
    EXPECT_EQ(bed.prefs().GetInt("START_MISSION_TIME"), kMorning + kDay);
    EXPECT_EQ(Events("dailytask_generate_new_tasks"), (std::vector<std::string>{"1", "2"}));
}

TEST_F(DailyMissionsTest, SevenDaysWithEveryCounterKindThenTheCycleRestarts) {
    Online();
    missions.CheckInternet();
    const DailyMissionData week = Week();
    for (int d = 0; d < 7; ++d) {
        SCOPED_TRACE("day " + std::to_string(d + 1));
        ASSERT_EQ(missions.missionDay, d);
        ASSERT_EQ(bed.prefs().GetInt("MISSION_DAY"), d + 1);
        const auto& day = week.listMissionByDay[static_cast<size_t>(d)];
        ASSERT_EQ(missions.rows.size(), day.missions.size());
        // Nothing is claimable before the actions.
        for (size_t i = 0; i < missions.rows.size(); ++i) EXPECT_FALSE(missions.Claim(i));
        // These become the expected balances: the rewards are added as the tasks are reached,
        // before a claim has paid anything. Reaching a task raises its counter but must not itself
        // change the balance.
        int soft = bed.Soft(), hard = bed.Hard();
        for (const auto& task : day.missions) {
            Reach(bed.prefs(), task);
            (task.rewardType == std::string("SOFT") ? soft : hard) += task.rewardValue;
        }
        // Reads the stored counters directly, so it is already true before the panel has rebuilt
        // its rows.
        EXPECT_TRUE(DailyMissions::HasClaimableTask(bed.fake.services, week));
        missions.InitMission();  // the panel shown again reads the counters
        for (size_t i = 0; i < missions.rows.size(); ++i) {
            // Checked before each claim, so the special match must stay locked right up to the
            // last row.
            EXPECT_FALSE(missions.SpecialUnlocked());
            EXPECT_TRUE(missions.Claim(i)) << i;
            EXPECT_TRUE(bed.prefs().GetBool(day.missions[i].missionType + "_CLAIM"));
        }
        EXPECT_EQ(bed.Soft(), soft);
        EXPECT_EQ(bed.Hard(), hard);
        EXPECT_FALSE(DailyMissions::HasClaimableTask(bed.fake.services, week));
        EXPECT_TRUE(missions.SpecialUnlocked());
        ASSERT_TRUE(missions.ClaimSpecialMission());
        // The reward is not paid here. It is left in preferences together with this flag for the
        // special match to pick up.
        EXPECT_TRUE(bed.prefs().GetBool("isSpecialPlay"));
        EXPECT_EQ(bed.prefs().GetInt("SpecialRewardValue"), day.rewardValue);
        EXPECT_EQ(bed.prefs().GetString("SpecialRewardType"), day.rewardType);
        EXPECT_TRUE(missions.newMissionInPanel);
        bed.prefs().DeleteKey("isSpecialPlay");  // the special match reads and clears it

        // The countdown runs out with server time: the next day begins and counts down again.
        bed.Advance(kDay);
        // Both clocks must move: Advance shifts the time the day is judged by, and this frame time
        // runs down the panel's countdown. The extra half second takes it past zero.
        missions.Update(static_cast<float>(kDay) + 0.5f);
        EXPECT_FALSE(missions.endTime);
        EXPECT_FALSE(missions.newMissionInPanel);
        // Both the counter and its claim mark must go; a leftover mark would block the same kind
        // when it comes up again.
        for (const auto& kind : week.typeOfMissions) {
            EXPECT_FALSE(bed.prefs().HasKey(kind)) << kind;
            EXPECT_FALSE(bed.prefs().HasKey(kind + "_CLAIM")) << kind;
        }
    }
    // After the seventh day the index wraps to 0 and the stored day to 1.
    EXPECT_EQ(missions.missionDay, 0);
    EXPECT_EQ(bed.prefs().GetInt("MISSION_DAY"), 1);
    EXPECT_EQ(Events("dailytask_claim_task").size(), 15u);
    EXPECT_EQ(Events("dailytask_play_secret_mode"),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
}

TEST_F(DailyMissionsTest, ClaimsCreditAtOnceOnceEachAndTwoQuickClaimsBothCount) {
    Online();
    missions.CheckInternet();
    // Two wins and a loss meet both tasks of day one exactly: 2 wins and 3 finished matches.
    Counters::MatchFinished(bed.prefs(), true);
    Counters::MatchFinished(bed.prefs(), true);
    Counters::MatchFinished(bed.prefs(), false);
    missions.InitMission();
    const int soft = bed.Soft(), hard = bed.Hard();
    // Both rows in the same frame, and each a second time.
    EXPECT_TRUE(missions.Claim(0));
    EXPECT_TRUE(missions.Claim(1));
    EXPECT_FALSE(missions.Claim(0));
    EXPECT_FALSE(missions.Claim(1));
    // A row number past the end is refused instead of read.
    EXPECT_FALSE(missions.Claim(7));
    EXPECT_EQ(bed.Soft(), soft + 150);
    EXPECT_EQ(bed.Hard(), hard + 5);
    // Each credit reported as earned currency, once.
    std::vector<std::string> sources;
    // Collects currency and placement of the "source" events. Refused second claims must add
    // nothing here, just as they add nothing to the balance.
    for (const auto& e : bed.fake.analytics.events) {
        if (e.name != "source") continue;
        sources.push_back(std::get<std::string>(*e.Param("type")) + " " +
                          std::get<std::string>(*e.Param("placement")));
    }
    EXPECT_EQ(sources, (std::vector<std::string>{"cash daily_mission", "gem daily_mission"}));
    // A rebuilt panel keeps them claimed.
    missions.InitMission();
    // The claim is remembered in preferences, so rebuilding the rows does not offer the reward
    // again.
    EXPECT_FALSE(missions.Claim(0));
    EXPECT_EQ(bed.Soft(), soft + 150);
    // Played once only.
    EXPECT_TRUE(missions.ClaimSpecialMission());
    EXPECT_FALSE(missions.ClaimSpecialMission());
}

TEST_F(DailyMissionsTest, SecretModeUnlockIsLoggedOncePerDay) {
    Online();
    missions.CheckInternet();
    for (const auto& task : missions.missionDayData.missions) Reach(bed.prefs(), task);
    missions.InitMission();
    missions.Claim(0);
    // With one of two rows claimed the special match is still locked, so nothing may be logged
    // yet.
    EXPECT_TRUE(Events("dailytask_unlocked_secret_mode").empty());
    missions.Claim(1);
    missions.InitMission();
    // A second object over the same services finds the match unlocked but must not log it again,
    // so that fact has to be remembered outside the object.
    DailyMissions reopened(bed.fake.services);
    reopened.CheckInternet();
    EXPECT_TRUE(reopened.SpecialUnlocked());
    EXPECT_EQ(Events("dailytask_unlocked_secret_mode"), std::vector<std::string>{"1"});
}

TEST_F(DailyMissionsTest, SpecialMatchPlaysTheFirstJoinedCurrentEvent) {
    EventModel notJoined, joined;
    notJoined.event_id = 41;
    notJoined.topic_id = 101;
    joined.event_id = 42;
    joined.topic_id = 102;
    // The event not joined comes first, so simply taking the first entry would give 41 and fail.
    bed.remote.eventModeData.current = {notJoined, joined};
    // Joining is recorded by topic id, 102, and not by event id, 42.
    bed.prefs().SetBool("EXISTS_TOPIC_102", true);
    Online();
    missions.CheckInternet();
    for (const auto& task : missions.missionDayData.missions) Reach(bed.prefs(), task);
    missions.InitMission();
    missions.Claim(0);
    missions.Claim(1);
    ASSERT_NE(missions.JoinedCurrentEvent(), nullptr);
    EXPECT_EQ(missions.JoinedCurrentEvent()->event_id, 42);
    plat::LogCapture log;
    ASSERT_TRUE(missions.ClaimSpecialMission());
    // The log shows which kind of match was started: with a joined event it must be the event's
    // game, not the ordinary one.
    EXPECT_TRUE(log.Contains("StartEventGame"));
    EXPECT_FALSE(log.Contains("StartGame "));
    // Joining is looked up afresh on every call, so clearing the flag takes effect at once.
    bed.prefs().SetBool("EXISTS_TOPIC_102", false);
    EXPECT_EQ(missions.JoinedCurrentEvent(), nullptr);
}

TEST_F(DailyMissionsTest, CountersOutsideTheClearedKindsSurviveANewDay) {
    auto week = Week();
    // Narrows the list to one kind, so beginning day one clears the wins but keeps the photo count
    // of 3. SPECIAL_MISSION_DONE is cleared although it is not in the list.
    week.typeOfMissions = {"WIN_XXX_MATCHES"};
    bed.remote.dailyMissionData = week;
    bed.prefs().SetInt("WIN_XXX_MATCHES", 4);
    bed.prefs().SetInt("TAKE_XXX_PHOTO", 3);
    bed.prefs().SetBool("SPECIAL_MISSION_DONE", true);
    Online();
    missions.CheckInternet();
    EXPECT_FALSE(bed.prefs().HasKey("WIN_XXX_MATCHES"));
    EXPECT_FALSE(bed.prefs().HasKey("SPECIAL_MISSION_DONE"));
    EXPECT_EQ(bed.prefs().GetInt("TAKE_XXX_PHOTO"), 3);
}

TEST(DailyMissionsDays, StoredDaysIndexTheTableModuloItsLength) {
    // The table shrank under a stored day: it wraps instead of reading past the end.
    struct Case {
        int stored;
        bool due;
        int day;
    };
    // A running day shows (stored - 1) modulo 7 and a due one begins stored modulo 7, so 9 gives 1
    // while running and 2 when due. Zero and negative values wrap to the end: -1 becomes 6 and -3
    // becomes 4. The plain % operator would give a negative index there.
    const Case cases[] = {{9, false, 1}, {9, true, 2}, {7, true, 0}, {0, false, 6}, {-3, true, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + (c.due ? " due" : " running"));
        test::DailyBed local;
        local.remote.dailyMissionData = Week();
        local.RemoteRead();
        local.ServerAnswers(kMorning);
        local.prefs().SetInt("MISSION_DAY", c.stored);
        // Due means begun a full mission day ago; running means begun one hour ago.
        local.prefs().SetInt("START_MISSION_TIME",
                             static_cast<int>(c.due ? kMorning - kDay : kMorning - kHour));
        DailyMissions m(local.fake.services);
        m.CheckInternet();
        EXPECT_EQ(m.panel, Panel::Missions);
        EXPECT_EQ(m.missionDay, c.day);
    }
}

TEST_F(DailyMissionsTest, AnEmptyTableShowsNoPanelAndNoDot) {
    bed.remote.dailyMissionData = {};
    Online();
    missions.CheckInternet();
    EXPECT_EQ(missions.panel, Panel::None);
    EXPECT_TRUE(missions.endTime);
    // Storing a start time without a table would begin a day that has no tasks.
    EXPECT_FALSE(bed.prefs().HasKey("START_MISSION_TIME"));
    bed.prefs().SetInt("START_MISSION_TIME", static_cast<int>(kMorning));
    bed.prefs().SetInt("WIN_XXX_MATCHES", 5);
    // A running day and a raised counter are set above, so only the empty table can make this
    // false.
    EXPECT_FALSE(DailyMissions::HasClaimableTask(bed.fake.services, bed.remote.dailyMissionData));
}

TEST_F(DailyMissionsTest, ADayWithoutTasksHasNoSpecialReward) {
    auto week = Week();
    week.listMissionByDay[0].missions.clear();
    bed.remote.dailyMissionData = week;
    Online();
    missions.CheckInternet();
    // With no tasks, "every task is claimed" would hold trivially, so an empty day needs its own
    // check or it would give the special reward for nothing.
    EXPECT_FALSE(missions.SpecialVisible());
    EXPECT_FALSE(missions.SpecialUnlocked());
    EXPECT_FALSE(missions.ClaimSpecialMission());
    EXPECT_FALSE(bed.prefs().HasKey("isSpecialPlay"));
}

TEST_F(DailyMissionsTest, NoNewDayBeforeTheRemoteValuesAreRead) {
    // Server time is known here, so the missing remote table is the only thing holding the day
    // back.
    bed.ServerAnswers(kMorning);
    missions.CheckInternet();
    EXPECT_EQ(missions.panel, Panel::NoConnection);
    EXPECT_TRUE(missions.waitingForRemote);
    EXPECT_FALSE(bed.prefs().HasKey("START_MISSION_TIME"));
    missions.Update(0.016f);
    EXPECT_FALSE(bed.prefs().HasKey("START_MISSION_TIME"));
    bed.RemoteRead();
    // Update notices on its own that the values have arrived; no second CheckInternet is needed.
    missions.Update(0.016f);
    EXPECT_EQ(missions.panel, Panel::Missions);
    EXPECT_EQ(bed.prefs().GetInt("MISSION_DAY"), 1);
}

TEST_F(DailyMissionsTest, OfflineTheOldDayRunsOnTheDeviceUtcClockAndADueDayWaits) {
    // Remote values are read but the server has not answered, so the day is timed by the device's
    // UTC clock.
    bed.RemoteRead();
    bed.fake.clock.SetUtcOffset(9 * kHour);  // the local offset plays no part
    bed.prefs().SetInt("MISSION_DAY", 3);
    // Begun 10 hours ago, so 6 of the 16 hours remain. The nine-hour zone offset must not change
    // that.
    bed.prefs().SetInt("START_MISSION_TIME", static_cast<int>(kMorning - 10 * kHour));
    missions.CheckInternet();
    EXPECT_EQ(missions.panel, Panel::Missions);
    EXPECT_EQ(missions.missionDay, 2);
    EXPECT_NEAR(missions.remainTime, 6 * kHour, 1e-6);
    EXPECT_FALSE(missions.endTime);

    // The countdown runs out offline: the no-connection panel, the countdown stops and the
    // rows are not rebuilt frame after frame.
    bed.Advance(6 * kHour);
    missions.Update(static_cast<float>(6 * kHour) + 1.0f);
    EXPECT_EQ(missions.panel, Panel::NoConnection);
    EXPECT_TRUE(missions.endTime);
    // Two seconds of frames follow. An unchanged revision shows that an expired countdown does not
    // rebuild the rows in each of them.
    const int revision = missions.rowsRevision;
    for (int frame = 0; frame < 120; ++frame) missions.Update(1.0f / 60);
    missions.RefeshClock();
    EXPECT_EQ(missions.rowsRevision, revision);
    EXPECT_EQ(missions.panel, Panel::NoConnection);
    // No claim is taken while the no-connection panel is shown, and the stored day stays at 3
    // until server time returns.
    EXPECT_FALSE(missions.Claim(0));
    EXPECT_EQ(bed.prefs().GetInt("MISSION_DAY"), 3);

    // Server time comes back: the due day begins.
    bed.ServerAnswers(static_cast<int64_t>(bed.fake.clock.UtcNow()));
    missions.CheckInternet();
    EXPECT_EQ(missions.panel, Panel::Missions);
    EXPECT_EQ(bed.prefs().GetInt("MISSION_DAY"), 4);
}

TEST(DailyMissionsDays, MovingTheDeviceClockGivesNoExtraDay) {
    // Device clock moves after the day began; server time (online) and the UTC check (offline)
    // decide. Each row: online?, the clock move in seconds.
    struct Case {
        bool online;
        int64_t move;
        Panel panel;
    };
    // Offline, a year ahead makes the day look finished, but a new one may not begin without
    // server time, hence NoConnection. A year back makes the elapsed time negative, and the day
    // simply goes on. Online, the moves have no effect.
    const Case cases[] = {
        {true, +kYear, Panel::Missions},
        {true, -kYear, Panel::Missions},
        {false, +kYear, Panel::NoConnection},
        {false, -kYear, Panel::Missions},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.online) + " " + std::to_string(c.move));
        test::DailyBed local;
        local.remote.dailyMissionData = Week();
        local.RemoteRead();
        local.ServerAnswers(kMorning);
        DailyMissions m(local.fake.services);
        m.CheckInternet();
        ASSERT_EQ(local.prefs().GetInt("MISSION_DAY"), 1);
        // Server time is taken away only after the first day has begun, since a day cannot begin
        // without it.
        if (!c.online) local.worldTime.currentState = WorldTime::State::Failed;
        // Forth, check, back, check: never a second day, never a cleared counter.
        local.prefs().SetInt("WIN_XXX_MATCHES", 1);
        for (int64_t move : {c.move, -c.move}) {
            local.fake.clock.SetDeviceUtc(local.fake.clock.UtcNow() + static_cast<double>(move));
            m.CheckInternet();
            m.RefeshClock();
            EXPECT_EQ(local.prefs().GetInt("MISSION_DAY"), 1);
            EXPECT_EQ(local.prefs().GetInt("START_MISSION_TIME"), kMorning);
            EXPECT_EQ(local.prefs().GetInt("WIN_XXX_MATCHES"), 1);
            // The second move puts the clock back, so the expected panel applies to the first move
            // only. Afterwards the normal panel must return in every row.
            if (move == c.move) {
                EXPECT_EQ(m.panel, c.panel);
            }
        }
        EXPECT_EQ(m.panel, Panel::Missions);
    }
}

TEST(DailyMissionsText, CountdownShowsWholeHoursMinutesSeconds) {
    test::DailyBed bed;
    DailyMissions m(bed.fake.services);
    // Fractions are cut off, not rounded: 3599.9 shows 00:59:59. Negative times show zero, and
    // 360000 seconds give 100 hours, so the hours may grow past two digits and do not wrap into
    // days.
    const std::pair<double, const char*> cases[] = {{57600.0, "16:00:00"},
                                                    {3599.9, "00:59:59"},
                                                    {0.4, "00:00:00"},
                                                    {-3.0, "00:00:00"},
                                                    {360000.0, "100:00:00"}};
    for (const auto& [seconds, text] : cases) {
        m.remainTime = seconds;
        EXPECT_EQ(m.RemainTimeText(), text) << seconds;
    }
}

}  // namespace
}  // namespace glim
