#pragma once
// The settings popup: music, sound and vibration switches stored in Preferences, the privacy
// policy link, the consent-options button and the (hidden) restore button. The sound
// controller and the result animations play only what the switches allow. Two comfort
// switches, larger text and reduced motion, are stored the same way and handed to the engine.
#include <array>

#include "engine/component.h"
#include "engine/connection.h"
#include "menus/menu_keys.h"
#include "services/haptic_manager.h"
#include "services/sound_controller.h"
#include "state/services.h"

namespace eng {
class Node;
}
namespace plat {
class Preferences;
}

namespace glim {

class SettingController : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/menus/settings.json";
    static constexpr std::array kNodes = {
        "settingPanel",       "popupRect",      "musicSwitcher",      "soundSwitcher",
        "vibrationSwitcher",  "CMPButton",      "policyButton",       "restorePurchaseButon",
        "settingCloseButton", "feedbackButton", "largerTextSwitcher", "reducedMotionSwitcher"};
    static constexpr const char* vibrationKey = HapticManager::kVibrationKey;
    static constexpr const char* soundKey = SoundController::kSoundKey;
    static constexpr const char* musicKey = SoundController::kMusicKey;
    static constexpr const char* largerTextKey = menu_keys::kLargerText;
    static constexpr const char* reducedMotionKey = menu_keys::kReducedMotion;
    // Where the knob rests for "ON" and "OFF", and how long it slides.
    static constexpr float kKnobX = 62.2f;
    static constexpr float kKnobSeconds = 0.3f;
    // The frame's height with and without the consent-options button; the two comfort rows
    // make it taller by theirs.
    static constexpr float kComfortRowsHeight = 220.0f;
    static constexpr float kHeightWithPrivacy = 730.0f + kComfortRowsHeight;
    static constexpr float kHeightWithoutPrivacy = 630.0f + kComfortRowsHeight;

    static SettingController* instance;

    explicit SettingController(const Services& services) : services_(services) {}
    ~SettingController() override;

    bool isVibrationOn = true;
    bool isSoundOn = true;
    bool isMusicOn = true;
    bool isLargerTextOn = false;
    bool isReducedMotionOn = false;
    eng::Node* largerTextSwitcher = nullptr;
    eng::Node* reducedMotionSwitcher = nullptr;
    eng::Node* soundSwitcher = nullptr;
    eng::Node* vibrationSwitcher = nullptr;
    eng::Node* musicSwitcher = nullptr;
    eng::Node* restorePurchaseButon = nullptr;
    eng::Node* CMPButton = nullptr;
    eng::Node* policyButton = nullptr;
    eng::Node* settingPanel = nullptr;
    eng::Node* popupRect = nullptr;

    // Reads the three switches (on when absent) and the comfort ones (off when absent) and
    // moves the knobs to them.
    void GetSettingValue();
    // Hands the stored comfort switches to the engine; done at start-up, before any screen.
    static void ApplyComfort(const plat::Preferences* prefs);

    void VibrationOnClick();
    void SoundOnClick();
    void MusicOnClick();
    void LargerTextOnClick();
    void ReducedMotionOnClick();
    void OpenPanel();
    void ClosePanel();
    void OpenPrivacyPolicy();
    void SwitchOn(eng::Node* switcher);
    void SwitchOff(eng::Node* switcher);

    void Awake() override;
    void Start() override;

  private:
    void Slide(eng::Node* knob, bool on);
    // Flips, stores and shows a switch; `tell` passes it on to the sound controller.
    void Toggle(bool& value, const char* key, eng::Node* switcher,
                void (SoundController::*tell)(bool));

    Services services_;
    eng::Subscriptions subs_;
};

}  // namespace glim
