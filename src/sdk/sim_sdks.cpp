/*
 * Builds the simulated services from one settings object, gives the interactive ones a panel node
 * each, and takes those nodes away again on destruction. The panels are handed the member
 * services, so they have to go before the members do. The public key is settled in the
 * constructor, which relies on the store having opened its folder by then.
 */
#include "sdk/sim_sdks.h"

#include "engine/node.h"
#include "platform/log.h"
#include "sdk/ad_panel.h"
#include "sdk/ad_quality_panel.h"
#include "sdk/consent_panel.h"
#include "sdk/store_panel.h"

namespace sdk {

SimSdks::SimSdks(const plat::Settings& settings, const std::filesystem::path& data_dir,
                 const plat::Clock& clock)
    : ads(SimAdConfig::FromJson(settings.Get("ads/sim"))),
      adQuality(ads, data_dir, clock),
      consent(SimConsentConfig::FromJson(settings.Get("consent")),
              data_dir / "simconsent" / "consent.json"),
      store(SimStoreConfig::FromJson(settings.Get("store/sim")), data_dir / "simstore",
            settings.GetString(plat::kPackageIdSetting), clock),
      subscriptions(&store) {
    // A key in the settings wins even though the local store signs with its own; only an empty
    // setting falls back to that store's key.
    store_public_key_ = settings.GetString("store/public_key");
    if (store_public_key_.empty()) {
        store_public_key_ = store.PublicKeyBase64();
        plat::Log().info(
            "Store: no public key in the settings; trusting the local simulated store");
    }
}

SimSdks::~SimSdks() {
    // This body runs before the members are destroyed, so the panels are gone while the services
    // still exist. A null reference means the node has already been deleted.
    for (auto& ref : panels_) {
        if (eng::Node* panel = ref.get()) {
            panel->TearDown();
            panel->Detach();  // the returned owner deletes it here
        }
    }
}

void SimSdks::AttachPanels(eng::Node* root, bool from_layouts) {
    auto layout = [from_layouts](const char* file) {
        return from_layouts ? std::string(file) : std::string();
    };
    eng::Node* advert = root->CreateUIChild("sdkAdvert");
    advert->AddComponent<AdPanel>(ads, layout(AdPanel::kLayout));
    eng::Node* quality = root->CreateUIChild("sdkAdQuality");
    quality->AddComponent<AdQualityPanel>(adQuality, layout(AdQualityPanel::kLayout));
    eng::Node* form = root->CreateUIChild("sdkConsent");
    form->AddComponent<ConsentPanel>(consent, layout(ConsentPanel::kLayout));
    eng::Node* dialog = root->CreateUIChild("sdkStore");
    dialog->AddComponent<StorePanel>(store, layout(StorePanel::kLayout));
    panels_ = {advert->Ref(), quality->Ref(), form->Ref(), dialog->Ref()};
}

}  // namespace sdk
