// The event views on the home screen's event area, driven by taps through the engine's input:
// the panel's bottoms for each situation, the download, the tabs and lists, the icons, the
// rank reward popup and the event list. With GLIMMORA_EVENT_SHOTS set to a folder, the tests
// also write screenshots of what they looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "competition/parabola_controller.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/render/headless_output.h"
#include "engine/render/scene_renderer.h"
#include "engine/scroll_list.h"
#include "engine/text.h"
#include "events/event_active_thumb.h"
#include "events/event_icon.h"
#include "events/event_menu_controller.h"
#include "events/event_panel_controller.h"
#include "events/event_results.h"
#include "events/event_test_support.h"
#include "events/leaderboard_event_list_adapter.h"
#include "events/list_event_element.h"
#include "events/list_event_mode_controller.h"
#include "platform/log.h"

namespace glim {
namespace {

namespace fs = std::filesystem;
using test::kDay;
using test::kServerStart;

// Binary mode keeps the picture bytes exactly as stored. A path that cannot be opened gives an
// empty string rather than a failure, so a wrong path shows up only later, in whatever uses the
// bytes.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fixture joins gtest's test class to EventWorld, so the controllers exist before the
// constructor below runs. Tests set stored values, server answers and the event itself first, then
// call OpenHome, then OpenPanel, because the views are filled from those values when they open.
struct EventScreens : ::testing::Test, test::EventWorld {
    EventScreens() {
        const fs::path content = fs::path(GLIMMORA_CONTENT_DIR) / "builtin";
        // The event pictures are built in, as the panel and icons expect.
        for (const auto& entry : fs::directory_iterator(content / "uploads/event")) {
            fake.files.AddBuiltin("uploads/event/" + entry.path().filename().string(),
                                  ReadFile(entry.path()));
        }
        loader->Start();
        fake.http.Drain(1);
        // Member initialisers run before the constructor body, so halloween is already filled
        // here. The list takes a copy: a test that edits halloween later does not change the
        // remote event.
        remote->eventModeData.current = {halloween};
        // Twelve wins pass the event's level_unlock of 5 and fall one short of the 13 used by the
        // level lock case.
        fake.preferences.SetInt("WIN_COUNTED", 12);
        // The cash sums in the tests start from this 1000: unlocking for 500 leaves 500, a reward
        // of 100 makes 1100 and a reward of 3000 makes 4000.
        game->softCurrencyChanged(1000);
        game->hardCurrencyChanged(30);
        board = test::ServerBoard(1);
        fake.http.SetText("http://game.test/api/event/1", board);
    }

    // The home screen's event area, started as the home screen starts it.
    void OpenHome() {
        area = engine.sceneRoot()->CreateUIChild("home");
        area->SetAnchors({0, 0}, {1, 1});
        area->SetSizeDelta({0, 0});
        menu = area->AddComponent<EventMenuController>();
        // One frame lets the new component start before any time is counted, so the icons'
        // one-second delay runs inside the Pass that follows.
        Frames(1);
        Pass(1.0);  // the icons are built a second after the area starts
        fake.http.Drain(1);
    }
    void Frames(int n) { engine.RunFrames(n); }
    // Time passes first so that openings and requests get under way, then the waiting answers are
    // delivered, then 0.3 seconds more lets the views react to them. Swapping the steps would
    // leave answers undelivered when the checks run.
    void Settle(double seconds = 1.0) {
        Pass(seconds);
        fake.http.Drain(1);
        Pass(0.3);
    }
    eng::Node* Find(const std::string& path) { return engine.Resolve(path); }
    // A path that finds nothing also counts as not showing, so a false result alone does not prove
    // that the node exists.
    bool Showing(const std::string& path) {
        eng::Node* n = Find(path);
        return n != nullptr && n->activeInHierarchy();
    }
    // Set active, whether or not its parents show.
    bool Self(const std::string& path) {
        // This tells which bottom was chosen while the group around it is still hidden: before the
        // download objUnlock is set active although functionalButton does not show.
        eng::Node* n = Find(path);
        return n != nullptr && n->activeSelf();
    }
    std::string TextOf(const std::string& path) {
        eng::Node* n = Find(path);
        auto* t = n ? n->GetComponentInChildren<eng::Text>(true) : nullptr;
        return t ? t->text() : "<none>";
    }
    // The probe comes before the tap so that a button which cannot be hit fails with its path and
    // a reason. A failed ASSERT leaves only this helper, and the test carries on after it. Just
    // one frame runs after the tap, so anything that is animated or answered by the server needs a
    // Pass, Settle or Drain from the caller.
    void Tap(const std::string& path) {
        eng::Node* n = Find(path);
        ASSERT_NE(n, nullptr) << path;
        const eng::HitProbe probe = engine.input().Probe(n);
        ASSERT_TRUE(probe.ok) << path << ": " << probe.reason;
        engine.input().Tap(n->ScreenCentre());
        Frames(1);
    }
    void Shot(const std::string& name) {
        const char* dir = std::getenv("GLIMMORA_EVENT_SHOTS");
        // Without the variable nothing is rendered, so the checks in a test must not depend on a
        // shot having been taken.
        if (dir == nullptr) return;
        eng::HeadlessOutput output;
        eng::SceneRenderer renderer(output);
        const auto roots = engine.Roots();
        renderer.Render(roots);
        ASSERT_TRUE(output.SavePng((fs::path(dir) / (name + ".png")).string()));
    }
    // The menu pointer is set by OpenHome, which has to run first.
    void OpenPanel(const EventModel& event) {
        menu->ShowEventPanel(event);
        Settle();
    }

    // The event began two days ago and ends in 1 day, 3 hours, 7 minutes and 30 seconds. The spare
    // 30 seconds keep the countdown steady: opening the home screen and the panel uses about 2.3
    // seconds, so the text still reads "01d 03h 07m" and does not slip to 06m.
    EventModel halloween = [] {
        EventModel e = test::MakeEvent(1, kServerStart - 2 * kDay,
                                       kServerStart + kDay + 3 * 3600 + 7 * 60 + 30);
        e.name = "Halloween Night";
        e.description = "Spooky styles only! Climb the leaderboard before the night ends.";
        e.banner = "uploads/event/halloween_night_banner.png.bytes";
        e.icon = "uploads/event/halloween_night_icon.png.bytes";
        e.thumb = "uploads/event/halloween_night_thumb.png.bytes";
        e.level_unlock = 5;
        e.unlock_by_gem = 500;
        return e;
    }();
    // The served board for event 1, kept so that tests can give the same answer under other event
    // ids.
    std::string board;
    // The scene owns both the node and the component on it. Destroying the area leaves these two
    // pointers stale until OpenHome sets them again.
    eng::Node* area = nullptr;
    EventMenuController* menu = nullptr;
};

// Follows one player who has not joined from the locked panel through the download and the unlock
// to the leaderboard. Each stage relies on the one before: the unlock button can be tapped only
// once the download button has gone.
TEST_F(EventScreens, UnlockDownloadThenPlayShowsOnlyWhenThePicturesAreThere) {
    OpenHome();
    OpenPanel(halloween);
    // Not joined: the rewards with the unlock price in cash, waiting below the download.
    EXPECT_TRUE(Self("objUnlock"));
    EXPECT_FALSE(Self("objPlay"));
    EXPECT_FALSE(Showing("tabGroup"));
    EXPECT_TRUE(Showing("rewardsTitle"));
    EXPECT_EQ(TextOf("unlockPriceText"), "500");
    // Despite its name, unlock_by_gem is paid from the soft currency, so the price carries the
    // soft icon and the tap on unlockBtn below lowers SOFT_CURRENCY_VALUE.
    EXPECT_TRUE(Self("unlockSoftIcon"));
    EXPECT_FALSE(Self("unlockHardIcon"));
    EXPECT_EQ(TextOf("timeText"), "Ends in: 01d 03h 07m");
    // No advert service yet: the disabled look.
    EXPECT_TRUE(Self("unlockByAdsDisabled"));
    EXPECT_FALSE(Self("unlockByAdsBtn"));
    // The topic is not on the device: the bottoms wait for the download.
    EXPECT_FALSE(Showing("functionalButton"));
    EXPECT_TRUE(Showing("downloadButton"));
    EXPECT_EQ(TextOf("downloadTitle"), "Download Assets");
    Shot("event_panel_unlock");

    // The catalogue and pictures on the server.
    std::vector<Item> items;
    // Three items with two pictures each make six files on the server, yet the progress text
    // counts items and reads (0/3).
    for (int i = 0; i < 3; ++i) {
        Item item;
        item.id = 9000 + i;
        item.image = "uploads/item/e" + std::to_string(i) + ".png.bytes";
        item.thumb_bottom = "uploads/item/e" + std::to_string(i) + "_thumb.png.bytes";
        items.push_back(item);
    }
    // The file name comes from the event's topic, which MakeEvent sets to 101 by default.
    fake.http.SetText("http://game.test/export/topic_101.json",
                      ToJsonText(ItemData{2, {ItemType{1, items}}}));
    const std::string png =
        ReadFile(fs::path(GLIMMORA_CONTENT_DIR) / "builtin/ui/events/clock.png");
    // Each address gets the bytes of one real PNG, since the test is about the pictures arriving
    // and not about what they show.
    for (const auto& item : items) {
        fake.http.SetText(loader->ServerPictureUrl(item.image), png);
        fake.http.SetText(loader->ServerPictureUrl(item.thumb_bottom), png);
    }
    Tap("downloadButton");
    EXPECT_EQ(TextOf("downloadTitle"), "Fetching Data...");
    // A single Poll delivers the catalogue and stops there, which makes the (0/3) text visible.
    // Draining straight away would run on to "Success" and skip that stage.
    fake.http.Poll();
    EXPECT_EQ(TextOf("downloadTitle"), "Downloading... (0/3)");
    fake.http.Drain(1);
    EXPECT_EQ(TextOf("downloadTitle"), "Success");
    Pass(2.2);  // the done sequence: a second, then the shrink and the grow
    EXPECT_FALSE(Showing("downloadButton"));
    EXPECT_TRUE(Showing("objUnlock"));

    Tap("unlockBtn");
    // 1000 less the price of 500. The join is stored in the same step, both as the event's own key
    // and in the list of joined ids.
    EXPECT_EQ(Pref("SOFT_CURRENCY_VALUE"), 500);
    EXPECT_TRUE(fake.preferences.GetBool("JOIN_TOPIC_1"));
    EXPECT_EQ(fake.preferences.GetIntList("LIST_EVENT_JOIN"), std::vector<int>{1});
    Settle();
    EXPECT_TRUE(Showing("objPlay"));
    EXPECT_TRUE(Showing("tabGroup"));
    EXPECT_FALSE(Showing("rewardsTitle"));
    EXPECT_EQ(TextOf("playPriceText"), "50");
    EXPECT_FALSE(Showing("leaderboardLoading"));
    // 100 players and the player below them all, on the last row.
    auto* list = Find("leaderboardView")->GetComponent<eng::ScrollList>();
    // The player is not among the 100 served rows, so she is added as the 101st, at index 100, and
    // her rank reads ">100th" instead of a number.
    EXPECT_EQ(list->count(), 101);
    auto* adapter = Find("leaderboardView")->GetComponent<LeaderboardEventListAdapter>();
    EXPECT_TRUE(adapter->rows().back().isPlayer);
    ASSERT_NE(list->CellAt(100), nullptr);  // scrolled to her row
    EXPECT_EQ(TextOf("leaderboardView/Content/item100/txtRank"), ">100th");
    EXPECT_EQ(TextOf("leaderboardView/Content/item100/txtName"), "Mia");
    Shot("event_panel_leaderboard");

    // Play: nothing is charged while the home screen cannot start the match.
    plat::LogCapture capture;
    Tap("playBtn");
    // The entry fee is 50, so a charge would show here as 450.
    EXPECT_EQ(Pref("SOFT_CURRENCY_VALUE"), 500);
    EXPECT_TRUE(capture.Contains("MainMenuController is not in the game yet"));
    EXPECT_TRUE(Showing("eventPanel"));
}

TEST_F(EventScreens, DownloadFailureOfflineAndTheBottomsOfEachSituation) {
    OpenHome();
    // A failed download says so and the next tap starts again.
    fake.http.SetText("http://game.test/export/topic_101.json", "", 500);
    // Joining first makes objPlay the bottom that belongs to this event, so its absence after the
    // failure comes from the missing download and not from a locked event.
    events->JoinEvent(halloween);
    OpenPanel(halloween);
    Tap("downloadButton");
    fake.http.Drain(1);
    EXPECT_EQ(TextOf("downloadTitle"), "Download failed - tap to retry");
    // This is the same wait after which a successful download removes its button. Here the button
    // must still be there for the retry.
    Pass(2.2);
    EXPECT_TRUE(Showing("downloadButton"));
    EXPECT_FALSE(Showing("objPlay"));
    Tap("downloadButton");
    fake.http.Drain(1);
    EXPECT_EQ(fake.http.sent.size(), 3u);  // board, catalogue, catalogue again

    // Offline: the button cannot be pressed.
    fake.device.reachable = false;
    // Filling the panel again picks up the lost connection. No frame runs before the checks, so
    // the label, the disabled button and the half alpha are all set within Init itself.
    menu->eventPanel->Init(halloween);
    EXPECT_EQ(TextOf("downloadTitle"), "No Connection!!!");
    EXPECT_FALSE(Find("downloadButton")->GetComponent<eng::Button>()->interactable);
    EXPECT_FLOAT_EQ(Find("downloadButton")->alpha(), 0.5f);
    EXPECT_FALSE(Showing("functionalButton"));
    fake.device.reachable = true;

    // A change gets the world as well as the event, because membership is a stored preference and
    // not part of the event. The field bottom names the one node of the five that may show, and
    // tabs says whether the tab group shows with it.
    struct Case {
        const char* name;
        std::function<void(EventModel&, test::EventWorld&)> change;
        const char* bottom;
        bool tabs;
    };
    // The level case asks for 13 wins against 12 stored. A VIP member gets objPlay without having
    // joined or paid, and an ended event still shows its tabs.
    const Case cases[] = {
        {"level lock", [](EventModel& e, auto&) { e.level_unlock = 13; }, "lockBottom", false},
        {"VIP, not a member", [](EventModel& e, auto&) { e.vip = 1; }, "vipBottom", false},
        {"VIP member",
         [](EventModel& e, test::EventWorld& w) {
             e.vip = 1;
             w.fake.preferences.SetBool("FULL_VERSION", true);
         },
         "objPlay", true},
        {"ended",
         [](EventModel& e, auto&) {
             e.start_date = kServerStart - 9 * kDay;
             e.end_date = kServerStart - kDay;
         },
         "endedText", true},
    };
    // With the topic's file on the device no case is held back behind the download button.
    fake.files.WriteText("topic_101.json", R"({"version":1})");  // downloaded
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventModel e = halloween;
        // A new id keeps the join made for event 1 out of these cases, so the event counts as not
        // joined.
        e.event_id = 7;
        // The reset has to come before the change, because the VIP member case leaves the flag set
        // for whatever follows.
        fake.preferences.SetBool("FULL_VERSION", false);
        c.change(e, *this);
        fake.http.SetText("http://game.test/api/event/7", board);
        menu->eventPanel->Init(e);
        Settle();
        // All five bottoms are checked each time, so a second one left over from the previous case
        // fails as surely as a missing one.
        for (const char* bottom :
             {"objPlay", "objUnlock", "endedText", "vipBottom", "lockBottom"}) {
            EXPECT_EQ(Showing(bottom), std::string(bottom) == c.bottom) << bottom;
        }
        EXPECT_EQ(Showing("tabGroup"), c.tabs);
        if (std::string(c.bottom) == "lockBottom") {
            EXPECT_EQ(TextOf("lockText"), "Reach 13        to unlock this event");
            Shot("event_panel_locked");
        }
        if (std::string(c.bottom) == "endedText") {
            EXPECT_EQ(TextOf("timeText"), "This event has ended.");
            EXPECT_EQ(menu->eventPanel->currentState, EventPanelController::State::Completed);
        }
    }
    // VIP granted while a VIP event's panel shows: the panel is filled again for the member.
    EventModel vip = halloween;
    vip.event_id = 8;
    vip.vip = 1;
    fake.http.SetText("http://game.test/api/event/8", board);
    fake.preferences.SetBool("FULL_VERSION", false);
    menu->eventPanel->Init(vip);
    Settle();
    EXPECT_TRUE(Showing("vipBottom"));
    // The flag is stored before the call, so that the refilled panel finds a member and swaps
    // vipBottom for objPlay.
    fake.preferences.SetBool("FULL_VERSION", true);
    menu->eventPanel->BuySubVipMember();
    Settle();
    EXPECT_FALSE(Showing("vipBottom"));
    EXPECT_TRUE(Showing("objPlay"));
    EXPECT_TRUE(Showing("tabGroup"));
}

TEST_F(EventScreens, RewardsTabPodiumAndBandsThatExist) {
    OpenHome();
    // Each entry holds first rank, last rank, cash and tickets. Second place has no tickets and
    // third has no cash, so those two amounts must be hidden instead of showing 0.
    halloween.rewards = {{1, 1, 3000, 100}, {2, 2, 2000, 0},   {3, 3, 0, 40},
                         {4, 10, 1000, 20}, {11, 30, 500, 10}, {31, 100, 200, 0}};
    OpenPanel(halloween);
    Pass(0.6);
    EXPECT_EQ(TextOf("gem1st"), "3000");
    EXPECT_EQ(TextOf("ticket1st"), "100");
    EXPECT_FALSE(Showing("ticket2nd"));
    EXPECT_FALSE(Showing("gem3rd"));
    auto* bands = Find("rewardEventModeListAdapter")->GetComponent<eng::ScrollList>();
    // Six entries less the three podium places leave three rows: 4 to 10, 11 to 30 and 31 to 100.
    // The last one pays no tickets, so its ticket group is hidden.
    EXPECT_EQ(bands->count(), 3);
    EXPECT_EQ(TextOf("rewardEventModeListAdapter/Content/item0/txtRange"), "4th - 10th");
    EXPECT_FALSE(Showing("rewardEventModeListAdapter/Content/item2/ticketGroup"));
    Shot("event_panel_podium");

    // Two bands only: the third stand is empty and no rows follow (set again on every Init).
    halloween.rewards.resize(2);
    menu->eventPanel->Init(halloween);
    Pass(0.6);
    EXPECT_FALSE(Showing("gem3rd"));
    EXPECT_FALSE(Showing("ticket3rd"));
    EXPECT_EQ(bands->count(), 0);
}

TEST_F(EventScreens, LeaderboardRowsColoursAndTheTab) {
    events->JoinEvent(halloween);
    fake.files.WriteText("topic_101.json", R"({"version":1})");
    // A score of 99999 puts the player at the top of the served board. It is stored before the
    // panel opens, as the rows are built from it.
    fake.preferences.SetInt("SCORE_EVENT_1", 99999);
    OpenHome();
    OpenPanel(halloween);
    EXPECT_EQ(TextOf("leaderboardView/Content/item0/txtRank"), "1st");
    EXPECT_EQ(TextOf("leaderboardView/Content/item0/txtName"), "Mia");
    auto* bg = Find("leaderboardView/Content/item0/bg")->GetComponent<eng::Image>();
    // Row 0 is both first place and the player's own row, so this check does not tell which of the
    // two decides the colour.
    EXPECT_EQ(bg->color, (eng::Color{1.0f, 0.91764706f, 0.5411765f, 1.0f}));
    EXPECT_EQ(TextOf("leaderboardView/Content/item1/txtRank"), "2nd");
    auto* second = Find("leaderboardView/Content/item1/txtRank")->GetComponent<eng::Text>();
    EXPECT_EQ(second->color, (eng::Color{0.42352942f, 0.6117647f, 0.7372549f, 1.0f}));
    EXPECT_EQ(TextOf("leaderboardView/Content/item3/txtRank"), "4th");
    EXPECT_TRUE(Showing("leaderboardView/Content/item3/gemGroup"));
    // The avatar named by the row's reference is the one shown.
    const auto& rows = Find("leaderboardView")->GetComponent<LeaderboardEventListAdapter>()->rows();
    EXPECT_TRUE(Showing("leaderboardView/Content/item1/avatarHolder/" + rows[1].avatar));

    Tap("rewardTab");
    Pass(0.6);
    // The tab in use rests at x 0 and the leaderboard waits 750 units to the left. The 0.6 second
    // wait lets the slide finish, since a position read halfway would match neither.
    EXPECT_FLOAT_EQ(Find("rewardPanel")->anchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(Find("leaderBoardPanel")->anchoredPosition().x, -750.0f);
    Tap("leaderboardTab");
    Pass(0.6);
    EXPECT_FLOAT_EQ(Find("leaderBoardPanel")->anchoredPosition().x, 0.0f);
    // The panel closes on its button and on the back key.
    Tap("btnCloseEvent");
    Pass(0.3);
    EXPECT_FALSE(Showing("eventPanel"));
    OpenPanel(halloween);
    engine.input().PressBack();
    Pass(0.3);
    EXPECT_FALSE(Showing("eventPanel"));
}

// Up to two events sit in the fixed container, and from three on they move to the scrolling list
// with its arrow. Three events give six scroll cells, twice their number, while four give four.
TEST_F(EventScreens, IconsForOneTwoThreeAndFourEvents) {
    struct Case {
        int events;
        size_t fixed;
        int scrolled;
        bool arrow;
    };
    for (const Case& c : {Case{1, 1, 0, false}, Case{2, 2, 0, false}, Case{3, 0, 6, true},
                          Case{4, 0, 4, true}, Case{0, 0, 0, false}}) {
        SCOPED_TRACE(c.events);
        remote->eventModeData.current.clear();
        for (int i = 0; i < c.events; ++i) {
            EventModel e = halloween;
            e.event_id = 10 + i;
            remote->eventModeData.current.push_back(e);
        }
        // On the first pass there is no area yet. Later the frame after Destroy lets the old tree
        // go, so that path lookups find the new home screen and not the one before it.
        if (area != nullptr) {
            area->Destroy();
            Frames(1);
        }
        OpenHome();
        EXPECT_EQ(Find("fixedContainer")->ChildCount(), c.fixed);
        EXPECT_EQ(Find("scrollContainer")->GetComponent<eng::ScrollList>()->count(), c.scrolled);
        EXPECT_EQ(Showing("nextArrow"), c.arrow);
        EXPECT_TRUE(menu->isInitEventIcon);
        if (c.fixed == 2) {
            // Two icons stand evenly about the centre, 280 units apart.
            EXPECT_FLOAT_EQ(Find("fixedContainer")->Child(0)->anchoredPosition().x, -140.0f);
            EXPECT_FLOAT_EQ(Find("fixedContainer")->Child(1)->anchoredPosition().x, 140.0f);
            EXPECT_EQ(TextOf("fixedContainer/#0/clockBox/clockText"), "01d 03h");
            Shot("event_icons_two");
        }
    }
    // An icon's tap opens the panel; an ended one the ended notice; a coming one nothing.
    remote->eventModeData.current = {halloween};
    area->Destroy();
    Frames(1);
    OpenHome();
    Tap("fixedContainer/#0");
    EXPECT_TRUE(Showing("eventPanel"));
    menu->eventPanel->ClosePanel();
    Pass(0.3);
    auto* icon = Find("fixedContainer/#0")->GetComponent<EventIcon>();
    SetServerTime(halloween.end_date + 10);
    // Called directly to bring the icon up to date with the moved clock at once, ten seconds past
    // the end.
    icon->GetEndInTime();
    EXPECT_EQ(icon->state, EVENT_STATE::ENDED);
    EXPECT_EQ(TextOf("fixedContainer/#0/clockBox/clockText"), "Ended");
    Tap("fixedContainer/#0");
    Pass(0.5);
    EXPECT_TRUE(Showing("popupEventEnded"));
    EXPECT_FALSE(Showing("eventPanel"));
    SetServerTime(halloween.start_date - 10);
    icon->GetEndInTime();
    EXPECT_EQ(TextOf("fixedContainer/#0/clockBox/clockText"), "Not yet started.");
}

TEST_F(EventScreens, NoServerTimeOrNetworkShowsTheNotice) {
    // The state is set before the home screen opens, so no icon is ever built and the notice takes
    // their place.
    worldTime->currentState = WorldTime::State::Failed;
    OpenHome();
    EXPECT_TRUE(Showing("noNetwork"));
    EXPECT_EQ(Find("fixedContainer")->ChildCount(), 0u);
    // The event list opens the offline popup instead (logged until the home screen has it).
    plat::LogCapture capture;
    menu->ShowListEvent();
    EXPECT_FALSE(Showing("listEventPanel"));
    EXPECT_TRUE(capture.Contains("OfflinePopup"));
}

TEST_F(EventScreens, RankRewardPopupClaimsOnce) {
    events->JoinEvent(halloween);
    fake.preferences.SetInt("SCORE_EVENT_1", 99999);
    SetServerTime(halloween.end_date + 60);
    // This has to precede the line that stores the event. The remote list still holds the copy
    // that pays 3000, so the 100 shown and paid below comes from the stored event. With no tickets
    // in it, only the cash icon may show.
    halloween.rewards[0] = {1, 1, 100, 0};
    fake.preferences.SetString("EVENT_DATA_1", ToJsonText(halloween));
    OpenHome();
    Settle();
    ASSERT_TRUE(Showing("popupEventResult"));
    EXPECT_EQ(TextOf("txtResultMessage"), "This event has ended. You finished in 1st place!");
    EXPECT_TRUE(Showing("iconSoft"));
    EXPECT_FALSE(Showing("iconBoth"));
    EXPECT_FALSE(Showing("txtHard"));
    EXPECT_EQ(TextOf("txtSoft"), "+100");
    Shot("event_result");
    Tap("btnClaimReward");
    // The money is added on the tap itself, 1000 plus 100, before the coin has moved.
    EXPECT_EQ(Pref("SOFT_CURRENCY_VALUE"), 1100);
    EXPECT_TRUE(fake.preferences.HasKey("TIME_COLLECT_REWARD_1"));
    // The join is removed and the collection time is kept, and the claim button is switched off at
    // once, so the reward is paid a single time.
    EXPECT_FALSE(fake.preferences.HasKey("JOIN_TOPIC_1"));
    EXPECT_FALSE(Find("btnClaimReward")->GetComponent<eng::Button>()->interactable);
    // Paid already; the coin only shows it on its way to the cash bar.
    EXPECT_TRUE(Showing("coinSoft"));
    EXPECT_FALSE(Showing("coinHard"));
    // The 100 still in flight is already part of the 1100 stored. It returns to 0 when the coin
    // lands, while the balance stays the same.
    EXPECT_EQ(ParabolaController::AmountInFlight("SOFT"), 100);
    Pass(2.0);
    // The extra frames let the finished popup leave the tree before it is looked up.
    Frames(2);
    EXPECT_EQ(Find("popupEventResult"), nullptr);
    EXPECT_EQ(menu->countEventResultActive, 0);
    EXPECT_EQ(ParabolaController::AmountInFlight("SOFT"), 0);
    EXPECT_EQ(Pref("SOFT_CURRENCY_VALUE"), 1100);
    // 11, 12 and 13 take "th" although they end in 1, 2 and 3. The 4 is the ordinary case.
    for (int rank : {4, 11, 12, 13}) {
        EXPECT_EQ(EventResults::Message(rank),
                  "This event has ended. You finished in " + std::to_string(rank) + "th place!");
    }
}

// The board's answer can land after the area is made and before it starts: the offer is then
// both announced and pending, and still opens one popup.
TEST_F(EventScreens, RankRewardAnsweredWhileTheAreaStartsOpensOnePopup) {
    events->JoinEvent(halloween);
    fake.preferences.SetInt("SCORE_EVENT_1", 99999);
    SetServerTime(halloween.end_date + 60);
    fake.preferences.SetString("EVENT_DATA_1", ToJsonText(halloween));
    // The request goes out before any home screen exists. The area is then built by hand, because
    // OpenHome would run a frame and start the component too early.
    events->CheckEventDone();
    area = engine.sceneRoot()->CreateUIChild("home");
    area->SetAnchors({0, 0}, {1, 1});
    area->SetSizeDelta({0, 0});
    menu = area->AddComponent<EventMenuController>();
    // The answer must arrive here, after the component is added and before its first frame.
    // Swapping this with the next line would test the ordinary order instead.
    fake.http.Drain(1);
    Frames(1);
    Settle();
    ASSERT_TRUE(Showing("popupEventResult"));
    EXPECT_EQ(menu->countEventResultActive, 1);
    EXPECT_EQ(Find("resultContainer")->ChildCount(), 1u);
    Tap("btnClaimReward");
    // The untouched first prize of 3000 on top of 1000, paid once.
    EXPECT_EQ(Pref("SOFT_CURRENCY_VALUE"), 4000);
    Pass(2.0);
    Frames(2);
    EXPECT_EQ(Find("popupEventResult"), nullptr);
    EXPECT_EQ(menu->countEventResultActive, 0);
}

TEST_F(EventScreens, EventListSectionsAndTimes) {
    EventModel coming = halloween;
    coming.event_id = 3;
    coming.name = "Spring Blossom";
    // 5 hours, 3 minutes and 30 seconds ahead. The spare half minute keeps the text at "05h 03m"
    // while the screens open.
    coming.start_date = static_cast<int>(kServerStart + 5 * 3600 + 3 * 60 + 30);
    coming.end_date = static_cast<int>(kServerStart + 9 * kDay);
    remote->eventModeData.next = {coming};
    EventModel old = halloween;
    old.event_id = 2;
    old.name = "Winter Holidays";
    old.start_date = 1709596800;  // 05/03/2024
    old.end_date = 1710201600;    // 12/03/2024
    // The old event is in neither remote list. Joining it is what brings it into the completed
    // section.
    events->JoinEvent(old);
    OpenHome();
    menu->ShowListEvent();
    Pass(0.5);
    ASSERT_TRUE(Showing("listEventPanel"));
    const auto& rows = Find("listEvents")->GetComponent<ListEventElement>()->rows;
    // Three events make three rows. A section's header is part of its first row and not a row of
    // its own, so item0 holds both "Live events" and the event under it.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(TextOf("listEvents/Content/item0/header/headerText"), "Live events");
    EXPECT_EQ(TextOf("listEvents/Content/item0/activeThumb/txtTime"), "Ends in: 01d 03h");
    EXPECT_EQ(TextOf("listEvents/Content/item1/header/headerText"), "Coming soon");
    EXPECT_EQ(TextOf("listEvents/Content/item1/activeThumb/txtStatus"), "NOT STARTED");
    EXPECT_EQ(TextOf("listEvents/Content/item1/activeThumb/txtTime"), "Start in: 05h 03m");
    EXPECT_FALSE(Showing("listEvents/Content/item1/activeThumb/btnPlayThumb"));
    EXPECT_EQ(TextOf("listEvents/Content/item2/header/headerText"), "Completed events");
    // Dates are written day first: 05/03/2024 is the fifth of March.
    EXPECT_EQ(TextOf("listEvents/Content/item2/completedThumb/txtStarted"), "Started: 05/03/2024");
    EXPECT_EQ(TextOf("listEvents/Content/item2/completedThumb/txtEnded"), "Ended: 12/03/2024");
    Shot("event_list");
    // A live event opens its panel; closing it goes back to the list.
    Tap("listEvents/Content/item0/activeThumb/btnPlayThumb");
    Settle();
    EXPECT_TRUE(Showing("eventPanel"));
    // The panel remembers that it was opened from the list, and the list is showing again once the
    // back key has closed the panel.
    EXPECT_TRUE(menu->eventPanel->openedFromList);
    engine.input().PressBack();  // closes the panel only
    Pass(0.3);
    EXPECT_FALSE(Showing("eventPanel"));
    EXPECT_TRUE(Showing("listEventPanel"));
    Tap("btnCloseList");
    Pass(0.3);
    EXPECT_FALSE(Showing("listEventPanel"));

    remote->eventModeData.current.clear();
    // With no events at all Rows still returns one row, of kind Empty, so index 0 is valid even
    // for empty input.
    EXPECT_EQ(ListEventElement::Rows({}, {}, {})[0].kind, ListEventRow::Kind::Empty);
}

}  // namespace
}  // namespace glim
