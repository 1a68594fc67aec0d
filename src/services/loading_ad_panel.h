#pragma once
// The short overlay, telling that an advert is loading, shown over the screen just before an
// advert. Each interface layer (the main menu's, the match screen's) owns one, made with
// Create() from screens/services/loading_ad_panel.json; the ad controller finds the one of the
// active scene. Its close button (`objCloseBtn`) appears a moment after the advert was asked
// for, so a network that never answers cannot leave the player stuck.
#include <array>

#include "engine/component.h"
#include "engine/connection.h"
#include "engine/sequence.h"
#include "state/interstitial_placement_name.h"
#include "state/services.h"

namespace eng {
class Node;
}

namespace glim {

class LoadingAdPanel : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/services/loading_ad_panel.json";
    static constexpr std::array kNodes{"loadingAdPanel", "loadingAdContent", "loadingAdBadge",
                                       "loadingAdRing",  "loadingAdText",    "objCloseBtn"};

    // Makes the overlay under `parent` (last child, so it covers its siblings), hidden.
    static LoadingAdPanel* Create(eng::Node* parent);
    // The overlay in the active scene, if its interface layer made one.
    static LoadingAdPanel* OfActiveScene(const Services& services);
    // Closes every overlay that exists (an interstitial ended).
    static void CloseAll();

    // Seconds between showing the overlay and asking for the interstitial.
    float delayTime = 2.0f;
    eng::Node* objCloseBtn = nullptr;
    InterstitialPlacementName actionSource = InterstitialPlacementName::SubmitItem;

    // Interstitials: overlay without its close button, delayTime seconds, the interstitial,
    // one more second, then the close button.
    void ShowPanel(InterstitialPlacementName placement);
    // Rewarded adverts: overlay without its close button, one second, the close button.
    void ShowPanel();
    void SetActionSource(InterstitialPlacementName placement) { actionSource = placement; }
    // Hides the overlay and puts the background music back to full volume.
    void CloseLoadingAds();
    bool IsShowing() const;

    // eng::Component
    void Awake() override;
    void OnDestroy() override;

  private:
    eng::Sequence ShowInterstitial(InterstitialPlacementName placement);
    eng::Sequence ShowRewarded();
    void Open();
    void OnCloseClicked();

    // The overlay itself (the layout's root); this component's node only holds it, so the
    // waits of ShowPanel are stopped explicitly when it closes.
    eng::Node* overlay_ = nullptr;
    eng::Connection closeClick_;
};

}  // namespace glim
