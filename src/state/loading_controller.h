#pragma once
// The loading screen: a tip, the version and the animated "Loading" text while consent is
// settled and the main menu loads in the background with its activation held. The main menu
// comes in once the animation has played, consent has reported and the platform step is done.
#include <array>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/connection.h"
#include "state/long_lived_objects.h"

namespace eng {
class AsyncLoad;
class Animator;
class Image;
class Node;
class ParticleEffect;
}  // namespace eng

namespace glim {

class LoadingController : public eng::Component {
  public:
    // The layout and the nodes the screen binds.
    static constexpr const char* kLayout = "screens/state/loading.json";
    static constexpr std::array kNodes = {"loadingScreen", "description",     "ver",
                                          "loadingText",   "loadingParticle", "loadingBarFill",
                                          "modelLoading"};
    // The model's picture for players of the country that has its own.
    static constexpr const char* kCountryModel = "builtin/ui/loading/model_ID.png";
    // The animation clip whose start begins the load and whose end allows the switch.
    static constexpr const char* kLoadingClip = "Loading";

    static LoadingController* instance;

    explicit LoadingController(LongLivedObjects& objects) : objects_(objects) {}
    ~LoadingController() override;

    std::shared_ptr<eng::AsyncLoad> asyncLoad;
    eng::Node* description = nullptr;
    eng::Node* ver = nullptr;
    eng::ParticleEffect* loadingParticle = nullptr;
    std::array<std::string, 2> descriptions = {"Tip: Win more games to unlock more items",
                                               "Tip: Win more games to unlock more items"};
    bool isAnimDone = false;
    // No platform permission step runs here, so it starts set.
    bool isATTDone = true;
    bool consentDone = false;

    // The animation has started: the main menu loads in the background, held, and the remote
    // configuration starts.
    void StartLoad();
    // The animation has ended.
    void AcceptChangeScreen();

    void Awake() override;
    void Start() override;
    void Update(float dt) override;

  private:
    void OnConsent(const std::string& error);

    LongLivedObjects& objects_;
    eng::Subscriptions subs_;
    eng::Animator* anim_ = nullptr;
    eng::Image* barFill_ = nullptr;
    bool released_ = false;
};

}  // namespace glim
