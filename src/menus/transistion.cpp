/*
 * Covers the screen while a match loads and uncovers it afterwards. StartLoad fills in the names,
 * avatars and topic, switches the cover on and triggers the covering clip; when that clip ends,
 * Load asks the main menu to load the match scene. LoadDone triggers the uncovering clip and has
 * the settings read again. Without an animator the same path runs at once, with the cover simply
 * switched on and off. The first instance survives scene changes and is the one kept in the static
 * pointer.
 */
#include "menus/transistion.h"

#include "engine/animator.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/particle_effect.h"
#include "engine/screen_layout.h"
#include "menus/home_sound.h"
#include "menus/main_menu_controller.h"
#include "menus/setting_controller.h"
#include "services/haptic_manager.h"
#include "state/game_manager.h"

namespace glim {

Transistion* Transistion::instance = nullptr;

namespace {

void ShowPicture(eng::Node* node, const Picture& picture) {
    if (node == nullptr) return;
    if (auto* image = node->GetComponent<eng::Image>()) image->sprite = picture;
}

}  // namespace

Transistion::~Transistion() {
    if (instance == this) instance = nullptr;
}

void Transistion::Awake() {
    // A second overlay goes away at once: the first one stays for the whole run.
    if (instance != nullptr && instance != this) {
        // Returning here leaves `cover_` null and `instance` on the first overlay, so the
        // duplicate's Start does nothing, IsCovering answers false and its destructor leaves the
        // pointer alone.
        node()->Destroy();
        return;
    }
    instance = this;
    node()->DontDestroyOnLoad();
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    anim = eng::FindNamed(root, "Transistion")->GetComponent<eng::Animator>();
    cover_ = eng::FindNamed(root, "transitionCover");
    cover_->SetActive(false);
    styleText = eng::FindNamed(root, "styleText");
    opponentText = eng::FindNamed(root, "opponentText");
    playerText = eng::FindNamed(root, "playerText");
    opponentImage = eng::FindNamed(root, "opponentImage");
    playerAvatar = eng::FindNamed(root, "playerAvatar");
    bannerBackground = eng::FindNamed(root, "bannerBackground");
    particle = eng::FindNamed(root, "transitionParticle")->GetComponent<eng::ParticleEffect>();
    if (anim != nullptr) {
        // The match load hangs on this clip name: if the clip ended under another one, nothing
        // here would ask for the load.
        subs_ += anim->onClipEnd.Connect([this](const std::string& clip) {
            if (clip == "In") {
                PlayHaptic();
                Load();
            }
        });
    }
    ApplySafeArea();
}

void Transistion::Start() {
    if (GameManager* gm = GameManager::instance; gm && instance == this) {
        ShowPicture(playerAvatar, gm->playerAvatar);
        subs_ += gm->onPlayerAvatarChanged.Connect(
            [this](const Picture& picture) { ShowPicture(playerAvatar, picture); });
    }
}

void Transistion::StartLoad() {
    GameManager* gm = GameManager::instance;
    if (gm != nullptr) {
        ShowPicture(opponentImage, gm->competitorAvatar);
        ShowPicture(playerAvatar, gm->playerAvatar);
        eng::SetLabel(opponentText, gm->competitorName);
        eng::SetLabel(playerText, gm->playerName);
    }
    // `styleName` must be set before StartLoad, since the label is filled from it only here.
    eng::SetLabel(styleText, styleName);
    PlaySfx(SoundController::close_loading);
    cover_->SetActive(true);
    // The burst runs on its own timer from this call, not on a clip event, so it comes even
    // without an animator.
    node()->After(kParticleAt, [this] { PlayParticle(); });
    if (anim != nullptr) {
        anim->SetTrigger("In");
    } else {
        Load();
    }
}

void Transistion::Load() {
    if (MainMenuController::instance) MainMenuController::instance->LoadScene();
}

void Transistion::LoadDone() {
    PlaySfx(SoundController::open_loading);
    if (anim != nullptr) {
        anim->SetTrigger("Out");
    } else {
        cover_->SetActive(false);
    }
    if (SettingController::instance) SettingController::instance->GetSettingValue();
}

void Transistion::PlayParticle() {
    if (particle) particle->Play();
}

void Transistion::PlayHaptic() {
    HapticManager::HapticFeedback();
}

void Transistion::ApplySafeArea() {
    if (!bannerBackground->IsUI()) return;
    const float banner = GameManager::GetBannerAdsHeight();
    bannerBackground->SetActive(banner > 0.0f);
    // The strip is placed 100 below the banner's height: a banner of 150 gives y = 50.
    bannerBackground->SetAnchoredPosition(
        {bannerBackground->anchoredPosition().x, banner - 100.0f});
}

bool Transistion::IsCovering() const {
    return cover_ != nullptr && cover_->activeInHierarchy();
}

}  // namespace glim
