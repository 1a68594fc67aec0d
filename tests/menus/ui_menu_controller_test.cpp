/*
 * Drives the home screen through HomeWorld: preferences that shape the start are stored before
 * Home(), then named buttons are tapped or the back key is sent, and the active state of named
 * objects is read. Run() between an input and a check lets game time pass. The back key tests
 * cover open popups, the exit popup, a required update and the opponent search. The layout test
 * checks the inset arithmetic and that laying out again does not add up. The settings tests follow
 * each switch from its label to the stored preference and on to the state held by the controller
 * or the engine.
 */
#include "menus/ui_menu_controller.h"

#include <gtest/gtest.h>

#include "engine/comfort.h"
#include "home_world.h"
#include "menus/panel_inset_layout.h"
#include "menus/setting_controller.h"
#include "state/popup_update_require.h"
#include "state/remote_config_controller.h"

namespace glim {
namespace {

using test::HomeWorld;

// The back key on the home screen: the exit popup on the bare screen, otherwise the open
// popup closes (once the first-match tutorial is done), and nothing while a match starts.
TEST(UIMenuController, BackKeyThroughThePopups) {
    struct Case {
        const char* name;
        bool tutorialDone;
        const char* open;  // a popup opened by its button first, or nullptr
        // openStaysUp is compared only when a popup was opened first, so its value in the two bare
        // home rows has no effect.
        bool openStaysUp, exitPopup;
    };
    const Case cases[] = {
        {"bare home", false, nullptr, false, true},
        {"bare home, tutorial done", true, nullptr, false, true},
        {"settings, tutorial done", true, "settingsButton", false, false},
        {"settings before the tutorial is done", false, "settingsButton", true, false},
        {"offline popup", true, "eventModeButton", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh world, so neither an open popup nor the tutorial flag carries over
        // into the next one.
        HomeWorld w;
        w.fake.preferences.SetBool("IS_TUT_DONE", c.tutorialDone);
        w.Home();
        const char* popup = nullptr;
        if (c.open != nullptr) {
            w.Tap(c.open);
            w.Run(0.5);
            // Any opener other than settingsButton is taken to lead to offlinePopup, so a row with
            // a third button needs this choice extended. The std::string makes the comparison go
            // by text and not by pointer.
            popup = std::string(c.open) == "settingsButton" ? "settingPanel" : "offlinePopup";
            // Without this check a popup that never opened would pass the later "closed"
            // expectation for nothing.
            ASSERT_TRUE(w.Active(popup));
        }
        w.Back();
        w.Run(0.5);
        if (popup != nullptr) {
            EXPECT_EQ(w.Active(popup), c.openStaysUp);
        }
        // In the row before the tutorial is done, the panel stays and no exit popup appears, so
        // the key has no visible effect at all.
        EXPECT_EQ(w.Active("popupExitGame"), c.exitPopup);
    }
}

// Takes the same popup through its three ways out in one world: the back key, No and Yes. Each
// round reopens it with the key, so the test also shows that closing it leaves the key working.
TEST(UIMenuController, ExitPopupStaysOrQuits) {
    HomeWorld w;
    w.fake.preferences.SetBool("IS_TUT_DONE", true);
    w.Home();
    w.Back();
    w.Run(0.5);
    ASSERT_TRUE(w.Active("popupExitGame"));
    // The key again closes it instead of stacking another.
    w.Back();
    w.Run(0.5);
    EXPECT_FALSE(w.Active("popupExitGame"));
    w.Back();
    w.Run(0.5);
    w.Tap("exitNoButton");
    w.Run(0.5);
    EXPECT_FALSE(w.Active("popupExitGame"));
    EXPECT_FALSE(w.engine.quitRequested());
    w.Back();
    w.Run(0.5);
    w.Tap("exitYesButton");
    // No Run() comes between the tap and this check, so the quit request must already be there
    // when Tap() returns.
    EXPECT_TRUE(w.engine.quitRequested());
}

TEST(UIMenuController, NoExitPopupWhileAMatchStartsOrARequiredUpdateShows) {
    HomeWorld w;
    w.fake.preferences.SetBool("IS_TUT_DONE", true);
    w.fake.preferences.SetInt("FIRST_TIME_PLAYGAME", 1);
    // The boot objects are made before Home() because the next statement writes through
    // RemoteConfigController::instance, and the version data has to be in place before the home
    // screen starts.
    w.objects->CreateBootObjects();
    RemoteConfigController::instance->versionControl =
        R"({"lastestVersion":"9.0","minVersion":"8.0"})";
    w.Home();
    ASSERT_TRUE(w.Active("popupUpdateRequire"));
    EXPECT_FALSE(w.Active("updateCloseButton"));
    w.Back();
    w.Run(0.5);
    // A required update cannot be dismissed, not even with the key.
    EXPECT_TRUE(w.Active("popupUpdateRequire"));
    EXPECT_FALSE(w.Active("popupExitGame"));
}

TEST(UIMenuController, NoExitPopupDuringTheOpponentSearch) {
    HomeWorld w;
    w.Home();
    w.Tap("startBtn");
    // Read straight after the tap, with no time run: the menu state has to change at once, so that
    // a back key in the same moment already finds None.
    EXPECT_EQ(UIMenuController::instance->stateMenu, UIMenuController::STATE_MENU::None);
    w.Back();
    w.Run(0.5);
    EXPECT_FALSE(w.Active("popupExitGame"));
    EXPECT_TRUE(w.Active("findCompetitorPanel"));
}

TEST(PanelInsetLayout, InsetsAndRepeatedLayouts) {
    struct Case {
        float notch, banner;
        bool insetTop;
        int offset;
        eng::Vec2 insets;
    };
    // The offset is taken off the banner inset, which stops at zero: 110 - 30 gives 80, while 110
    // - 200 gives 0. With insetTop false the notch is dropped and the banner is still kept free.
    const Case cases[] = {
        {44, 110, true, 0, {44, 110}}, {44, 110, false, 0, {0, 110}}, {0, 110, true, 30, {0, 80}},
        {0, 110, true, 110, {0, 0}},   {0, 110, true, 200, {0, 0}},   {0, 0, true, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        const eng::Vec2 got = PanelInsetLayout::Insets(c.notch, c.banner, c.insetTop, c.offset);
        EXPECT_EQ(got.x, c.insets.x);
        EXPECT_EQ(got.y, c.insets.y);
    }
    // Laid out again and again (VIP bought, lost), the panel keeps one inset, not a sum.
    HomeWorld w;
    w.Home();
    eng::Node* home = w.Find("homeUI");
    // Home() has already laid the panel out once, so this height is the reference. A layout that
    // shrank the current rectangle instead of starting from the full one would lose another 110
    // with each call below.
    const eng::Vec2 size = home->RectSize();
    UIMenuController::instance->ApplySafeArea();
    UIMenuController::instance->ApplySafeArea();
    EXPECT_FLOAT_EQ(home->RectSize().y, size.y);
    // The default device's banner (dpi 320: 100 + 10 units) is kept free at the bottom.
    EXPECT_FLOAT_EQ(home->RectSize().y, 1334.0f - 110.0f);
    // With FULL_VERSION stored, the banner inset goes away and the height must grow back from 1224
    // to 1334, so a layout has to be able to undo an earlier one.
    w.fake.preferences.SetBool("FULL_VERSION", true);
    UIMenuController::instance->ApplySafeArea();
    EXPECT_FLOAT_EQ(home->RectSize().y, 1334.0f);
}

TEST(SettingController, SwitchesStoredAndShown) {
    HomeWorld w;
    w.Home();
    w.Tap("settingsButton");
    w.Run(0.5);
    // Nothing is stored yet, so this pins the default of all three switches to ON.
    for (const char* knob : {"musicSwitcher", "soundSwitcher", "vibrationSwitcher"}) {
        EXPECT_EQ(w.Text(knob), "ON") << knob;
    }
    struct Step {
        const char* knob;
        const char* key;
        int stored;
        const char* label;
    };
    // Music is tapped twice, which covers the way back to ON, while sound and vibration are left
    // off. The three controller checks after the loop rely on that end state.
    for (const Step& s :
         {Step{"musicSwitcher", "MUSIC", 0, "OFF"}, Step{"soundSwitcher", "SOUND", 0, "OFF"},
          Step{"vibrationSwitcher", "VIBRATION", 0, "OFF"},
          Step{"musicSwitcher", "MUSIC", 1, "ON"}}) {
        SCOPED_TRACE(s.knob);
        w.Tap(s.knob);
        w.Run(0.35);
        // The default of -1 matches neither 0 nor 1, so a key that was never written fails for
        // either expected value.
        EXPECT_EQ(w.fake.preferences.GetInt(s.key, -1), s.stored);
        EXPECT_EQ(w.Text(s.knob), s.label);
    }
    EXPECT_TRUE(SettingController::instance->isMusicOn);
    EXPECT_FALSE(SettingController::instance->isSoundOn);
    EXPECT_FALSE(SettingController::instance->isVibrationOn);
    // Without the consent-options button the frame is the short one.
    EXPECT_FLOAT_EQ(w.Find("popupRect")->RectSize().y, SettingController::kHeightWithoutPrivacy);
    w.Tap("settingCloseButton");
    w.Run(0.3);
    EXPECT_FALSE(w.Active("settingPanel"));
}

TEST(SettingController, StoredSwitchesReadOnTheNextVisit) {
    HomeWorld w;
    // SOUND stays unwritten, so the labels below also show that a missing key reads ON beside two
    // stored ones that read OFF.
    w.fake.preferences.SetBool("MUSIC", false);
    w.fake.preferences.SetBool("VIBRATION", false);
    w.Home();
    w.Tap("settingsButton");
    w.Run(0.5);
    EXPECT_EQ(w.Text("musicSwitcher"), "OFF");
    EXPECT_EQ(w.Text("soundSwitcher"), "ON");
    EXPECT_EQ(w.Text("vibrationSwitcher"), "OFF");
}

TEST(SettingController, ComfortSwitchesStoredAndHandedToTheEngine) {
    HomeWorld w;
    w.Home();
    w.Tap("settingsButton");
    w.Run(0.5);
    struct Step {
        const char* knob;
        const char* key;
        int stored;
        const char* label;
        bool larger, still;  // what the engine holds afterwards
    };
    // The rows build on each other, and each one states both engine values. After the second both
    // are on; the third turns larger text off, and reduced motion must stay as it was.
    for (const Step& s :
         {Step{"largerTextSwitcher", "LARGER_TEXT", 1, "ON", true, false},
          Step{"reducedMotionSwitcher", "REDUCED_MOTION", 1, "ON", true, true},
          Step{"largerTextSwitcher", "LARGER_TEXT", 0, "OFF", false, true},
          Step{"reducedMotionSwitcher", "REDUCED_MOTION", 0, "OFF", false, false}}) {
        SCOPED_TRACE(s.knob);
        // The label before the tap is the opposite of what the tap stores: a row that stores 1 has
        // to start from OFF.
        EXPECT_EQ(w.Text(s.knob), s.stored ? "OFF" : "ON") << "before the tap";
        w.Tap(s.knob);
        w.Run(0.35);
        EXPECT_EQ(w.fake.preferences.GetInt(s.key, -1), s.stored);
        EXPECT_EQ(w.Text(s.knob), s.label);
        EXPECT_EQ(eng::Comfort::largerText(), s.larger);
        EXPECT_EQ(eng::Comfort::reducedMotion(), s.still);
    }
    // The next start hands the stored switches to the engine before any screen shows.
    w.fake.preferences.SetBool("REDUCED_MOTION", true);
    // The loop left LARGER_TEXT stored as 0, so only reduced motion may come back on.
    SettingController::ApplyComfort(&w.fake.preferences);
    EXPECT_TRUE(eng::Comfort::reducedMotion());
    EXPECT_FALSE(eng::Comfort::largerText());
    // Null preferences switch both settings off. Comfort is read through static calls and outlives
    // this HomeWorld, so this also keeps reduced motion from reaching later tests.
    SettingController::ApplyComfort(nullptr);
    EXPECT_FALSE(eng::Comfort::reducedMotion());
}

}  // namespace
}  // namespace glim
