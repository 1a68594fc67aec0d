/*
 * Runs the gift box step after a match: the score counts into the box, and a full box can be
 * opened by watching an advert. Begin sets up progress, IncreaseScoreGift starts the count,
 * FixedUpdate advances it, and IncreaseScoreGiftDone chooses which buttons to offer. Opening pays
 * the reward in WatchAdDoneOpenGift; OnClaim afterwards only shows it flying to the bars. progress
 * is empty when there is no box to show, and advertRunning_ keeps a second advert from starting
 * meanwhile.
 */
#include "competition/popup_gift_box.h"

#include <cmath>
#include <string>

#include "competition/competition_keys.h"
#include "competition/open_score_gift.h"
#include "competition/popup_result.h"
#include "competition/score_controller.h"
#include "competition/sfx.h"
#include "engine/ease.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/particle_effect.h"
#include "engine/screen_layout.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "match/match_hooks.h"
#include "services/ad_controller.h"
#include "services/log_tracking_event.h"
#include "services/tracking_names.h"
#include "state/load_data_controller.h"
#include "state/remote_config_controller.h"

namespace glim {

PopupGiftBox* PopupGiftBox::instance = nullptr;

namespace keys = competition_keys;

namespace {
// Resting sizes of the buttons. Grow and SetButtonWatchAd share kOpenScale, so swapping the open
// button for its disabled twin keeps the size.
constexpr float kOpenScale = 0.7f;
constexpr float kIncreaseScale = 0.8f;
// A reward part: icon glow, icon, shine, then its text (the fourth child).
constexpr size_t kRewardTextChild = 3;

void SetPartText(eng::Node* part, const std::string& text) {
    // Index 3 needs at least four children; a part with fewer is left alone.
    if (part == nullptr || part->ChildCount() <= kRewardTextChild) return;
    if (auto* label = part->Child(kRewardTextChild)->GetComponent<eng::Text>())
        label->SetText(text);
}

}  // namespace

PopupGiftBox::PopupGiftBox(const Services& services) : services_(services) {
    // Claimed at construction, so the popup can be found before Awake has run.
    if (instance == nullptr) instance = this;
}

PopupGiftBox::~PopupGiftBox() {
    if (instance == this) instance = nullptr;
}

eng::Node* PopupGiftBox::Part(const char* name) const {
    return eng::FindNamed(node(), name);
}

void PopupGiftBox::Awake() {
    eng::AdoptLayout(node(), kLayout, kNodes);
    scoreText_ = Part("giftScoreText")->GetComponent<eng::Text>();
    progressImage_ = Part("giftProgress")->GetComponent<eng::Image>();
    // The opener is added by code, so its burst, button and glows are handed over here.
    opener_ = Part("giftBoxOpened")->AddComponent<OpenScoreGift>();
    opener_->particle = Part("giftBurst")->GetComponent<eng::ParticleEffect>();
    opener_->claimButton = Part("btnClaimGift");
    for (const auto& glow : Part("giftGlows")->children()) {
        // A child without a ParticleEffect adds a null entry, which ShowGetButton skips.
        opener_->glows.push_back(glow->GetComponent<eng::ParticleEffect>());
    }
    clicks_ += eng::OnClick(Part("btnIncreaseGift"), [this] { OnWatchAdIncreaseGift(); });
    clicks_ += eng::OnClick(Part("btnOpenGift"), [this] { OnWatchAdOpenGift(); });
    clicks_ += eng::OnClick(Part("btnClaimGift"), [this] { OnClaim(); });
    clicks_ += eng::OnClick(Part("btnContinueGift"), [this] { OnContinue(); });
    clicks_ += eng::OnClick(Part("btnNoThanks"), [this] {
        // Declining gives the waiting box up.
        if (progress) progress->Decline();
        OnContinue();
    });
}

// Returns false when there is no box to show. progress is then empty again, and the methods that
// check it do nothing.
bool PopupGiftBox::Begin(float playerScore) {
    const RemoteConfigController* remote = RemoteConfigController::instance;
    // Without a remote config a default GiftBox is used.
    progress.emplace(services_, remote ? remote->giftBox : GiftBox{}, playerScore);
    if (!progress->shown()) {
        progress.reset();
        return false;
    }
    // These nodes are reused, so whatever an earlier run left visible is hidden before the count
    // starts.
    for (const char* name : {"giftReadyText", "giftBoxOpened", "btnOpenGift", "btnOpenGiftDisabled",
                             "btnClaimGift", "btnContinueGift", "btnIncreaseGift",
                             "btnIncreaseGiftDisabled", "btnNoThanks", "giftCash", "giftGem"}) {
        Part(name)->SetActive(false);
    }
    Part("giftResultPart")->SetActive(true);
    Part("giftBoxImage")->SetActive(true);
    ListenForAdvert();
    Sync();
    return true;
}

void PopupGiftBox::Sync() {
    if (!progress) return;
    if (scoreText_) {
        // The fraction is cut, not rounded: 749.9 of 1000 reads "749/1000", so the text never runs
        // ahead of the score.
        scoreText_->SetText(
            std::to_string(static_cast<long long>(std::trunc(progress->currentScoreGift))) + "/" +
            std::to_string(progress->gift().scoreGift));
    }
    if (progressImage_) progressImage_->fillAmount = progress->MissingShare();
}

bool PopupGiftBox::AdvertReady() const {
    return AdController::instance && AdController::instance->RewardedVideoAvailable();
}

bool PopupGiftBox::EventMatch() const {
    return LoadDataController::instance && LoadDataController::instance->isEventMode;
}

// Subscribes anew after each loaded advert while the popup is visible, so later ones are noticed
// too. The new connection replaces the old one.
void PopupGiftBox::ListenForAdvert() {
    rewardLoaded_ = AdController::OnRewardLoaded([this] {
        RewardLoaded();
        if (node() && node()->activeInHierarchy()) ListenForAdvert();
    });
}

void PopupGiftBox::OnDisable() {
    // The handler captures this popup, so the connection is dropped once it is disabled.
    rewardLoaded_ = eng::Connection();
}

void PopupGiftBox::Grow(eng::Node* n, float scale, float seconds) {
    // Scaled to zero before it is activated, so the node does not flash at full size. OutBack runs
    // slightly past the target and settles back.
    n->SetScale(0.0f);
    n->SetActive(true);
    n->RunTween(eng::tween::ScaleTo(scale, seconds).WithEase(eng::Ease::OutBack));
}

void PopupGiftBox::IncreaseScoreGift() {
    if (!progress) return;
    PlaySfx(SoundController::increase_currency);
    progress->StartCount();
}

void PopupGiftBox::FixedUpdate(float dt) {
    if (!progress || !progress->isIncrease) return;
    const bool landed = progress->Tick(dt);
    // Drawn before the landing is handled, so the last step of the count is on screen when the
    // buttons come in.
    Sync();
    if (landed) IncreaseScoreGiftDone();
}

// Called when a count ends. If CountDone returns true the box is ready: the open button and the
// refusal appear. Otherwise the player may continue, or watch an advert to add the match's score
// again.
void PopupGiftBox::IncreaseScoreGiftDone() {
    if (!progress) return;
    if (progress->CountDone()) {
        Part("giftResultPart")->SetActive(false);
        eng::Node* ready = Part("giftReadyText");
        ready->SetAlpha(0.0f);
        ready->SetActive(true);
        ready->RunTween(eng::tween::FadeTo(1.0f, 0.3f));
        if (auto* fireworks = Part("giftFireworks")->GetComponent<eng::ParticleEffect>())
            fireworks->Play();
        PlaySfx(SoundController::open_gift_box);
        // Picks the open button that fits the advert's state and logs the prompt; Grow then brings
        // that same button in from zero.
        SetButtonWatchAd();
        eng::Node* open = Part(AdvertReady() ? "btnOpenGift" : "btnOpenGiftDisabled");
        Grow(open, kOpenScale, 0.3f);
        Part("btnContinueGift")->SetActive(false);
        // Takes twice as long as the open button, 0.6 s against 0.3 s.
        Grow(Part("btnNoThanks"), 1.0f, 0.6f);
        return;
    }
    Grow(Part("btnContinueGift"), 1.0f, 0.3f);
    // With isAddIncrease set, continuing is the only choice offered.
    if (progress->isAddIncrease) return;
    const bool advert = AdvertReady();
    if (advert && LogTrackingEvent::instance) {
        LogTrackingEvent::instance->LogAdRewardPrompt(RewardedPlacementName::IncreaseGift);
    }
    // The button offers the match's score once more.
    const float matchScore =
        ScoreController::instance ? ScoreController::instance->playerScore : 0.0f;
    const std::string plus = "+" + std::to_string(static_cast<long long>(std::trunc(matchScore)));
    // Both variants get the text, since either may be the one shown. A score of 834.6 gives
    // "+834".
    for (const char* name : {"txtIncreaseGift", "txtIncreaseGiftDisabled"}) {
        if (auto* label = Part(name)->GetComponent<eng::Text>()) label->SetText(plus);
    }
    Part(advert ? "btnIncreaseGiftDisabled" : "btnIncreaseGift")->SetActive(false);
    Grow(Part(advert ? "btnIncreaseGift" : "btnIncreaseGiftDisabled"), kIncreaseScale, 0.3f);
}

// Swaps the two open buttons without animation, also when an advert loads while the box waits.
// Does nothing unless isGift is set, so it cannot bring a button back during the opening advert.
void PopupGiftBox::SetButtonWatchAd() {
    if (!progress || !progress->isGift) return;
    const bool advert = AdvertReady();
    eng::Node* open = Part("btnOpenGift");
    eng::Node* disabled = Part("btnOpenGiftDisabled");
    if (advert) {
        if (LogTrackingEvent::instance)
            LogTrackingEvent::instance->LogAdRewardPrompt(RewardedPlacementName::OpenGift);
        open->SetActive(true);
        open->SetScale(kOpenScale);
        disabled->SetActive(false);
    } else {
        disabled->SetActive(true);
        disabled->SetScale(kOpenScale);
        open->SetActive(false);
    }
}

void PopupGiftBox::RewardLoaded() {
    if (progress && progress->isGift && !advertRunning_) SetButtonWatchAd();
}

void PopupGiftBox::OnWatchAdIncreaseGift() {
    // UseIncrease is checked last, so a tap turned down by the other conditions does not reach it.
    if (!progress || advertRunning_ || !progress->UseIncrease()) return;
    Part("btnIncreaseGift")->SetActive(false);
    Part("btnIncreaseGiftDisabled")->SetActive(false);
    AdController* ads = AdController::instance;
    if (ads == nullptr) return Skipped("AdController");
    // Set before the advert is requested; a callback that arrives during the call can then still
    // clear it.
    advertRunning_ = true;
    // The callbacks may come after the popup is gone, so they test this reference before touching
    // any member.
    eng::NodeRef self = node()->Ref();
    ads->ShowRewardedAd(
        AdController::RewardedState::Increase_Gift, RewardedPlacementName::IncreaseGift,
        [this, self] {
            if (self) WatchAdDoneIncreaseGift();
        },
        [this, self](RewardedAdResult) {
            if (self) advertRunning_ = false;
        });
}

void PopupGiftBox::WatchAdDoneIncreaseGift() {
    if (!progress) return;
    // Hidden for the new count; IncreaseScoreGiftDone decides at its end whether it returns.
    Part("btnContinueGift")->SetActive(false);
    progress->ApplyIncrease();
}

void PopupGiftBox::OnWatchAdOpenGift() {
    if (!progress || !progress->isGift || advertRunning_) return;
    Part("btnOpenGift")->SetActive(false);
    // Cleared for the length of the advert, which blocks another opening and SetButtonWatchAd. It
    // is set again if the advert cannot run or ends without a reward.
    progress->isGift = false;
    AdController* ads = AdController::instance;
    if (ads == nullptr) {
        progress->isGift = true;
        SetButtonWatchAd();
        return Skipped("AdController");
    }
    advertRunning_ = true;
    eng::NodeRef self = node()->Ref();
    ads->ShowRewardedAd(
        AdController::RewardedState::Open_Gift, RewardedPlacementName::OpenGift,
        [this, self] {
            if (self) WatchAdDoneOpenGift();
        },
        [this, self](RewardedAdResult result) {
            if (!self) return;
            advertRunning_ = false;
            // Failed or cut short: the box stays (stored as waiting) and can be opened again.
            if (result != RewardedAdResult::Rewarded && progress && !progress->claimed()) {
                progress->isGift = true;
                SetButtonWatchAd();
            }
        });
}

void PopupGiftBox::WatchAdDoneOpenGift() {
    // Paid at once: the claim button only flies it.
    if (!progress || !progress->Claim(EventMatch())) return;
    for (const char* name :
         {"giftScoreText", "giftReadyText", "btnNoThanks", "btnOpenGift", "btnOpenGiftDisabled"}) {
        Part(name)->SetActive(false);
    }
    if (PopupResult::instance) PopupResult::instance->HideParticleGlow();
    SetGift();
    // The box opens, then the claim button pops in with its glows.
    Part("giftBoxImage")->SetActive(false);
    eng::Node* opened = Part("giftBoxOpened");
    opened->SetScale(0.4f);
    opened->SetActive(true);
    PlaySfx(SoundController::open_chest_result);
    eng::NodeRef self = node()->Ref();
    // The box grows from 0.4 to full size in half a second; the burst and the claim button wait
    // for that to finish. The popup may be gone by then, hence the check on self.
    opened->RunTween(eng::tween::Chain(eng::tween::ScaleTo(1.0f, 0.5f).WithEase(eng::Ease::OutBack),
                                       eng::tween::Call([this, self] {
                                           if (!self) return;
                                           opener_->PlayParticle();
                                           opener_->ShowGetButton();
                                       })));
}

void PopupGiftBox::SetGift() {
    if (!progress) return;
    const GiftBox& gift = progress->gift();
    eng::Node* cash = Part("giftCash");
    eng::Node* gem = Part("giftGem");
    // A currency the gift does not contain is hidden; its text is set all the same.
    cash->SetActive(gift.rewardSoftCurrency > 0);
    gem->SetActive(gift.rewardHardCurrency > 0);
    SetPartText(cash, "+" + std::to_string(gift.rewardSoftCurrency) + " cash");
    SetPartText(gem, "+" + std::to_string(gift.rewardHardCurrency) + " gems");
}

void PopupGiftBox::OnClaim() {
    if (!progress || !progress->claimed()) return;
    // Hidden at once, so the reward cannot be sent flying by a second tap.
    Part("btnClaimGift")->SetActive(false);
    // The popup is passed as a parameter, not captured: parameters are copied into the coroutine's
    // frame, while captures would be lost with the temporary lambda at the first wait.
    node()->StartSequence([](PopupGiftBox* self) -> eng::Sequence {
        co_await eng::Wait(0.2);
        const GiftBox gift = self->progress->gift();
        const std::string placement =
            self->EventMatch() ? placement::event_open_gift : placement::normal_open_gift;
        if (PopupResult* result = PopupResult::instance) {
            result->SlideCurrencyBars(true);
            result->FlyReward(self->Part("giftCash"), keys::kSoft, gift.rewardSoftCurrency,
                              placement);
            result->FlyReward(self->Part("giftGem"), keys::kHard, gift.rewardHardCurrency,
                              placement);
        }
        PlaySfx(SoundController::claim_gem);
        co_await eng::Wait(1.5);
        // Looked up again, because the result popup may have gone during the 1.5 s wait.
        if (PopupResult* result = PopupResult::instance) {
            result->PlayHideResult();
            result->SlideCurrencyBars(false);
        }
    }(this));
}

// Continuing and declining both leave by hiding the result popup; without one, nothing happens.
void PopupGiftBox::OnContinue() {
    if (PopupResult* result = PopupResult::instance) result->PlayHideResult();
}

}  // namespace glim
