#include "sdk/sim_sdks.h"

#include "engine/node.h"
#include "platform/log.h"
#include "sdk/ad_panel.h"
#include "sdk/consent_panel.h"
#include "sdk/store_panel.h"

namespace sdk {

SimSdks::SimSdks(const plat::Settings& settings, const std::filesystem::path& data_dir,
                 const plat::Clock& clock)
    : ads(SimAdConfig::FromJson(settings.Get("ads/sim"))),
      consent(SimConsentConfig::FromJson(settings.Get("consent")),
              data_dir / "simconsent" / "consent.json"),
      store(SimStoreConfig::FromJson(settings.Get("store/sim")), data_dir / "simstore",
            settings.GetString("package_id"), clock),
      subscriptions(&store) {
    store_public_key_ = settings.GetString("store/public_key");
    if (store_public_key_.empty()) {
        store_public_key_ = store.PublicKeyBase64();
        plat::Log().info("Store: no public key in the settings; trusting the local simulated store");
    }
}

void SimSdks::AttachPanels(eng::Node* root) {
    root->CreateUIChild("sdkAdvert")->AddComponent<AdPanel>(ads);
    root->CreateUIChild("sdkConsent")->AddComponent<ConsentPanel>(consent);
    root->CreateUIChild("sdkStore")->AddComponent<StorePanel>(store);
}

}  // namespace sdk
