#pragma once
// The simulated SDKs built from the settings, with their panels: what the app wires in place
// of real ad, consent, store and subscription services.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "platform/clock.h"
#include "platform/settings.h"
#include "sdk/sim_ad_network.h"
#include "sdk/sim_ad_quality.h"
#include "sdk/sim_consent.h"
#include "sdk/sim_store.h"
#include "sdk/sim_subscription_service.h"

namespace sdk {

class SimSdks {
  public:
    // Reads "ads", "consent", "store" and "package_id" from the settings; the store keeps its
    // folder in <data_dir>/simstore, the consent answer in <data_dir>/simconsent.
    SimSdks(const plat::Settings& settings, const std::filesystem::path& data_dir,
            const plat::Clock& clock);
    // Takes its panels down first when the engine is still alive.
    ~SimSdks();
    SimSdks(const SimSdks&) = delete;
    SimSdks& operator=(const SimSdks&) = delete;

    // Puts the advert, consent and store panels under `root` (the persistent root, so they
    // survive scene loads); from then on the panels drive the SDKs every frame. They are
    // drawn from content/screens/sdk/*.json, or built in when from_layouts is false.
    void AttachPanels(eng::Node* root, bool from_layouts = true);

    // The key the game's receipt validator trusts: "store/public_key" from the settings, or,
    // when that is empty (development), the key this simulated store publishes.
    const std::string& StorePublicKey() const { return store_public_key_; }

    SimAdNetwork ads;
    SimAdQuality adQuality;  // reports kept in <data_dir>/simadquality
    SimConsent consent;
    SimStore store;
    SimSubscriptionService subscriptions;

  private:
    std::string store_public_key_;
    std::vector<eng::NodeRef> panels_;
};

}  // namespace sdk
