/*
 * Shows the VIP reward amounts from the remote config and pays them out on collect. Awake binds
 * the nodes and the button, Show refreshes the labels and opens the popup, and OnCollect credits,
 * animates and closes. Awake must have run before the others, since they use the nodes it finds.
 */
#include "store/popup_vipmember.h"

#include "competition/currency_reward.h"
#include "engine/node.h"
#include "engine/panel_animation.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "services/tracking_names.h"
#include "state/remote_config_controller.h"
#include "store/store_seam.h"

namespace glim {

namespace {
// Without a remote config the reward is a default-built record, so callers need no null check of
// their own.
RewardDailyVip Reward() {
    auto* remote = RemoteConfigController::instance;
    return remote ? remote->rewardDailyVip : RewardDailyVip{};
}
}  // namespace

void PopupVipmember::Awake() {
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    popup_ = eng::FindNamed(root, "popupVipMember");
    popup_->SetActive(false);
    textValueSoftReward_ = eng::FindNamed(root, "textValueSoftReward");
    textValueHardReward_ = eng::FindNamed(root, "textValueHardReward");
    clicks_ += eng::OnClick(eng::FindNamed(root, "btnCollect"), [this] { OnCollect(); });
    // Comes last because Init writes to the labels looked up above.
    Init();
}

// Amounts of 1000 and 5 read "+1000 cash" and "+5 gems".
void PopupVipmember::Init() {
    const RewardDailyVip reward = Reward();
    eng::SetLabel(textValueSoftReward_, "+" + std::to_string(reward.rewardSoftCurrency) + " cash");
    eng::SetLabel(textValueHardReward_, "+" + std::to_string(reward.rewardHardCurrency) + " gems");
}

void PopupVipmember::Show() {
    // The config may have changed since Awake, so the labels are written again before each
    // opening.
    Init();
    eng::ShowPanel(popup_);
}

void PopupVipmember::OnCollect() {
    // A tap that arrives while the popup is hidden must not pay anything.
    if (!popup_->activeInHierarchy()) return;
    // One local copy serves both the credits and the flights, so the two use the same amounts.
    const RewardDailyVip reward = Reward();
    CreditCurrency("SOFT", reward.rewardSoftCurrency, placement::vip_member);
    CreditCurrency("HARD", reward.rewardHardCurrency, placement::vip_member);
    store::seam::FlyCurrency(textValueSoftReward_, true, reward.rewardSoftCurrency);
    store::seam::FlyCurrency(textValueHardReward_, false, reward.rewardHardCurrency);
    store::seam::PlaySFX("claim_gem");
    eng::ClosePanel(popup_);
}

}  // namespace glim
