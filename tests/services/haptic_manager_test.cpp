/*
 * Checks when a haptic pulse reaches the device: from a direct HapticFeedback call, from a button
 * tap with the vibration preference on and then off, and with no haptics service at all. Each test
 * builds its own ServicesWorld, makes the controllers before the first call and then counts
 * recorded pulses or captured log lines.
 */
#include "services/haptic_manager.h"

#include <gtest/gtest.h>

#include "engine/button.h"
#include "platform/log.h"
#include "services/button_haptic.h"
#include "services/services_test_support.h"

namespace glim {
namespace {

TEST(HapticManager, GivesTheKeyboardTapAndButtonsVibrateOnlyWhileTheSwitchIsOn) {
    test::ServicesWorld world;
    world.MakeControllers();
    EXPECT_TRUE(HapticManager::HapticFeedback());
    ASSERT_EQ(world.haptics.pulses.size(), 1u);
    EXPECT_EQ(world.haptics.pulses[0].kind, plat::HapticKind::kKeyboardTap);

    eng::Node* button = world.engine.sceneRoot()->CreateUIChild("btnHaptic");
    button->SetSizeDelta({200.0f, 80.0f});
    button->AddComponent<ButtonHaptic>();  // before the button: it binds when it starts
    button->AddComponent<eng::Button>();
    world.engine.RunFrames(1);
    auto tap = [&] {
        world.engine.input().Tap(button->ScreenCentre());
        world.engine.RunFrames(1);
    };
    tap();
    EXPECT_EQ(world.haptics.pulses.size(), 2u);
    // Nothing but the preference changes between the two taps and the count stays at 2, so the
    // switch gates the button path; the direct call at the end ignores it.
    world.fake.preferences.SetBool(HapticManager::kVibrationKey, false);
    tap();
    EXPECT_EQ(world.haptics.pulses.size(), 2u) << "vibration switched off";
    EXPECT_TRUE(HapticManager::HapticFeedback()) << "the roulette and the grading still vibrate";
}

TEST(HapticManager, MissingHapticsAreLookedUpOnceLoggedOnceAndAnswerFalse) {
    test::ServicesWorld world;
    world.fake.services.haptics = nullptr;
    world.MakeControllers();
    plat::LogCapture log;
    EXPECT_FALSE(HapticManager::HapticFeedback());
    EXPECT_FALSE(HapticManager::HapticFeedback());
    EXPECT_EQ(log.Count("Exception during HapticFeedbackManager initialization: "), 1u);
}

}  // namespace
}  // namespace glim
