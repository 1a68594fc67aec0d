/*
 * Runs the profile panel: it shows the player's figures, name, avatar and VIP state, and takes in
 * a new name. Awake builds everything hidden and registers Show as the home screen's hook; Show
 * opens the panel and fills it through Refresh. A name edit goes from EditName to the field's
 * end-edit event and on to ChangePlayerName, which stores the name or opens the notice. The static
 * instance and the hook belong to the first controller that wakes, and the destructor releases
 * them.
 */
#include "progression/player_info_controller.h"

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/input_field.h"
#include "engine/node.h"
#include "engine/panel_animation.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "match/match_keys.h"
#include "menus/button_back.h"
#include "menus/home_hooks.h"
#include "menus/main_menu_controller.h"
#include "menus/ui_menu_controller.h"
#include "platform/preferences.h"
#include "progression/avatar_popup.h"
#include "progression/daily_calls.h"
#include "progression/road_map_calls.h"
#include "state/game_manager.h"
#include "state/keys.h"

namespace glim {

PlayerInfoController* PlayerInfoController::instance = nullptr;

namespace {

// SubscriptionOpenAction.ClickProfile.
constexpr int kClickProfile = 6;

// Cuts whitespace from both ends and keeps it inside the name. For two spaces, "Ann" and one
// space, first is 2 and the last kept index is 4, so 4 - 2 + 1 = 3 characters remain. Text of
// nothing but whitespace gives an empty string, which the caller refuses.
std::string Trimmed(const std::string& text) {
    constexpr const char* kSpace = " \t\n\r\f\v";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

PlayerInfoController::~PlayerInfoController() {
    // A controller that never became the instance must leave the hook alone, as it belongs to
    // another one. The owner has to clear it, because the hook captures `this`.
    if (instance != this) return;
    instance = nullptr;
    HomeHooks::Get().showProfile = nullptr;
}

void PlayerInfoController::Awake() {
    if (instance == nullptr) instance = this;
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    panel_ = eng::FindNamed(root, "playerInfoPanel");
    avatar_ = eng::FindNamed(root, "profileAvatar");
    btnUpgrade = eng::FindNamed(root, "btnUpgrade");
    objVIP = eng::FindNamed(root, "objVIP");
    winsText = eng::FindNamed(root, "winsText");
    totalText = eng::FindNamed(root, "totalText");
    highestText = eng::FindNamed(root, "highestText");
    invalidNamePopup = eng::FindNamed(root, "invalidNamePopup");
    eng::Node* field = eng::FindNamed(root, "nameInputField");
    nameInputField = field->GetComponent<eng::InputField>();
    // Creates the input field when the layout's node carries none, so the lines below can use it
    // unchecked.
    if (nameInputField == nullptr) nameInputField = field->AddComponent<eng::InputField>();
    // The name is edited from its pencil button; the field starts closed to taps.
    nameInputField->characterLimit = kNameLimit;
    nameInputField->interactable = false;
    subs_ += nameInputField->onEndEdit.Connect(
        [this](const std::string& text) { ChangePlayerName(text); });
    subs_ += eng::OnClick(eng::FindNamed(root, "btnEditName"), [this] { EditName(); });
    auto openAvatars = [this] {
        if (avatarPopup) avatarPopup->Show();
    };
    subs_ += eng::OnClick(avatar_, openAvatars);
    subs_ += eng::OnClick(eng::FindNamed(root, "btnChangeAvatar"), openAvatars);
    subs_ += eng::OnClick(btnUpgrade, [] { road_map_calls::ShowPopupPremium(kClickProfile); });
    eng::Node* close = eng::FindNamed(root, "btnCloseProfile");
    subs_ += eng::OnClick(close, [this] { ClosePanel(); });
    eng::Node* ok = eng::FindNamed(root, "btnInvalidOk");
    subs_ += eng::OnClick(ok, [this] { CloseInvalidName(); });
    // Kept in a member because ChangePlayerName and CloseInvalidName switch it off and on around
    // the notice.
    buttonBack = panel_->AddComponent<ButtonBack>(services_, close);
    invalidNamePopup->AddComponent<ButtonBack>(services_, ok);
    invalidNamePopup->SetActive(false);
    panel_->SetActive(false);

    // The avatar popup opens over the profile.
    eng::Node* holder = root->CreateUIChild("avatarScreen");
    holder->SetAnchors({0, 0}, {1, 1});
    holder->SetSizeDelta({0, 0});
    avatarPopup = holder->AddComponent<AvatarPopup>(services_);
    if (instance == this) HomeHooks::Get().showProfile = [this] { Show(); };
}

bool PlayerInfoController::IsOpen() const {
    return panel_->activeSelf();
}

void PlayerInfoController::Show() {
    UIMenuController::OpenPopup(panel_);
    Refresh();
    if (GameManager* gm = GameManager::instance) {
        // A new avatar appears in the open panel without another Refresh. The connection sits in a
        // single member, so each Show overwrites the previous one instead of adding to subs_.
        avatarChanged_ = gm->onPlayerAvatarChanged.Connect([this](const Picture& picture) {
            if (auto* image = avatar_->GetComponent<eng::Image>()) image->sprite = picture;
        });
    }
}

// Without preferences nothing is redrawn, not even the name. Without a game manager the counters
// and the VIP state are still updated, while name and avatar stay as they were.
void PlayerInfoController::Refresh() {
    plat::Preferences* prefs = services_.preferences;
    GameManager* gm = GameManager::instance;
    if (prefs == nullptr) return;
    eng::SetLabel(winsText, std::to_string(prefs->GetInt(GameManager::WIN_COUNT, 0)));
    eng::SetLabel(totalText, std::to_string(prefs->GetInt(match_keys::kNumberMatchPlayed, 0)));
    eng::SetLabel(highestText, std::to_string(prefs->GetInt(match_keys::kHighestScore, 0)));
    if (gm != nullptr) {
        nameInputField->SetText(gm->playerName);
        if (auto* image = avatar_->GetComponent<eng::Image>()) image->sprite = gm->playerAvatar;
    }
    const bool vip = prefs->GetBool(pref::kFullVersion, false);
    eng::SetLabel(eng::FindNamed(btnUpgrade, "btnUpgradeLabel"), vip ? "Upgraded" : "Upgrade");
    // A player who already has the full version sees the offer's button but cannot press it.
    eng::ButtonOf(btnUpgrade)->interactable = !vip;
    objVIP->SetActive(vip);
}

void PlayerInfoController::EditName() {
    // Opens the field for one edit; ChangePlayerName closes it again when the edit ends.
    nameInputField->interactable = true;
    if (auto* engine = eng::Engine::Current()) engine->input().Focus(nameInputField);
}

void PlayerInfoController::ChangePlayerName(const std::string& text) {
    GameManager* gm = GameManager::instance;
    // Comes before the manager check, so the field closes however the edit turns out.
    nameInputField->interactable = false;
    if (gm == nullptr) return;
    const std::string name = Trimmed(text);
    if (!name.empty()) {
        // Set before the menu refresh and before the field is rewritten below, which reads the
        // name back from the manager.
        gm->playerName = name;
        if (services_.preferences) services_.preferences->SetString(pref::kPlayerName, name);
        if (MainMenuController* menu = MainMenuController::instance) menu->RefreshPlayerName();
    } else {
        // The notice takes the back key until it is closed.
        buttonBack->SetEnabled(false);
        UIMenuController::OpenPopup(invalidNamePopup);
    }
    // Shows the name that is really in force: the trimmed one after a change, the old one after a
    // refusal.
    nameInputField->SetText(gm->playerName);
}

void PlayerInfoController::CloseInvalidName() {
    UIMenuController::ClosePopup(invalidNamePopup);
    // Undoes the switch-off in ChangePlayerName; without it the panel's back handling would stay
    // disabled after the notice.
    buttonBack->SetEnabled(true);
}

void PlayerInfoController::ClosePanel() {
    // A repeated close stops here, so it cannot ask for a second interstitial.
    if (!IsOpen()) return;
    UIMenuController::ClosePopup(panel_);
    daily_calls::CheckShowInterstitial("Settings", InterstitialPlacementName::ProfileClose);
    if (objWeb != nullptr) {
        objWeb->Destroy();
        // Cleared so that the next close does not destroy the same node twice.
        objWeb = nullptr;
    }
}

}  // namespace glim
