/*
 * Offers one free currency entry for a rewarded advert and credits it once the advert pays out.
 * Awake picks the entry, Show sets the source and opens the panel, OnWatch starts the advert, and
 * its two callbacks either credit and close or let the player try again. The watching_ flag is
 * held from the tap until the advert ends unrewarded or the popup is next shown, so a second tap
 * can't start another advert.
 */
#include "store/popup_free_cash.h"

#include "competition/currency_reward.h"
#include "engine/node.h"
#include "engine/panel_animation.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "state/remote_config_controller.h"
#include "store/store_context.h"
#include "store/store_seam.h"

namespace glim {

PopupFreeCash* PopupFreeCash::instance = nullptr;

// The slot is released here as well as in OnDestroy; the comparison keeps a popup that never took
// it from clearing another's.
PopupFreeCash::~PopupFreeCash() {
    if (instance == this) instance = nullptr;
}

void PopupFreeCash::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PopupFreeCash::Awake() {
    if (instance == nullptr) instance = this;
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    popup_ = eng::FindNamed(root, "popupFreeCash");
    popup_->SetActive(false);
    icon_ = eng::FindNamed(root, "transformIcon");
    btnWatch_ = eng::FindNamed(root, "btnWatch");
    btnWatchDisable_ = eng::FindNamed(root, "btnWatchDisable");
    btnClose_ = eng::FindNamed(root, "btnClose");
    subs_ += eng::OnClick(btnWatch_, [this] { OnWatch(); });
    subs_ += eng::OnClick(btnClose_, [this] { Close(); });

    // The entry is copied once, so a catalogue that arrives after Awake does not change this
    // popup. Without an entry the watch button never shows.
    if (auto* remote = RemoteConfigController::instance;
        remote && !remote->packageDetail.free_data.empty()) {
        offer_ = remote->packageDetail.free_data.front();
    }
    // A name other than CASH or GEM shows neither icon, and WatchDonePopupFreeCash credits nothing
    // for it.
    const bool cash = offer_ && offer_->name == "CASH";
    const bool gem = offer_ && offer_->name == "GEM";
    eng::FindNamed(root, "objSoftCurrency")->SetActive(cash);
    eng::FindNamed(root, "objHardCurrency")->SetActive(gem);
    eng::SetLabel(eng::FindNamed(root, "textValue"),
                  offer_ ? "+" + std::to_string(offer_->value) : std::string());
}

RewardedPlacementName PopupFreeCash::Placement() const {
    switch (actionSource) {
        case 1:
            return RewardedPlacementName::NotEnoughCashJoinEvent;
        case 2:
            return RewardedPlacementName::NotEnoughCashPlayEvent;
        // Covers 0 and any unknown source, whereas GetActionName answers "null" for an unknown
        // one.
        default:
            return RewardedPlacementName::NotEnoughCashBuyItem;
    }
}

std::string PopupFreeCash::GetActionName() const {
    switch (actionSource) {
        case 0:
            return store::InEventMode() ? "not_enough_cash_buy_item_event"
                                        : "not_enough_cash_buy_item_normal";
        case 1:
            return "not_enough_cash_join_event";
        case 2:
            return "not_enough_cash_play_event";
        default:
            return "null";
    }
}

void PopupFreeCash::Show(int source) {
    SetActionSource(source);
    watching_ = false;
    eng::ShowPanel(popup_);
    // WatchDonePopupFreeCash hides the close button, so each opening has to bring it back.
    btnClose_->SetActive(true);
    SetButtonWatchAd();
}

void PopupFreeCash::SetButtonWatchAd() {
    const bool available = offer_.has_value() && store::seam::RewardedVideoAvailable();
    if (available && !watching_) store::seam::LogAdRewardPrompt(Placement());
    // While an advert runs both buttons are hidden; otherwise exactly one shows.
    btnWatch_->SetActive(available && !watching_);
    btnWatchDisable_->SetActive(!available && !watching_);
    // Greyed until an advert is ready; the one-shot notice ends with the popup.
    if (!available && popup_->activeSelf()) {
        rewardLoaded_ = store::seam::OnRewardLoaded([this] {
            if (popup_->activeSelf()) SetButtonWatchAd();
        });
    }
}

void PopupFreeCash::OnWatch() {
    if (watching_) return;
    watching_ = true;
    btnWatch_->SetActive(false);
    store::seam::PlaySFX("sfx_tap");
    // The advert can end after the popup is destroyed. The weak pointer has expired by then, so
    // the callbacks return before touching a member.
    std::weak_ptr<char> alive = alive_;
    store::seam::ShowRewardedAd(
        RewardedState::Popup_Free_Cash, Placement(),
        [this, alive] {
            if (!alive.expired()) WatchDonePopupFreeCash();
        },
        [this, alive](RewardedAdResult result) {
            // A rewarded result is left to the other callback, and watching_ stays set until the
            // next Show.
            if (alive.expired() || result == RewardedAdResult::Rewarded) return;
            // Closed early or never shown: the player may try again.
            watching_ = false;
            if (popup_->activeSelf()) SetButtonWatchAd();
        });
}

void PopupFreeCash::WatchDonePopupFreeCash() {
    btnClose_->SetActive(false);
    store::seam::PlaySFX("claim_gem");
    if (offer_ && (offer_->name == "CASH" || offer_->name == "GEM")) {
        const bool soft = offer_->name == "CASH";
        CreditCurrency(soft ? "SOFT" : "HARD", offer_->value, GetActionName());
        store::seam::FlyCurrency(icon_, soft, offer_->value);
    }
    node()->After(kCloseDelay, [this] { Close(); });
}

void PopupFreeCash::Close() {
    rewardLoaded_.Disconnect();
    if (popup_->activeSelf()) eng::ClosePanel(popup_);
}

}  // namespace glim
