/*
 * Asks the player to confirm a new topic and carries out the choice. Init fills the popup for one
 * topic and decides which of the two buttons shows. The advert path ends in FindCompetitorPanel,
 * the VIP path in the premium popup of MainMenuController. Both close this popup first.
 */
#include "competition/popup_change_topic.h"

#include "competition/find_competitor_panel.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "menus/button_back.h"
#include "menus/main_menu_controller.h"
#include "menus/ui_menu_controller.h"
#include "services/ad_controller.h"
#include "services/log_tracking_event.h"
#include "state/game_manager.h"

namespace glim {

PopupChangeTopic* PopupChangeTopic::instance = nullptr;

PopupChangeTopic::~PopupChangeTopic() {
    if (instance == this) instance = nullptr;
}

eng::Node* PopupChangeTopic::Part(const char* name) const {
    return eng::FindNamed(node(), name);
}

void PopupChangeTopic::Awake() {
    // The first popup to wake holds the slot, and the destructor clears it only for that one.
    if (instance == nullptr) instance = this;
    eng::AdoptLayout(node(), kLayout, kNodes);
    popup = Part("popupConfirmChangeTopic");
    popup->SetActive(false);
    subs_ += eng::OnClick(Part("changeTopicWatchButton"), [this] { OnClickWatchnow(); });
    subs_ += eng::OnClick(Part("changeTopicUpgradeButton"), [this] { OnClickUpgrade(); });
    subs_ += eng::OnClick(Part("changeTopicCloseButton"), [this] { Close(); });
    popup->AddComponent<ButtonBack>(services_, Part("changeTopicCloseButton"));
}

// Needs Awake to have adopted the layout. It only fills the content; making the popup visible is
// left to the caller.
void PopupChangeTopic::Init(Picture picture, const std::string& nameTopic, bool isTopicVip) {
    if (auto* image = Part("changeTopicCover")->GetComponent<eng::Image>()) {
        image->sprite = std::move(picture);
    }
    if (isTopicVip) {
        // The VIP topic is recorded as soon as the popup is filled, before the upgrade button is
        // pressed.
        if (GameManager::instance) GameManager::instance->currentTopic = nameTopic;
        eng::SetLabel(Part("changeTopicText"), kUpgradeText + nameTopic);
    } else {
        if (LogTrackingEvent* log = LogTrackingEvent::instance) {
            log->LogAdRewardPrompt(RewardedPlacementName::ChangeTopic);
        }
        eng::SetLabel(Part("changeTopicText"), kWatchText + nameTopic);
    }
    Part("changeTopicUpgradeButton")->SetActive(isTopicVip);
    Part("changeTopicWatchButton")->SetActive(!isTopicVip);
}

void PopupChangeTopic::OnClickWatchnow() {
    // Closing comes first, so with no AdController the tap simply dismisses the popup.
    Close();
    AdController* ads = AdController::instance;
    if (ads == nullptr) return;
    // The callbacks capture nothing and look the panel up when they run, as it may be gone once
    // the advert ends.
    ads->ShowRewardedAd(
        RewardedState::Change_Topic, RewardedPlacementName::ChangeTopic,
        [] {
            if (FindCompetitorPanel::instance)
                FindCompetitorPanel::instance->ChangeTopicPlayDone(false);
        },
        [](RewardedAdResult) {
            // However the advert ended, the tiles show whether another one is ready.
            if (FindCompetitorPanel::instance) FindCompetitorPanel::instance->RelockTiles();
        });
}

void PopupChangeTopic::OnClickUpgrade() {
    Close();
    if (MainMenuController::instance)
        MainMenuController::instance->ShowPopupPremium(kClickChangeTopic);
}

// Without a menu controller the node is just hidden.
void PopupChangeTopic::Close() {
    if (UIMenuController::instance) {
        UIMenuController::instance->ClosePanel(popup);
    } else {
        popup->SetActive(false);
    }
}

}  // namespace glim
