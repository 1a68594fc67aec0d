/*
 * Runs the loading screen: Awake binds the layout's nodes, Start fills the labels, asks for
 * consent and plays the loading clip, and StartLoad requests the main menu with its activation
 * held. The end of the clip and the consent report each just set a flag, and they may come in
 * either order. Update polls the flags every frame and is the one place that lets the main menu
 * in.
 */
#include "state/loading_controller.h"

#include "engine/animator.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/particle_effect.h"
#include "engine/random.h"
#include "engine/scene_manager.h"
#include "engine/screen_layout.h"
#include "engine/sprite_cache.h"
#include "platform/device.h"
#include "platform/log.h"
#include "services/cmp_controller.h"
#include "state/loading_text.h"
#include "state/model_loading.h"
#include "state/remote_config_controller.h"
#include "state/scene_names.h"

namespace glim {

LoadingController* LoadingController::instance = nullptr;

LoadingController::~LoadingController() {
    // Only the holder clears the slot, so a second screen going away leaves the first one's
    // pointer in place.
    if (instance == this) instance = nullptr;
}

void LoadingController::Awake() {
    if (instance == nullptr) instance = this;
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    description = eng::FindNamed(root, "description");
    ver = eng::FindNamed(root, "ver");
    loadingParticle = eng::FindNamed(root, "loadingParticle")->GetComponent<eng::ParticleEffect>();
    anim_ = eng::FindNamed(root, "loadingScreen")->GetComponent<eng::Animator>();
    barFill_ = eng::FindNamed(root, "loadingBarFill")->GetComponent<eng::Image>();
    eng::FindNamed(root, "loadingText")->AddComponent<LoadingText>();
    eng::FindNamed(root, "modelLoading")
        ->AddComponent<ModelLoading>(objects_.services(),
                                     eng::SpriteCache::Default().Get(kCountryModel));
}

void LoadingController::Start() {
    const Services& services = objects_.services();
    eng::Random& random = services.random ? *services.random : eng::Random::Default();
    eng::SetLabel(description,
                  descriptions[random.Range(0, static_cast<int>(descriptions.size()))]);
    const std::string version = services.device ? services.device->AppVersion() : std::string();
    const std::string agent = services.device ? services.device->UserAgent() : std::string();
    eng::SetLabel(ver, "Version: " + version + "_" + agent);

    // The consent exchange always reports back, at the latest after its bounded wait.
    if (CMPController* cmp = CMPController::instance) {
        // The report can come after this screen is gone, so the node's reference is tested before
        // `this` is touched.
        cmp->GatherConsent([ref = node()->Ref(), this](const std::string& error) {
            if (ref) OnConsent(error);
        });
    } else {
        plat::Log().info("No consent controller: nothing to ask before the game");
        consentDone = true;
    }

    if (anim_ != nullptr) {
        // Connected before Play so that the clip's end finds its listener; the ends of other clips
        // are ignored.
        subs_ += anim_->onClipEnd.Connect([this](const std::string& clip) {
            if (clip == kLoadingClip) AcceptChangeScreen();
        });
        anim_->Play(kLoadingClip);
        StartLoad();
    } else {
        // Without its animation the screen still loads the menu and lets it in.
        StartLoad();
        AcceptChangeScreen();
    }
}

void LoadingController::OnConsent(const std::string& error) {
    // An error still counts as settled: it is logged and the flag is set, so a failed exchange
    // cannot keep the player on this screen.
    if (!error.empty()) plat::Log().info("Consent gathered with an error: {}", error);
    consentDone = true;
}

void LoadingController::StartLoad() {
    const Services& services = objects_.services();
    if (services.scenes != nullptr) {
        asyncLoad = services.scenes->LoadSceneAsync(kSceneMainMenu);
        // Held as soon as it is requested, otherwise the menu could replace this screen before the
        // clip and consent are done. Update lifts the hold.
        asyncLoad->allowSceneActivation = false;
    }
    if (RemoteConfigController::instance != nullptr) {
        RemoteConfigController::instance->InitRemoteConfig();
    }
}

void LoadingController::AcceptChangeScreen() {
    isAnimDone = true;
}

void LoadingController::Update(float) {
    if (barFill_ != nullptr && anim_ != nullptr && anim_->IsPlaying()) {
        if (const auto* clip = anim_->controller ? anim_->controller->Clip(kLoadingClip) : nullptr;
            clip != nullptr && clip->duration > 0.0f) {
            // The bar shows the played share of the clip: 1.5 s into a 6 s clip fills a quarter.
            // The duration test above rules out a division by zero.
            barFill_->fillAmount = std::min(1.0f, anim_->clipTime() / clip->duration);
        }
    }
    // The switch happens once: after it, a late call to OnConsent or AcceptChangeScreen sets its
    // flag again but gets no further than this line.
    if (released_ || !(isATTDone && isAnimDone && consentDone)) return;
    released_ = true;
    isAnimDone = false;
    isATTDone = false;
    if (barFill_ != nullptr) barFill_->fillAmount = 1.0f;
    if (asyncLoad) asyncLoad->allowSceneActivation = true;
}

}  // namespace glim
