#include "competition/find_competitor_panel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../menus/home_world.h"
#include "competition/topic_in_list.h"
#include "engine/button.h"
#include "engine/comfort.h"
#include "engine/image.h"
#include "engine/screen_layout.h"
#include "menus/main_menu_controller.h"
#include "menus/transistion.h"
#include "menus/ui_menu_controller.h"
#include "state/game_manager.h"
#include "state/load_data_controller.h"
#include "state/remote_config_controller.h"

namespace glim {
namespace {

using test::HomeWorld;

// The topic pictures the tiles show, from the game's own content.
void AddTopicPictures(plat::FakeFiles& files) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(GLIMMORA_CONTENT_DIR) / "builtin" / "uploads" / "topic";
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        files.AddBuiltin("uploads/topic/" + entry.path().filename().string(), bytes);
    }
}

struct Search : HomeWorld {
    Search() { AddTopicPictures(fake.files); }
    FindCompetitorPanel& Panel() { return *FindCompetitorPanel::instance; }
    std::vector<STATUS_TOPIC> Statuses() {
        std::vector<STATUS_TOPIC> out;
        for (TopicInList* tile : Panel().topicInLists) out.push_back(tile->currentStatus);
        return out;
    }
    // The search from the start button to the changeable draw: 0.3 s backdrop, 0.1 + 1.7 s of
    // flicker, 0.5 + 0.5 s, the roulette, 0.6 + 0.6 s.
    void SearchToTheEnd(bool tapStart = true) {
        if (tapStart) Tap("startBtn");
        for (int i = 0; i < 200 && !Panel().isCanSelectTopic; ++i) Run(0.1);
        ASSERT_TRUE(Panel().isCanSelectTopic);
    }
};

TEST(FindCompetitorPanel, FirstMatchSearchDrawsTheFirstMatchTopicAndStartsIt) {
    Search w;
    w.Home();
    w.Tap("startBtn");
    EXPECT_TRUE(w.Active("findCompetitorPanel"));
    EXPECT_FALSE(MainMenuController::instance->IsInteractive());
    // The opponent is settled after the flicker, from the built-in names and the avatars.
    w.Run(0.3 + 0.1 + 1.65);
    EXPECT_FALSE(w.Panel().isRandomAvatarDone);
    w.Run(0.1);
    EXPECT_TRUE(w.Panel().isRandomAvatarDone);
    GameManager* gm = GameManager::instance;
    const auto& names = w.Panel().sampleName;
    EXPECT_EQ(names.size(), 200u);
    EXPECT_NE(std::find(names.begin(), names.end(), gm->competitorName), names.end());
    EXPECT_EQ(w.Text("competitorName"), gm->competitorName);
    EXPECT_NE(gm->competitorAvatar, nullptr);

    w.SearchToTheEnd(/*tapStart=*/false);
    const TopicSelection& s = w.Panel().selection;
    ASSERT_GT(s.RouletteTiles(), 0);
    EXPECT_EQ(s.listTopicsUnlock[s.topicPlay].require_topic, TopicSelection::kFirstMatchTopic);
    EXPECT_EQ(s.countRandomTopic, s.numberRandomTopic);
    EXPECT_EQ(w.Statuses()[s.topicPlay], STATUS_TOPIC::random_on);
    // Before the tutorial is done the other tiles are not made changeable.
    for (int i = 0; i < s.RouletteTiles(); ++i) {
        if (i != s.topicPlay) {
            EXPECT_EQ(w.Statuses()[i], STATUS_TOPIC::random_off) << i;
        }
    }
    // The tiles show their topics; the empty ones say so.
    EXPECT_TRUE(w.Panel().topicInLists[s.topicPlay]->isInit);
    EXPECT_EQ(w.Text("topic11/topicTile/tileComingSoon"), "Coming soon");

    w.Tap("readyButton");
    LoadDataController* loader = LoadDataController::instance;
    EXPECT_EQ(loader->task.require_topic, TopicSelection::kFirstMatchTopic);
    EXPECT_FALSE(loader->isEventMode);
    EXPECT_EQ(loader->topic.id, TopicSelection::kFirstMatchTopic);
    EXPECT_EQ(Transistion::instance->styleName, "Evening Gala");
    EXPECT_TRUE(Transistion::instance->IsCovering());
    EXPECT_EQ(w.Text("opponentText"), gm->competitorName);
    EXPECT_EQ(w.Text("playerText"), gm->playerName);
    // A second tap does not start a second match.
    EXPECT_FALSE(eng::ButtonOf(w.Find("readyButton"))->interactable);
    // Once the screen is covered the match scene loads, the overlay staying over it.
    w.Run(1.0);
    EXPECT_EQ(w.Scene(), kSceneGamePlay);
    EXPECT_TRUE(Transistion::instance->IsCovering());
    Transistion::instance->LoadDone();
    w.Run(0.6);
    EXPECT_FALSE(Transistion::instance->IsCovering());
}

TEST(FindCompetitorPanel, AfterTheTutorialOtherTopicsCanBeChangedTo) {
    Search w;
    w.fake.preferences.SetInt("FIRST_TIME_PLAYGAME", 1);
    w.fake.preferences.SetBool("IS_TUT_DONE", true);
    w.fake.preferences.SetInt("WIN_COUNTED", 12);  // topics of two unlock groups
    w.fake.preferences.SetInt("START_MISSION_TIME", static_cast<int>(HomeWorld::kNow));
    w.Home();
    w.SearchToTheEnd();
    FindCompetitorPanel& panel = w.Panel();
    TopicSelection& s = panel.selection;
    ASSERT_GE(s.RouletteTiles(), 3);
    const int drawn = s.topicPlay;
    const int other = drawn == 0 ? 1 : 0;
    for (int i = 0; i < s.RouletteTiles(); ++i) {
        EXPECT_EQ(w.Statuses()[i], i == drawn ? STATUS_TOPIC::random_on : STATUS_TOPIC::locked);
    }
    // No advert ready: the change button shows disabled and the draw stays.
    EXPECT_TRUE(w.Active(
        (std::string("topic") + std::to_string(other) + "/topicTile/tileChangeDisabledButton")
            .c_str()));
    panel.ShowConfirmChangeTopic(other, false);
    EXPECT_EQ(s.topicPlay, drawn);

    // The advert was watched: the play moves, and back again freely.
    s.indexTopicChange = other;
    panel.ChangeTopicPlayDone(false);
    EXPECT_EQ(s.topicPlay, other);
    EXPECT_EQ(w.Statuses()[other], STATUS_TOPIC::unlock_play);
    EXPECT_EQ(w.Statuses()[drawn], STATUS_TOPIC::unlock_non_play);
    panel.topicInLists[drawn]->OnClickTopic();
    EXPECT_EQ(s.topicPlay, drawn);
    EXPECT_EQ(w.Statuses()[drawn], STATUS_TOPIC::unlock_play);
    EXPECT_EQ(w.Statuses()[other], STATUS_TOPIC::unlock_non_play);

    // A change to a tile that holds no such topic is refused.
    s.indexTopicChange = 11;
    panel.ChangeTopicPlayDone(false);
    EXPECT_EQ(s.topicPlay, drawn);
    s.indexTopicChange = -3;
    panel.ChangeTopicPlayDone(true);
    EXPECT_EQ(s.topicPlay, drawn);

    // VIP bought without asking for a VIP topic: the played topic stays.
    panel.BuySubVipMember();
    EXPECT_EQ(s.topicPlay, drawn);

    w.Tap("readyButton");
    EXPECT_EQ(LoadDataController::instance->task.require_topic,
              s.listTopicsShow[drawn].require_topic);
}

TEST(FindCompetitorPanel, NothingOpenToPlayStaysOnTheHomeScreen) {
    struct Case {
        const char* name;
        std::function<void(HomeWorld&)> damage;
    };
    const Case cases[] = {
        {"every group out of reach",
         [](HomeWorld&) {
             for (auto& [id, group] : RemoteConfigController::instance->groupLevelTopic) {
                 group.level = 1000;
             }
         }},
        {"no unlock groups at all",
         [](HomeWorld&) { RemoteConfigController::instance->groupLevelTopic.clear(); }},
        {"topics without countries",
         [](HomeWorld&) {
             for (auto& topic : RemoteConfigController::instance->topicData.topics) {
                 topic.countries.clear();
             }
         }},
        {"no tasks", [](HomeWorld&) { LoadDataController::instance->taskData.tasks.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Search w;
        w.Home();
        c.damage(w);
        w.Tap("startBtn");
        EXPECT_FALSE(w.Active("findCompetitorPanel"));
        EXPECT_TRUE(w.Active("homeNotice"));
        EXPECT_EQ(w.Text("homeNotice"), FindCompetitorPanel::kNoTopicText);
        EXPECT_EQ(UIMenuController::instance->stateMenu, UIMenuController::STATE_MENU::Menu);
        EXPECT_TRUE(MainMenuController::IsInteractive());
    }
}

TEST(FindCompetitorPanel, WithReducedMotionTheRouletteLandsOnTheDrawAtOnce) {
    Search w;
    w.Home();
    eng::Comfort::SetReducedMotion(true);
    w.Tap("startBtn");
    // The avatar does not flicker: it stays the placeholder until the opponent is settled.
    w.Run(1.0);
    const auto* avatar = w.Find("competitorAvatar")->GetComponent<eng::Image>();
    const eng::SpritePtr before = avatar->sprite;
    w.Run(0.5);
    EXPECT_EQ(avatar->sprite, before);
    // The backdrop, the flicker's time and the steps before the roulette, then one tick of it
    // (its rounds alone take seconds).
    double waited = 1.5;
    while (!w.Panel().isRandomCoverDone && waited < 10.0) {
        w.Run(0.02);
        waited += 0.02;
    }
    eng::Comfort::SetReducedMotion(false);
    EXPECT_LT(waited, 3.6);
    const TopicSelection& s = w.Panel().selection;
    EXPECT_EQ(s.countRandomTopic, 0) << "no rounds of the roulette";
    EXPECT_EQ(s.listTopicsUnlock[s.topicPlay].require_topic, TopicSelection::kFirstMatchTopic);
    EXPECT_EQ(w.Statuses()[s.topicPlay], STATUS_TOPIC::random_on);
    w.SearchToTheEnd(/*tapStart=*/false);
}

}  // namespace
}  // namespace glim
