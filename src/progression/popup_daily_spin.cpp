/*
 * Runs a prize wheel popup on top of DailySpin, which holds the rules and the wheel's angle. Open
 * refreshes that state, Init hides the controls and fills the sectors, and ShowDailyWheel fades
 * the popup in before revealing either the spin button or the advert offer. StartWheel only begins
 * a turn; Update then moves the wheel frame by frame until DailySpin reports a stop and the prize
 * panel appears with the advert offer. A watched advert leads through Get1MoreSpin back to the
 * spin button, so the cycle can repeat without reopening.
 */
#include "progression/popup_daily_spin.h"

#include <utility>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/particle_effect.h"
#include "engine/screen_layout.h"
#include "engine/sprite_cache.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "menus/button_back.h"
#include "menus/home_hooks.h"
#include "platform/log.h"
#include "progression/daily_calls.h"
#include "progression/daily_pictures.h"
#include "progression/progression_keys.h"
#include "services/sound_controller.h"
#include "services/tracking_names.h"
#include "state/remote_config_controller.h"

namespace glim {

PopupDailySpin* PopupDailySpin::instance = nullptr;

namespace {

// The jackpot's amount stands out on its golden sector.
const eng::Color kJackpotInk{0.68f, 0.08f, 0.34f, 1.0f};

}  // namespace

PopupDailySpin::PopupDailySpin(const Services& services) : services_(services), spin_(services) {}

void PopupDailySpin::Awake() {
    // The first popup alive keeps the slot. A later one leaves the slot and the home hook alone,
    // both here and in OnDestroy.
    if (instance == nullptr) instance = this;
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    popup_ = eng::FindNamed(root, "popupDailySpin");
    title_ = eng::FindNamed(root, "title");
    guide_ = eng::FindNamed(root, "guide");
    wheelFrame_ = eng::FindNamed(root, "wheelFrame");
    wheel_ = eng::FindNamed(root, "wheel");
    spinBtn_ = eng::FindNamed(root, "spinBtn");
    spinAdsBtn_ = eng::FindNamed(root, "spinAdsBtn");
    spinAdsBtnDisable_ = eng::FindNamed(root, "spinAdsBtnDisable");
    closeBtn_ = eng::FindNamed(root, "closeBtn");
    comebackText_ = eng::FindNamed(root, "ComebackText");
    congratulationPanel_ = eng::FindNamed(root, "congratulationPanel");
    rewardImage_ = eng::FindNamed(root, "rewardImage");
    value_ = eng::FindNamed(root, "value");
    particle1_ = eng::FindNamed(root, "particle1");
    particle2_ = eng::FindNamed(root, "particle2");
    for (size_t i = 0; i < sectors_.size(); ++i) {
        sectors_[i] = eng::FindNamed(root, "sector" + std::to_string(i));
    }
    // Resting places are read once, before a tween moves the texts. Entry and exit are both
    // computed from them, so repeated opening cannot make the texts drift.
    titleHome_ = title_->anchoredPosition();
    guideHome_ = guide_->anchoredPosition();
    popup_->SetActive(false);
    popup_->AddComponent<ButtonBack>(services_, closeBtn_);
    // The hook holds a bare `this`, which is why OnDestroy has to clear it.
    if (instance == this) HomeHooks::Get().showDailySpin = [this] { Open(); };
    clicks_ += eng::OnClick(spinBtn_, [this] { StartWheel(); });
    clicks_ += eng::OnClick(closeBtn_, [this] { PopupClose(); });
    clicks_ += eng::OnClick(spinAdsBtn_, [this] {
        // One press starts one advert.
        if (advertPending_) return;
        advertPending_ = true;
        SetInteractable(spinAdsBtn_, false);
        spin_.AdvertSpinStarted();
        // The advert can end after this screen is gone. The callback tests the node reference
        // before it touches a member, since the captured `this` would dangle by then.
        eng::NodeRef self = node()->Ref();
        daily_calls::ShowRewardedAd(RewardedState::More_Spin, RewardedPlacementName::Spin,
                                    [this, self](daily_calls::AdEnd end) {
                                        if (!self) return;
                                        advertPending_ = false;
                                        if (end == daily_calls::AdEnd::Rewarded) {
                                            Get1MoreSpin();
                                        } else {
                                            // Without a reward the offer stays on screen, so the
                                            // button is made pressable again. After a reward it is
                                            // hidden instead, and SpinAdsShow re-enables it the
                                            // next time it is offered.
                                            SetInteractable(spinAdsBtn_, true);
                                        }
                                    });
    });
}

void PopupDailySpin::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    HomeHooks::Get().showDailySpin = nullptr;
}

bool PopupDailySpin::IsOpen() const {
    // Stays true through the closing animation, because PopupClose deactivates the popup only at
    // the end of its last tween.
    return popup_ != nullptr && popup_->activeSelf();
}

void PopupDailySpin::SetInteractable(eng::Node* n, bool on) {
    if (auto* button = n->GetComponent<eng::Button>()) button->interactable = on;
}

// Activates the node before scaling it from nothing to full size; OutBack overshoots slightly
// before it settles at 1.
void PopupDailySpin::Grow(eng::Node* n, float seconds) {
    n->SetActive(true);
    n->SetScale(0.0f);
    n->RunTween(eng::tween::ScaleTo(1.0f, seconds).WithEase(eng::Ease::OutBack));
}

// With `hide` false the node ends at scale 0 but still active, so whoever shows it again must
// restore the scale.
void PopupDailySpin::Shrink(eng::Node* n, float seconds, bool hide) {
    n->RunTween(eng::tween::ScaleTo(0.0f, seconds).OnDone([n, hide] {
        if (hide) n->SetActive(false);
    }));
}

void PopupDailySpin::Open() {
    popup_->SetActive(true);
    // Comes before the other two steps because Init reads the sector data and start angle, and
    // ShowDailyWheel later branches on isSpin.
    spin_.Open();
    Init();
    ShowDailyWheel();
}

void PopupDailySpin::Init() {
    // Starts each opening from the same blank state, whatever the last visit left visible. The
    // reveal steps switch back on just what they need.
    for (eng::Node* n : {spinAdsBtn_, spinAdsBtnDisable_, spinBtn_, closeBtn_, wheelFrame_, title_,
                         guide_, congratulationPanel_, comebackText_}) {
        n->SetActive(false);
    }
    const auto& data = spin_.data;
    // Sector i: child 0 the currency picture, child 1 the amount.
    for (size_t i = 0; i < sectors_.size(); ++i) {
        eng::Node* sector = sectors_[i];
        // A sector with no data entry, or without both children, keeps what it already shows.
        if (i >= data.size() || sector->ChildCount() < 2) continue;
        daily_pictures::SetPicture(sector->Child(0), daily_pictures::Currency(data[i].reward_type));
        eng::SetLabel(sector->Child(1), std::to_string(data[i].value));
    }
    auto* remote = RemoteConfigController::instance;
    // Without a remote config the jackpot look is on; with one, a value other than 0 turns it on.
    const bool jackpot = remote == nullptr || remote->isJackpot != 0;
    if (eng::Node* decoration = eng::FindNamed(sectors_[0], "jackpot"))
        decoration->SetActive(jackpot);
    if (sectors_[0]->ChildCount() > 1) {
        if (auto* amount = sectors_[0]->Child(1)->GetComponent<eng::Text>()) {
            // Written in both cases, so a jackpot switched off between two openings does not leave
            // the old colour behind.
            amount->color = jackpot ? kJackpotInk : eng::Color::White();
        }
    }
    wheel_->SetRotation(spin_.startAngle);
}

void PopupDailySpin::ShowDailyWheel() {
    daily_calls::PlaySound(SoundController::open_popup);
    popup_->SetAlpha(0.0f);
    // The controls appear only in the Call after the 0.5 s fade, so nothing that Init hid can be
    // pressed before then.
    popup_->RunTween(eng::tween::Chain(
        eng::tween::FadeTo(1.0f, 0.5f), eng::tween::Call([this] {
            for (eng::Node* p : {particle1_, particle2_}) {
                if (auto* effect = p->GetComponent<eng::ParticleEffect>()) effect->Play();
            }
            for (auto [text, home] :
                 {std::pair{title_, titleHome_}, std::pair{guide_, guideHome_}}) {
                text->SetActive(true);
                // Texts enter from the left: with a home x of 100 the slide starts at -200 and
                // ends at 100.
                text->SetAnchoredPosition({home.x - 300.0f, home.y});
                text->SetAlpha(0.0f);
                text->RunTween(eng::tween::Parallel(eng::tween::AnchorMoveTo(home, 0.5f),
                                                    eng::tween::FadeTo(1.0f, 0.5f)));
            }
            Grow(closeBtn_, 0.5f);
            Grow(wheelFrame_, 0.5f);
            // A set isSpin means the free spin is not on offer, so the advert choice takes the
            // spin button's place.
            if (spin_.isSpin) {
                SpinAdsShow();
            } else {
                Grow(spinBtn_, 0.5f);
            }
        })));
    daily_calls::LogEvent(ev::spin_open);
}

void PopupDailySpin::StartWheel() {
    // If DailySpin refuses the start, the buttons and the badge stay as they are.
    if (!spin_.StartWheel()) return;
    // Closing is blocked while the wheel turns; ShowCongratulationPanel allows it again.
    SetInteractable(closeBtn_, false);
    Shrink(spinBtn_, 0.3f, true);
    daily_calls::SetSpinBadge(false);
}

void PopupDailySpin::Update(float dt) {
    if (!spin_.isStarted) return;
    bool stopped = false;
    const int ticks = spin_.Turn(dt, stopped);
    // One sound per frame at most: three ticks passed in a single slow frame still play it once.
    if (ticks > 0) daily_calls::PlaySound(SoundController::spin);
    // Applied before the stop is handled, so the wheel already rests at its final angle when the
    // panel appears.
    wheel_->SetRotation(spin_.angle);
    if (stopped) ShowCongratulationPanel();
}

void PopupDailySpin::ShowCongratulationPanel() {
    const DailySpinRewardData* prize = spin_.Prize();
    if (prize == nullptr) return;
    // The prize was credited when it was drawn; the panel shows the sector the wheel stopped on.
    congratulationPanel_->SetActive(true);
    daily_calls::PlaySound(SoundController::confetti);
    eng::SetLabel(value_, "+" + std::to_string(prize->value));
    daily_pictures::SetPicture(rewardImage_, daily_pictures::Currency(prize->reward_type), true);
    SetInteractable(closeBtn_, true);
    SpinAdsShow();
}

// Offers one of two buttons: the live one if an advert is ready, otherwise the disabled one with
// the comeback text. Both start at scale 0 because only the chosen one is grown.
void PopupDailySpin::SpinAdsShow() {
    spinAdsBtn_->SetScale(0.0f);
    spinAdsBtnDisable_->SetScale(0.0f);
    const bool advert = daily_calls::RewardedVideoAvailable();
    spinAdsBtn_->SetActive(advert);
    spinAdsBtnDisable_->SetActive(!advert);
    comebackText_->SetActive(!advert);
    // PopupClose shrinks this text to 0 and Grow is not used for it, so its scale is reset here.
    comebackText_->SetScale(1.0f);
    if (advert) {
        daily_calls::LogAdRewardPrompt(RewardedPlacementName::Spin);
        SetInteractable(spinAdsBtn_, true);
    }
    Grow(advert ? spinAdsBtn_ : spinAdsBtnDisable_, 0.5f);
}

// Puts the popup back to the state before a spin: badge on, prize panel and advert button away,
// spin button growing in. The wheel keeps the angle it stopped at.
void PopupDailySpin::Get1MoreSpin() {
    spin_.Get1MoreSpin();
    daily_calls::SetSpinBadge(true);
    congratulationPanel_->SetActive(false);
    spinAdsBtn_->SetActive(false);
    Grow(spinBtn_, 0.5f);
}

void PopupDailySpin::PopupClose() {
    daily_calls::CheckShowInterstitial("DailySpin_Back", InterstitialPlacementName::SpinClose);
    daily_calls::PlaySound(SoundController::close_popup);
    for (auto [text, home] : {std::pair{title_, titleHome_}, std::pair{guide_, guideHome_}}) {
        // Texts leave to the right, 300 past home; the next opening places them on the left again.
        text->RunTween(
            eng::tween::Parallel(eng::tween::AnchorMoveTo({home.x + 300.0f, home.y}, 0.5f),
                                 eng::tween::FadeTo(0.0f, 0.5f)));
    }
    Shrink(wheelFrame_, 0.5f, false);
    Shrink(comebackText_, 0.5f, false);
    // These two vanish at once rather than shrinking, so neither a new spin nor a second close can
    // be pressed during the exit.
    spinBtn_->SetActive(false);
    closeBtn_->SetActive(false);
    for (eng::Node* p : {particle1_, particle2_}) {
        if (auto* effect = p->GetComponent<eng::ParticleEffect>()) effect->Stop();
    }
    Shrink(spinAdsBtn_, 0.5f, true);
    Shrink(spinAdsBtnDisable_, 0.5f, true);
    congratulationPanel_->SetActive(false);
    // The delay lets the 0.5 s slides and shrinks finish before the popup fades, so it is
    // deactivated about 1 s after the press.
    popup_->RunTween(eng::tween::Chain(eng::tween::Delay(0.5f), eng::tween::FadeTo(0.0f, 0.5f),
                                       eng::tween::Call([this] {
                                           popup_->SetActive(false);
                                           popup_->SetAlpha(1.0f);
                                       })));
}

}  // namespace glim
