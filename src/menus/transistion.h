#pragma once
// The versus overlay between the home screen and the match: it covers the screen with the
// topic, both names and both avatars, lets the match scene load under it, and uncovers it when
// the match is ready. One overlay lives for the whole run.
#include <array>
#include <string>

#include "engine/component.h"
#include "engine/connection.h"
#include "state/services.h"

namespace eng {
class Animator;
class Node;
class ParticleEffect;
}  // namespace eng

namespace glim {

class Transistion : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/menus/transition.json";
    static constexpr std::array kNodes = {"Transistion",  "transitionCover",    "styleText",
                                          "opponentText", "playerText",         "opponentImage",
                                          "playerAvatar", "transitionParticle", "bannerBackground"};
    // When, into the covering animation, the sparkles burst and the pulse is felt.
    static constexpr double kParticleAt = 0.45;

    static Transistion* instance;

    explicit Transistion(const Services& services) : services_(services) {}
    ~Transistion() override;

    eng::Animator* anim = nullptr;
    eng::ParticleEffect* particle = nullptr;
    eng::Node* styleText = nullptr;
    eng::Node* opponentText = nullptr;
    eng::Node* playerText = nullptr;
    eng::Node* opponentImage = nullptr;
    eng::Node* playerAvatar = nullptr;
    std::string styleName;
    eng::Node* bannerBackground = nullptr;

    // Fills in the names and pictures and covers the screen.
    void StartLoad();
    // The screen is covered: the main menu loads the match.
    void Load();
    // The match is ready: uncover, and read the settings again.
    void LoadDone();
    void PlayParticle();
    void PlayHaptic();
    void ApplySafeArea();
    // True while the overlay covers (or is covering) the screen.
    bool IsCovering() const;

    void Awake() override;
    void Start() override;

  private:
    Services services_;
    eng::Subscriptions subs_;
    eng::Node* cover_ = nullptr;
};

}  // namespace glim
