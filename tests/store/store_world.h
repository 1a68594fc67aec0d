#pragma once
// The store's screens in a real engine scene over the platform fakes: the game's built-in
// catalogue, the game services (adverts over the fake network, analytics), a fake store whose
// receipts a real validator checks, and the store's long-lived controllers. Screens are put
// in the scene with Add<Screen>(); taps go through the engine's input like a player's.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/player_taps.h"
#include "engine/text.h"
#include "fakes/fake_store.h"
#include "fakes/fake_subscription_service.h"
#include "platform/receipt_validator.h"
#include "services/services_test_support.h"
#include "store/iap_controller.h"
#include "store/saleoff_controller.h"
#include "store/starter_pack_controller.h"
#include "store_test_support.h"

namespace glim::test {

struct StoreWorld : ServicesWorld {
    StoreWorld() {
        AddRealBuiltinContent(fake.files);
        // The state controllers again, now over the game's own built-in values.
        game.reset();
        remote.reset();
        remote = std::make_unique<RemoteConfigController>(fake.services);
        remote->roadMapJson = "{}";
        game = std::make_unique<GameManager>(fake.services);
        game->GetValue();
        fake.services.store = &store;
        fake.services.receiptValidator = &validator;
        fake.services.subscriptions = &subscriptions;
        subscriptions.Initialize("k", plat::SubscriptionLaunchMode::AnalyticsOnly,
                                 plat::SubscriptionEnvironment::Production);
        PutCatalogueOnSale(store);
        iap = std::make_unique<IAPController>(fake.services);
        saleoff = std::make_unique<SaleoffController>(fake.services);
        starter = std::make_unique<StarterPackController>(fake.services);
        iap->InitializePurchasing();
        store.Connect();
    }
    ~StoreWorld() {
        // Screens go with the scene, before the controllers they listen to.
        EnterScene("Empty");
        engine.FlushDestroyed();
    }

    // A full-screen node of the scene with the screen on it.
    template <typename Screen, typename... Args>
    Screen* Add(Args&&... args) {
        eng::Node* host = engine.sceneRoot()->CreateUIChild("screen");
        host->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        host->SetSizeDelta({0.0f, 0.0f});
        return host->AddComponent<Screen>(std::forward<Args>(args)...);
    }

    eng::Node* Node(const std::string& path) const { return engine.Resolve(path); }
    bool Showing(const std::string& path) const { return eng::test::Showing(engine, path); }
    std::string TextOf(const std::string& path) const {
        eng::Node* n = Node(path);
        auto* text = n ? n->GetComponentInChildren<eng::Text>(true) : nullptr;
        return text ? text->text() : "<no text at " + path + ">";
    }
    void Tap(const std::string& path) { eng::test::Tap(engine, path); }
    // The store completes a purchase it was asked for, with a receipt it signed.
    plat::PurchaseProcessingResult Deliver(const std::string& product, const std::string& order) {
        return store.Deliver(product, signer.Receipt(product, order), order);
    }
    // Names of the events logged since `from`.
    std::vector<std::string> EventsSince(size_t from) const {
        std::vector<std::string> names;
        for (size_t i = from; i < fake.analytics.events.size(); ++i)
            names.push_back(fake.analytics.events[i].name);
        return names;
    }

    plat::FakeStore store;
    plat::FakeReceiptSigner signer;
    plat::ReceiptValidator validator{signer.PublicKeyBase64(), kPackage};
    plat::FakeSubscriptionService subscriptions;
    std::unique_ptr<IAPController> iap;
    std::unique_ptr<SaleoffController> saleoff;
    std::unique_ptr<StarterPackController> starter;
};

}  // namespace glim::test
