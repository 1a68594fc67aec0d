/*
 * Runs one day cell of the login calendar, from its look to its tap. Awake finds the child nodes
 * and must come first, because SetStatus uses several of them without a null check. Init stores
 * the reward, turns the button on and finishes in SetStatus, which redraws the cell and keeps the
 * status that OnClick later reads. A tap then claims at once, plays a rewarded advert first, or
 * does nothing. Both claim routes end in the onClaim_ callback with the stored reward, and nothing
 * is credited here.
 */
#include "progression/day_element.h"

#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/screen_layout.h"
#include "engine/sprite_cache.h"
#include "engine/text.h"
#include "progression/daily_calls.h"
#include "progression/daily_pictures.h"
#include "progression/progression_keys.h"
#include "progression/tool_tips.h"
#include "services/sound_controller.h"

namespace glim {

namespace {

const eng::Color kDayRed{0.84f, 0.04f, 0.04f, 1.0f};

// Gives null both for a null node and for a node without a Text, so callers test only the result.
eng::Text* TextOf(eng::Node* node) {
    return node != nullptr ? node->GetComponent<eng::Text>() : nullptr;
}

}  // namespace

void DayElement::Awake() {
    eng::Node* root = node();
    imgFrame_ = root;
    imgCurrency_ = eng::FindNamed(root, "imgCurrency");
    txtValue_ = eng::FindNamed(root, "txtValue");
    txtDay_ = eng::FindNamed(root, "txtDay");
    txtMessage_ = eng::FindNamed(root, "txtMessage");
    objClaimed_ = eng::FindNamed(root, "objClaimed");
    objAds_ = eng::FindNamed(root, "objAds");
    hand_ = eng::FindNamed(root, "hand");
    btnElement_ = eng::FindNamed(root, "btnElement");
    if (eng::Node* tip = eng::FindNamed(root, "toolTip")) toolTip_ = tip->AddComponent<ToolTips>();
    // Read before SetStatus can move the label; the last day returns to this spot when its status
    // is notClaim.
    if (txtDay_ != nullptr) dayLabelHome_ = txtDay_->anchoredPosition();
    click_ = eng::OnClick(btnElement_, [this] { OnClick(); });
}

void DayElement::SetInteractable(bool on) {
    if (btnElement_ == nullptr) return;
    if (auto* button = btnElement_->GetComponent<eng::Button>()) button->interactable = on;
}

void DayElement::Init(const RewardDailyLogin& data, DailyElementStatus status) {
    currentReward = data;
    // OnClick leaves the button off after a claim, so binding a day has to turn it on again.
    SetInteractable(true);
    if (!isLastDay && imgCurrency_ != nullptr) {
        const bool soft = data.type == progression_keys::kSoft;
        // Any type other than soft is drawn as gems, and only amounts above 20 take the big
        // picture: 20 keeps the small one at full scale, 21 gets the big one at 0.65.
        const bool bigGem = !soft && data.value > 20;
        daily_pictures::SetPicture(imgCurrency_,
                                   soft     ? daily_pictures::kCash
                                   : bigGem ? daily_pictures::kGemBig
                                            : daily_pictures::kGem,
                                   true);
        imgCurrency_->SetScale(bigGem ? 0.65f : 1.0f);
        if (auto* t = TextOf(txtValue_)) t->SetText(std::to_string(data.value));
    }
    SetStatus(status);
}

void DayElement::SetStatus(DailyElementStatus status) {
    using S = DailyElementStatus;
    currentStatus = status;
    // The free claim and the advert claim share the bright frame, the white text and the hand;
    // only objAds_ tells them apart.
    const bool claimFrame = status == S::canClaim || status == S::nextClaim;
    objClaimed_->SetActive(status == S::claimed);
    objAds_->SetActive(status == S::nextClaim);
    hand_->SetActive(claimFrame);
    namespace pictures = daily_pictures;
    daily_pictures::SetPicture(
        imgFrame_, isLastDay ? (claimFrame ? pictures::kLastDayClaim : pictures::kLastDayNormal)
                             : (claimFrame ? pictures::kDayClaim : pictures::kDayNormal));
    if (auto* day = TextOf(txtDay_)) day->color = claimFrame ? eng::Color::White() : kDayRed;
    // Logged on each call with nextClaim, so setting the same status twice logs two prompts.
    if (status == S::nextClaim)
        daily_calls::LogAdRewardPrompt(RewardedPlacementName::DailyNextReward);
    if (isLastDay) {
        // The last day shows its message in place of the amount.
        if (auto* message = TextOf(txtMessage_)) {
            message->color = claimFrame ? eng::Color::White() : eng::Color::Black();
        }
        // Every status sets the label's position outright, so a cell that changes status keeps no
        // offset from the one before.
        if (status == S::notClaim) {
            txtDay_->SetAnchoredPosition(dayLabelHome_);
        } else {
            txtDay_->SetAnchoredPosition(status == S::claimed ? eng::Vec2{-164.3f, 15.0f}
                                                              : eng::Vec2{-149.0f, 22.0f});
        }
        return;
    }
    // Reached by ordinary days only; their amount disappears once claimed.
    txtValue_->SetActive(status != S::claimed);
    if (auto* value = TextOf(txtValue_)) {
        value->color = status == S::notClaim ? eng::Color::Black() : eng::Color::White();
    }
}

void DayElement::OnClick() {
    using S = DailyElementStatus;
    if (currentStatus == S::canClaim) {
        // Off before the callback runs, so a second tap cannot claim the same day again.
        SetInteractable(false);
        if (onClaim_) onClaim_(currentReward);
        return;
    }
    // Claimed days and days not yet open ignore the tap.
    if (currentStatus != S::nextClaim) return;
    if (!daily_calls::RewardedVideoAvailable()) {
        // The button stays on here, so the player can try again once an advert is ready.
        if (toolTip_ != nullptr) toolTip_->Init();
        return;
    }
    SetInteractable(false);
    daily_calls::PlaySound(SoundController::sfx_tap);
    // The cell may be destroyed while the advert plays. The callback tests this reference before
    // it touches any member, since `this` alone would not show that the cell is gone.
    eng::NodeRef self = node()->Ref();
    daily_calls::ShowRewardedAd(RewardedState::daily_next_reward,
                                RewardedPlacementName::DailyNextReward,
                                [this, self](daily_calls::AdEnd end) {
                                    if (!self) return;
                                    if (end == daily_calls::AdEnd::Rewarded) {
                                        DoneWatchVideoNextClaim();
                                    } else {
                                        // Not earned: the day may be tried again.
                                        SetInteractable(true);
                                    }
                                });
}

void DayElement::DoneWatchVideoNextClaim() {
    if (onClaim_) onClaim_(currentReward);
}

}  // namespace glim
