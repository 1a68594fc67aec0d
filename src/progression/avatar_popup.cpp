/*
 * Runs the avatar picker, from working out what is unlocked to applying and saving the choice.
 * Init derives avatarElements from the wins and the saved advert unlock, and the list's cells draw
 * themselves from that vector and `selected`, so a change to either needs a Refresh. Taps arrive
 * at SelectAvatar, which reaches Choose directly for an unlocked avatar or through a rewarded
 * advert for the one on offer. Awake must come before Show, since it finds the nodes and sets up
 * the list.
 */
#include "progression/avatar_popup.h"

#include <algorithm>

#include "engine/layout.h"
#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "engine/scroll_list.h"
#include "engine/tween.h"
#include "menus/button_back.h"
#include "platform/preferences.h"
#include "progression/avatar_element.h"
#include "progression/daily_calls.h"
#include "progression/progression_keys.h"
#include "services/sound_controller.h"
#include "state/game_manager.h"

namespace glim {

AvatarPopup* AvatarPopup::instance = nullptr;

namespace {
constexpr float kPopSeconds = 0.4f;
}  // namespace

AvatarPopup::~AvatarPopup() {
    // Only the registered popup clears the pointer, so destroying a second one leaves the first
    // reachable.
    if (instance == this) instance = nullptr;
}

void AvatarPopup::Awake() {
    if (instance == nullptr) instance = this;
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    popup_ = eng::FindNamed(root, "avatarPopup");
    content_ = eng::FindNamed(root, "avatarContent");
    avatarGroup = eng::FindNamed(root, "avatarGroup");
    description = eng::FindNamed(root, "description");
    list_ = avatarGroup->GetComponent<eng::ScrollList>();
    if (list_ == nullptr) list_ = avatarGroup->AddComponent<eng::ScrollList>();
    list_->cellFactory = [] { return eng::LoadLayout(AvatarElement::kLayout); };
    // The list may fill the same cell more than once, so the component is added only when absent,
    // while the picture, status and frame are set each time.
    list_->fillCell = [this](eng::Node* cell, int index) {
        GameManager* gm = GameManager::instance;
        if (gm == nullptr || index < 0 || index >= static_cast<int>(avatarElements.size())) return;
        auto* element = cell->GetComponent<AvatarElement>();
        if (element == nullptr) element = cell->AddComponent<AvatarElement>();
        element->Init(gm->sampleAvatars[static_cast<size_t>(index)], index,
                      avatarElements[static_cast<size_t>(index)]);
        element->SetSelected(index == selected);
    };
    eng::Node* close = eng::FindNamed(root, "btnCloseAvatar");
    subs_ += eng::OnClick(close, [this] { ClosePanel(); });
    popup_->AddComponent<ButtonBack>(services_, close);
    popup_->SetActive(false);
}

int AvatarPopup::Count() const {
    GameManager* gm = GameManager::instance;
    if (gm == nullptr) return 0;
    // An avatar needs both a level threshold and a picture, so the shorter list decides: 10
    // thresholds with 8 pictures give 8.
    return static_cast<int>(std::min(gm->levelUnlock.size(), gm->sampleAvatars.size()));
}

bool AvatarPopup::IsOpen() const {
    return popup_->activeSelf();
}

void AvatarPopup::Show() {
    popup_->SetActive(true);
    Init();
    // Comes after Init, which fills the vector that supplies this count.
    list_->SetCount(static_cast<int>(avatarElements.size()));
    list_->JumpTo(0, 0.0f);
    daily_calls::PlaySound(SoundController::open_popup);
    // A closing tween may still be running, and its last step would hide the popup that was just
    // reopened.
    content_->KillTweens();
    content_->SetScale(0.0f);
    content_->RunTween(eng::tween::ScaleTo(1.0f, kPopSeconds).WithEase(eng::Ease::OutBack));
}

// Recomputes everything from the saved values, both on opening and after an advert unlock. Without
// a game manager or preferences it returns early and the earlier statuses stay.
void AvatarPopup::Init() {
    GameManager* gm = GameManager::instance;
    plat::Preferences* prefs = services_.preferences;
    if (gm == nullptr || prefs == nullptr) return;
    const AvatarUnlocks unlocks =
        AvatarUnlocks::Compute(gm->levelUnlock, static_cast<int>(gm->sampleAvatars.size()),
                               prefs->GetInt(GameManager::WIN_COUNT, 0),
                               prefs->GetInt(progression_keys::kSaveAvatarUnlock, 0));
    avatarElements = unlocks.statuses;
    description->SetActive(unlocks.nextLevel.has_value());
    if (unlocks.nextLevel)
        eng::SetLabel(description, kNextUnlock + std::to_string(*unlocks.nextLevel));
    // The avatar offered by advert is a prompt for the advert.
    if (std::find(avatarElements.begin(), avatarElements.end(), AvatarStatus::nextUnlock) !=
        avatarElements.end()) {
        daily_calls::LogAdRewardPrompt(RewardedPlacementName::UnlockAvatar);
    }
    const int stored = prefs->GetInt(GameManager::avatarIDKey, 0);
    const int count = static_cast<int>(avatarElements.size());
    const int id = AvatarUnlocks::SelectedIndex(stored, count);
    // Cleared first, so no cell is framed when the stored avatar is not unlocked. Otherwise Choose
    // sets it again, which also reapplies the picture and saves the id.
    selected = -1;
    // The stored avatar is framed when the player may have it; a locked one is never offered
    // as an advert just by opening the popup.
    if (count > 0 && avatarElements[static_cast<size_t>(id)] == AvatarStatus::unlock) Choose(id);
    // Choose refreshes the list itself, but it does not run for a locked avatar or an empty list;
    // this call covers those cases.
    list_->Refresh();
}

// Removes only the frame; the saved id and the player's current picture stay as they are.
void AvatarPopup::ClearSelectedAvatar() {
    selected = -1;
    list_->Refresh();
}

void AvatarPopup::SelectAvatar(int id) {
    if (id < 0 || id >= static_cast<int>(avatarElements.size())) return;
    switch (avatarElements[static_cast<size_t>(id)]) {
        case AvatarStatus::unlock:
            daily_calls::PlaySound(SoundController::sfx_tap);
            Choose(id);
            break;
        case AvatarStatus::nextUnlock: {
            // Tested before advertPending_ is set, so a tap that finds no advert ready shows the
            // bubble and leaves later taps free to try again.
            if (!daily_calls::RewardedVideoAvailable()) {
                if (eng::Node* cell = list_->CellAt(id)) {
                    if (auto* element = cell->GetComponent<AvatarElement>()) element->ShowToolTip();
                }
                break;
            }
            // One press starts one advert.
            if (advertPending_) break;
            advertPending_ = true;
            daily_calls::PlaySound(SoundController::sfx_tap);
            // The advert can end after the popup is gone. The callback tests this reference before
            // it touches any member through `this`.
            eng::NodeRef self = node()->Ref();
            daily_calls::ShowRewardedAd(RewardedState::unlock_next_avatar,
                                        RewardedPlacementName::UnlockAvatar,
                                        [this, self, id](daily_calls::AdEnd end) {
                                            if (!self) return;
                                            // Cleared for every ending, not just a rewarded one,
                                            // or an abandoned advert would block all later
                                            // attempts.
                                            advertPending_ = false;
                                            if (end == daily_calls::AdEnd::Rewarded) {
                                                DoneWatchVideoUnlockAvatar(id);
                                            }
                                        });
            break;
        }
        case AvatarStatus::lockavatar:
            break;
    }
}

// Keeps the highest id unlocked by advert: with 5 stored, a reward for 3 leaves 5, so an earlier
// unlock is not lost.
void AvatarPopup::DoneWatchVideoUnlockAvatar(int id) {
    plat::Preferences* prefs = services_.preferences;
    if (prefs == nullptr || id < 0 || id >= static_cast<int>(avatarElements.size())) return;
    // Stored first: the unlock stays whatever happens to the popup.
    prefs->SetInt(progression_keys::kSaveAvatarUnlock,
                  std::max(id, prefs->GetInt(progression_keys::kSaveAvatarUnlock, 0)));
    avatarElements[static_cast<size_t>(id)] = AvatarStatus::unlock;
    // Choose saves the id before Init reads it back, so Init frames the new avatar. In the other
    // order Init would first reapply the old one. Init also recomputes which avatar is offered
    // next.
    Choose(id);
    Init();
}

// Does not look at the status, so callers must pass an unlocked, non-negative id; only the upper
// bound is tested here. It changes the picture in the running game, saves the id for the next
// opening and moves the frame.
void AvatarPopup::Choose(int id) {
    GameManager* gm = GameManager::instance;
    if (gm == nullptr || id >= static_cast<int>(gm->sampleAvatars.size())) return;
    gm->playerAvatarChange(gm->sampleAvatars[static_cast<size_t>(id)]);
    if (services_.preferences) services_.preferences->SetInt(GameManager::avatarIDKey, id);
    selected = id;
    list_->Refresh();
}

void AvatarPopup::ClosePanel() {
    if (!IsOpen()) return;
    daily_calls::CheckShowInterstitial("Settings", InterstitialPlacementName::AvatarClose);
    daily_calls::PlaySound(SoundController::close_popup);
    // The popup is hidden only once the shrink has finished, so IsOpen stays true for those 0.4
    // seconds.
    eng::Node* popup = popup_;
    // Stops an opening tween that is still running, which would otherwise scale the same node up
    // while this one shrinks it.
    content_->KillTweens();
    content_->RunTween(eng::tween::Chain(eng::tween::ScaleTo(0.0f, kPopSeconds),
                                         eng::tween::Call([popup] { popup->SetActive(false); })));
}

}  // namespace glim
