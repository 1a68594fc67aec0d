/*
 * Nothing here reaches the listener by itself: calls from the game only fill the public fields,
 * and Connect, FailConnect, Deliver and Fail call the listener synchronously when the test
 * chooses. Initialize has to come first, since it stores the listener those four use; without one
 * they reach nobody. A typical purchase test makes a receipt with the signer, passes it to
 * Deliver, then looks at the returned result and at the confirmed ids. The signer and the store
 * are independent, so a test can deliver any receipt text.
 */
#pragma once
// A store whose products, subscription records and platform the test sets, that records what
// the game asks, and lets the test play the store's part on the listener (connect, deliver a
// purchase, fail one). FakeReceiptSigner makes receipts a real validator accepts.
#include <sodium.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/store.h"

namespace plat {

// Signs receipts the way the store does, with a fixed test key (or a second, foreign one).
class FakeReceiptSigner {
  public:
    explicit FakeReceiptSigner(unsigned char seed_byte = 7) {
        // sodium_init returns 1 when the library is already running, so only a negative value is a
        // failure.
        if (sodium_init() < 0) return;
        // The key pair follows from the seed alone: two signers with the same seed_byte have the
        // same keys, while another byte gives a signer whose receipts fail against the first one's
        // public key.
        unsigned char seed[crypto_sign_SEEDBYTES];
        for (auto& b : seed) b = seed_byte;
        crypto_sign_seed_keypair(pk_, sk_, seed);
    }
    std::string PublicKeyBase64() const { return Base64(pk_, sizeof pk_); }

    std::string Receipt(const std::string& product_id, const std::string& order_id,
                        const std::string& package = "com.lumetra.glimmora", int purchase_state = 0,
                        int64_t time_ms = 1767225600000) const {
        // Serialised once and kept as text, because the signature covers these exact bytes; the
        // envelope must carry the same string, not a nested object that could be written out
        // differently.
        const std::string payload =
            nlohmann::json{{"store", "GooglePlay"},   {"orderId", order_id},
                           {"packageName", package},  {"productId", product_id},
                           {"purchaseTime", time_ms}, {"purchaseState", purchase_state}}
                .dump();
        unsigned char sig[crypto_sign_BYTES];
        crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(payload.data()),
                             payload.size(), sk_);
        return nlohmann::json{{"Store", "GooglePlay"},
                              {"TransactionID", order_id},
                              {"Payload", payload},
                              {"Signature", Base64(sig, sizeof sig)}}
            .dump();
    }

  private:
    static std::string Base64(const unsigned char* b, size_t n) {
        // The encoded length counts a closing NUL, which the resize below drops: a 32-byte public
        // key needs 45 bytes here and ends as 44 characters.
        std::string out(sodium_base64_encoded_len(n, sodium_base64_VARIANT_ORIGINAL), '\0');
        sodium_bin2base64(out.data(), out.size(), b, n, sodium_base64_VARIANT_ORIGINAL);
        out.resize(out.size() - 1);
        return out;
    }
    unsigned char pk_[crypto_sign_PUBLICKEYBYTES] = {};
    unsigned char sk_[crypto_sign_SECRETKEYBYTES] = {};
};

class FakeStore : public plat::Store {
  public:
    // What the test makes the store hold.
    std::map<std::string, Product> products;  // by id; registered ids get a default entry
    std::map<std::string, SubscriptionInfo> subscriptions;
    StorePlatform platform = StorePlatform::Android;

    // What the game did.
    StoreListener* listener = nullptr;
    std::vector<ProductDefinition> catalogue;
    int initialize_calls = 0;
    bool initialized = false;
    std::vector<std::string> purchases;
    std::vector<std::string> confirmed;
    int restores = 0;
    // Held until the test calls it to finish the restore; a further restore replaces it.
    std::function<void(bool, const std::string&)> restore_done;

    void Initialize(StoreListener* l, const std::vector<ProductDefinition>& defs) override {
        listener = l;
        catalogue = defs;
        ++initialize_calls;
        for (const auto& d : defs) {
            // Only the definition is overwritten, so other product fields the test set beforehand
            // survive registration.
            auto& p = products[d.id];
            p.definition = d;
        }
    }
    bool IsInitialized() const override { return initialized; }
    std::optional<Product> FindProduct(const std::string& id) const override {
        const auto it = products.find(id);
        if (it == products.end()) return std::nullopt;
        return it->second;
    }
    std::vector<Product> AllProducts() const override {
        std::vector<Product> out;
        for (const auto& [id, p] : products) out.push_back(p);
        return out;
    }
    void InitiatePurchase(const std::string& id) override { purchases.push_back(id); }
    void ConfirmPendingPurchase(const std::string& id) override { confirmed.push_back(id); }
    std::optional<SubscriptionInfo> GetSubscriptionInfo(const std::string& id) const override {
        const auto it = subscriptions.find(id);
        if (it == subscriptions.end()) return std::nullopt;
        return it->second;
    }
    StorePlatform Platform() const override { return platform; }
    void RestoreTransactions(std::function<void(bool, const std::string&)> done) override {
        ++restores;
        restore_done = std::move(done);
    }

    // The store's side.
    void Connect() {
        // Set before the callback, so a listener that asks IsInitialized from OnInitialized gets
        // true.
        initialized = true;
        if (listener) listener->OnInitialized();
    }
    void FailConnect(InitializationFailureReason reason) {
        if (listener) listener->OnInitializeFailed(reason, "fake failure");
    }
    PurchaseProcessingResult Deliver(const std::string& id, const std::string& receipt,
                                     const std::string& order_id) {
        // A copy: the receipt and order id reach the listener but not the stored product. Looking
        // up an unknown id adds a default entry, which FindProduct then returns.
        Product p = products[id];
        p.definition.id = id;
        p.has_receipt = true;
        p.receipt = receipt;
        p.transaction_id = order_id;
        // With no listener nobody has handled the purchase, so it counts as Pending.
        return listener ? listener->ProcessPurchase(p) : PurchaseProcessingResult::Pending;
    }
    void Fail(const std::string& id, PurchaseFailureReason reason) {
        Product p = products[id];
        p.definition.id = id;
        if (listener) listener->OnPurchaseFailed(p, reason);
    }
};

}  // namespace plat
