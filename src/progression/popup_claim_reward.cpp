/*
 * Offers a day's login reward and claims it plain or doubled. Init fills and opens the popup;
 * OnClaim and OnWatchVideoX2Claim both ask DailyLoginController to store the claim before anything
 * is celebrated. A plain claim goes straight to ClaimDone, while a doubled one first counts up in
 * FixedUpdate. If storing fails, the buttons come back and the popup stays open.
 */
#include "progression/popup_claim_reward.h"

#include <cmath>
#include <string>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_animation.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "engine/sprite_cache.h"
#include "engine/text.h"
#include "platform/log.h"
#include "progression/daily_calls.h"
#include "progression/daily_login_controller.h"
#include "progression/daily_pictures.h"
#include "progression/progression_keys.h"
#include "services/sound_controller.h"
#include "services/tracking_names.h"

namespace glim {

void PopupClaimReward::Awake() {
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    popup_ = eng::FindNamed(root, "popupCongration");
    content_ = eng::FindNamed(root, "claimContent");
    imageReward_ = eng::FindNamed(root, "imageReward");
    txtValue_ = eng::FindNamed(root, "txtValue");
    btnClaim_ = eng::FindNamed(root, "btnClaim");
    btnX2Claim_ = eng::FindNamed(root, "btnX2Claim");
    btnX2Disable_ = eng::FindNamed(root, "btnX2Disable");
    popup_->SetActive(false);
    // The coins fly above the popup, which closes as they leave.
    flight_.Setup(root, "login");
    clicks_ += eng::OnClick(btnClaim_, [this] { OnClaim(); });
    clicks_ += eng::OnClick(btnX2Claim_, [this] { OnWatchVideoX2Claim(); });
}

bool PopupClaimReward::IsOpen() const {
    return popup_ != nullptr && popup_->activeSelf();
}

// Locks both claim buttons together, so one kind of claim cannot start while the other is under
// way.
void PopupClaimReward::SetButtons(bool on) {
    for (eng::Node* n : {btnClaim_, btnX2Claim_}) {
        if (auto* button = n->GetComponent<eng::Button>()) button->interactable = on;
    }
}

void PopupClaimReward::ShowValue(int value) {
    eng::SetLabel(txtValue_, "+" + std::to_string(value));
}

void PopupClaimReward::Init(const RewardDailyLogin& reward) {
    currentDailyReward = reward;
    // Stops any count-up still running, which would otherwise finish with the earlier reward's
    // total.
    isIncrease = false;
    SetButtons(true);
    daily_pictures::SetPicture(imageReward_, reward.type == progression_keys::kSoft
                                                 ? daily_pictures::kCash
                                                 : daily_pictures::kGemBig);
    ShowValue(reward.value);
    // Asked once per opening: the doubling button or its disabled twin stays for as long as the
    // popup shows this reward.
    const bool advert = daily_calls::RewardedVideoAvailable();
    if (advert) daily_calls::LogAdRewardPrompt(RewardedPlacementName::X2DailyReward);
    btnX2Claim_->SetActive(advert);
    btnX2Disable_->SetActive(!advert);
    eng::ShowPanel(popup_, content_);
}

void PopupClaimReward::OnClaim() {
    SetButtons(false);
    auto* login = DailyLoginController::instance;
    if (login == nullptr || !login->Claim(false)) {
        plat::Log().warn("Daily login: the claim could not be stored, the popup stays open");
        SetButtons(true);
        return;
    }
    ClaimDone(currentDailyReward.value);
}

void PopupClaimReward::OnWatchVideoX2Claim() {
    SetButtons(false);
    daily_calls::PlaySound(SoundController::sfx_tap);
    eng::NodeRef self = node()->Ref();
    daily_calls::ShowRewardedAd(
        RewardedState::daily_reward_x2, RewardedPlacementName::X2DailyReward,
        [this, self](daily_calls::AdEnd end) {
            if (!self) return;
            // Looked up again here, since the controller may have changed while the advert ran.
            // The test below stops at its first failure, so Claim(true) runs only for an earned
            // advert with a controller present.
            auto* login = DailyLoginController::instance;
            // Not earned: the popup is offered again and a plain claim pays the plain reward.
            if (end != daily_calls::AdEnd::Rewarded || login == nullptr || !login->Claim(true)) {
                SetButtons(true);
                return;
            }
            // Stored doubled now; the count-up only shows it.
            currentReward = static_cast<float>(currentDailyReward.value);
            // A reward of 50 counts from 50 up to 100.
            newReward = 2.0f * currentReward;
            isIncrease = true;
        });
}

void PopupClaimReward::FixedUpdate(float dt) {
    if (!isIncrease) return;
    // Grows by a share of itself each step: doubles in about a second.
    currentReward += dt * currentReward / 1.5f;
    // The last step usually overshoots, so the exact target replaces it. A reward of zero could
    // never grow, and it ends here on the first step.
    if (currentReward >= newReward || currentReward <= 0.0f) {
        currentReward = newReward;
        // Cleared before ClaimDone, so the next step cannot finish the same claim again.
        isIncrease = false;
        ShowValue(static_cast<int>(newReward));
        ClaimDone(static_cast<int>(newReward));
        return;
    }
    ShowValue(static_cast<int>(std::floor(currentReward)));
}

// Expects a claim that is already stored. The flight takes its start from the reward picture
// before the popup is hidden, and onClaimed_ comes last, so its receiver finds the popup closed.
void PopupClaimReward::ClaimDone(int value) {
    flight_.Fly(imageReward_, currentDailyReward.type, value, placement::daily_login);
    popup_->SetActive(false);
    daily_calls::PlaySound(SoundController::claim_gem);
    if (onClaimed_) onClaimed_();
}

}  // namespace glim
