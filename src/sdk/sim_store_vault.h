#pragma once
// The simulated store's own folder (<data dir>/simstore/): its Ed25519 signing key, created on
// first run and readable by the owner only, the public key published next to it, and the
// orders it has taken. The game never reads this folder; the secret key never leaves here.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

struct SimOrder {
    std::string order_id;
    std::string product_id;
    std::string type;  // "consumable", "non_consumable", "subscription"
    int64_t purchase_time_ms = 0;
    // "pending" (not yet confirmed by the game), "completed", "consumed" (a used-up consumable).
    std::string state;
    std::string payload;  // the receipt body that gets signed
};

class SimStoreVault {
  public:
    // Opens (or on first run creates) the folder and its key. Null, with one log line, when
    // the folder cannot be used.
    static std::unique_ptr<SimStoreVault> Open(const std::filesystem::path& dir);
    ~SimStoreVault();
    SimStoreVault(const SimStoreVault&) = delete;
    SimStoreVault& operator=(const SimStoreVault&) = delete;

    std::string PublicKeyBase64() const;
    // Detached Ed25519 signature of `message`, standard base64.
    std::string SignBase64(const std::string& message) const;

    std::vector<SimOrder>& Orders() { return orders_; }
    const std::vector<SimOrder>& Orders() const { return orders_; }
    // Writes the orders file (atomically); false, logged, when it could not be written.
    bool SaveOrders() const;

    // A fresh order id, unique across runs.
    static std::string NewOrderId();

    static constexpr const char* kKeyFile = "signing_key";
    static constexpr const char* kPublicKeyFile = "public_key";
    static constexpr const char* kOrdersFile = "orders.json";

  private:
    explicit SimStoreVault(std::filesystem::path dir) : dir_(std::move(dir)) {}
    bool LoadOrCreateKey();
    void LoadOrders();

    // The folder's parent: every write goes from there down without following a link.
    std::filesystem::path Root() const;
    std::string Name(const char* file) const;
    bool WritePrivate(const char* file, const std::string& data) const;

    std::filesystem::path dir_;
    std::array<unsigned char, 32> public_key_{};
    std::array<unsigned char, 64> secret_key_{};
    std::vector<SimOrder> orders_;
};

}  // namespace sdk
