/*
 * Runs the settings popup, whose switches are backed by stored preferences. Awake adopts the
 * layout, wires the clicks and loads the saved values into the flags and knobs; Start then fits
 * the popup's height to the privacy requirement. A tap on a switch goes through Toggle, which
 * flips the flag, stores it, informs the sound controller where that applies and slides the knob.
 * The comfort switches also pass their value to eng::Comfort, which ApplyComfort can do from the
 * preferences alone.
 */
#include "menus/setting_controller.h"

#include "engine/comfort.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "engine/sprite_cache.h"
#include "engine/tween.h"
#include "menus/button_back.h"
#include "menus/home_sound.h"
#include "menus/ui_menu_controller.h"
#include "platform/consent.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "services/change_cmp_button.h"
#include "services/cmp_controller.h"
#include "services/haptic_manager.h"
#include "state/keys.h"

namespace glim {

SettingController* SettingController::instance = nullptr;

namespace {
constexpr const char* kTrackOn = "builtin/ui/settings/track_on.png";
constexpr const char* kTrackOff = "builtin/ui/settings/track_off.png";
}  // namespace

SettingController::~SettingController() {
    // A later controller that never became the instance must not clear the pointer to the first
    // one.
    if (instance == this) instance = nullptr;
}

void SettingController::Awake() {
    if (instance == nullptr) instance = this;
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    settingPanel = eng::FindNamed(root, "settingPanel");
    settingPanel->SetActive(false);
    popupRect = eng::FindNamed(root, "popupRect");
    musicSwitcher = eng::FindNamed(root, "musicSwitcher");
    soundSwitcher = eng::FindNamed(root, "soundSwitcher");
    vibrationSwitcher = eng::FindNamed(root, "vibrationSwitcher");
    largerTextSwitcher = eng::FindNamed(root, "largerTextSwitcher");
    reducedMotionSwitcher = eng::FindNamed(root, "reducedMotionSwitcher");
    CMPButton = eng::FindNamed(root, "CMPButton");
    policyButton = eng::FindNamed(root, "policyButton");
    restorePurchaseButon = eng::FindNamed(root, "restorePurchaseButon");
    eng::Node* close = eng::FindNamed(root, "settingCloseButton");
    subs_ += eng::OnClick(musicSwitcher, [this] { MusicOnClick(); });
    subs_ += eng::OnClick(soundSwitcher, [this] { SoundOnClick(); });
    subs_ += eng::OnClick(vibrationSwitcher, [this] { VibrationOnClick(); });
    subs_ += eng::OnClick(largerTextSwitcher, [this] { LargerTextOnClick(); });
    subs_ += eng::OnClick(reducedMotionSwitcher, [this] { ReducedMotionOnClick(); });
    subs_ += eng::OnClick(policyButton, [this] { OpenPrivacyPolicy(); });
    subs_ += eng::OnClick(close, [this] { ClosePanel(); });
    subs_ += eng::OnClick(eng::FindNamed(root, "feedbackButton"), [] {
        if (UIMenuController::instance) UIMenuController::instance->ClickFeedback();
    });
    settingPanel->AddComponent<ButtonBack>(services_, close);
    // It shows itself only where the privacy options are required, and opens their form.
    CMPButton->AddComponent<ChangeCMPButton>();
    // Comes last because it moves the knobs, which have to be found first.
    GetSettingValue();
}

void SettingController::Start() {
    restorePurchaseButon->SetActive(false);
    // The consent-options button (its own component) hides itself unless they are required.
    const plat::Consent* consent =
        CMPController::instance ? CMPController::instance->consent() : nullptr;
    // A missing CMP controller or consent object counts as not required, so the popup then gets
    // kHeightWithoutPrivacy.
    const bool privacy = consent != nullptr && consent->GetPrivacyOptionsRequirementStatus() ==
                                                   plat::PrivacyOptionsRequirementStatus::Required;
    if (popupRect->IsUI()) {
        const eng::Vec2 size = popupRect->rect()->sizeDelta;
        popupRect->SetSizeDelta({size.x, privacy ? kHeightWithPrivacy : kHeightWithoutPrivacy});
    }
}

// A key never saved reads as on for vibration, music and sound, and as off for the two comfort
// switches. Without preferences the flags keep the values they already hold, and the knobs are
// still placed to match.
void SettingController::GetSettingValue() {
    if (plat::Preferences* prefs = services_.preferences) {
        isVibrationOn = prefs->GetBool(vibrationKey, true);
        isMusicOn = prefs->GetBool(musicKey, true);
        isSoundOn = prefs->GetBool(soundKey, true);
        isLargerTextOn = prefs->GetBool(largerTextKey, false);
        isReducedMotionOn = prefs->GetBool(reducedMotionKey, false);
    }
    // Goes straight to the knobs rather than through Toggle, so loading neither writes the
    // preferences back nor calls the sound controller.
    for (auto [on, switcher] :
         {std::pair{isVibrationOn, vibrationSwitcher}, std::pair{isSoundOn, soundSwitcher},
          std::pair{isMusicOn, musicSwitcher}, std::pair{isLargerTextOn, largerTextSwitcher},
          std::pair{isReducedMotionOn, reducedMotionSwitcher}}) {
        on ? SwitchOn(switcher) : SwitchOff(switcher);
    }
}

// Null preferences turn both comfort settings off, the same result as absent keys.
void SettingController::ApplyComfort(const plat::Preferences* prefs) {
    eng::Comfort::SetLargerText(prefs != nullptr && prefs->GetBool(largerTextKey, false));
    eng::Comfort::SetReducedMotion(prefs != nullptr && prefs->GetBool(reducedMotionKey, false));
}

// `value` refers to the member flag itself, so callers can read the new state once this returns.
// `tell` is null for switches the sound controller has no part in. For example, a tap while music
// is on stores false, calls SetMusicOn(false) and sends the knob to -kKnobX.
void SettingController::Toggle(bool& value, const char* key, eng::Node* switcher,
                               void (SoundController::*tell)(bool)) {
    value = !value;
    if (services_.preferences) services_.preferences->SetBool(key, value);
    // The sound controller stops or starts the tune, or silences the effects.
    if (SoundController* sound = SoundController::instance; sound && tell) (sound->*tell)(value);
    value ? SwitchOn(switcher) : SwitchOff(switcher);
    // After the switch, so turning sound off is silent and turning it on clicks.
    PlaySfx(SoundController::sfx_tap);
}

void SettingController::VibrationOnClick() {
    Toggle(isVibrationOn, vibrationKey, vibrationSwitcher, nullptr);
}

void SettingController::SoundOnClick() {
    Toggle(isSoundOn, soundKey, soundSwitcher, &SoundController::SetSoundOn);
}

void SettingController::MusicOnClick() {
    Toggle(isMusicOn, musicKey, musicSwitcher, &SoundController::SetMusicOn);
}

void SettingController::LargerTextOnClick() {
    Toggle(isLargerTextOn, largerTextKey, largerTextSwitcher, nullptr);
    // Toggle has already flipped the flag, so this passes on the new state; calling it before
    // Toggle would apply the old one.
    eng::Comfort::SetLargerText(isLargerTextOn);
}

void SettingController::ReducedMotionOnClick() {
    Toggle(isReducedMotionOn, reducedMotionKey, reducedMotionSwitcher, nullptr);
    eng::Comfort::SetReducedMotion(isReducedMotionOn);
}

void SettingController::Slide(eng::Node* knob, bool on) {
    if (!knob->IsUI()) return;
    // The track shows the state at once; the knob slides to it and then relabels.
    if (eng::Node* track = knob->parent()) {
        if (auto* image = track->GetComponent<eng::Image>()) {
            image->sprite = eng::SpriteCache::Default().Get(on ? kTrackOn : kTrackOff);
        }
    }
    // A quick second tap would otherwise leave two tweens pulling the knob opposite ways, and the
    // older one could still write its outdated label.
    knob->KillTweens();
    // The callback runs after the slide, when the knob may already be destroyed, so it holds a
    // reference it can test instead of a raw pointer.
    eng::NodeRef ref = knob->Ref();
    // The target is an absolute x, not a step from the current place, so an interrupted slide or a
    // repeated call with the same state still ends at the right spot. The knob's y is kept.
    knob->RunTween(
        eng::tween::AnchorMoveTo({on ? kKnobX : -kKnobX, knob->anchoredPosition().y}, kKnobSeconds)
            .OnDone([ref, on] {
                eng::Node* k = ref.get();
                // The label is the knob's first child; a knob without children slides but shows no
                // text.
                if (k != nullptr && k->ChildCount() > 0)
                    eng::SetLabel(k->Child(0), on ? "ON" : "OFF");
            }));
}

void SettingController::SwitchOn(eng::Node* switcher) {
    Slide(switcher, true);
}

void SettingController::SwitchOff(eng::Node* switcher) {
    Slide(switcher, false);
}

// Opening needs the menu controller and does nothing without it, whereas ClosePanel can still hide
// the panel by itself.
void SettingController::OpenPanel() {
    if (UIMenuController::instance) UIMenuController::instance->ShowPanel(settingPanel);
}

void SettingController::ClosePanel() {
    // With no menu controller the panel is hidden directly and the interstitial check is skipped.
    if (UIMenuController::instance == nullptr) {
        settingPanel->SetActive(false);
        return;
    }
    UIMenuController::instance->ClosePanel(settingPanel);
    UIMenuController::instance->CheckShowInterstitial("Settings",
                                                      InterstitialPlacementName::SettingClose);
}

void SettingController::OpenPrivacyPolicy() {
    const std::string url = services_.settings
                                ? services_.settings->GetString(setting::kPrivacyPolicyUrl)
                                : std::string();
    // The tests run left to right, so OpenUrl is reached only with a non-empty address and a
    // device. Absent settings yield an empty address and end in the same warning as a failed open.
    if (url.empty() || services_.device == nullptr || !services_.device->OpenUrl(url)) {
        plat::Log().warn("The privacy policy page could not be opened ({})", url);
    }
}

}  // namespace glim
