/*
 * Keeps a store's signing key and order list on disk, and signs messages with that key. Open
 * prepares the folder, loads or creates the key and then reads the orders, so a vault that exists
 * always has a key pair. The store edits the order list in memory and calls SaveOrders, which
 * writes the whole list again. Writes go through WritePrivate, and the secret key is wiped from
 * memory when the vault is destroyed.
 */
#include "sdk/sim_store_vault.h"

#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <span>

#include "platform/confined_path.h"
#include "platform/json_reading.h"
#include "platform/log.h"
#include "platform/outside_file.h"

namespace sdk {

using plat::ReadField;

namespace fs = std::filesystem;

namespace {

std::string ToBase64(const unsigned char* bytes, size_t len) {
    // The encoded length counts a terminating NUL: 32 bytes need 45 characters here, and 44 remain
    // after the resize.
    std::string out(sodium_base64_encoded_len(len, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), bytes, len, sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1);  // the terminating NUL
    return out;
}

// The link itself is examined, not its target, so a dangling link does not pass for a missing
// file. Both callers take nullopt to mean there is nothing saved to load.
std::optional<std::string> ReadAll(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return std::nullopt;
    return plat::ReadOutsideText(path);
}

}  // namespace

std::unique_ptr<SimStoreVault> SimStoreVault::Open(const fs::path& dir) {
    // A library that is already initialised returns 1, so only a negative result is a failure.
    if (sodium_init() < 0) {
        plat::Log().error("Store: crypto library failed to start");
        return nullptr;
    }
    // The folder is made, and made owner-only, from its parent down without following a link:
    // a link in its place would carry the keys (and the mode change) elsewhere.
    std::string why;
    // dir must not end in a separator, or filename() would be empty and the folder's own name
    // would be lost from these paths.
    if (!plat::MakeConfinedDir(dir.parent_path(), dir.filename().string(), true, &why)) {
        plat::Log().error("Store: cannot use its folder {}: {}", dir.string(), why);
        return nullptr;
    }
    std::unique_ptr<SimStoreVault> vault(new SimStoreVault(dir));
    // Without a key no receipt can be signed, so this failure gives no vault at all, while
    // unreadable orders only mean an empty list.
    if (!vault->LoadOrCreateKey()) return nullptr;
    vault->LoadOrders();
    return vault;
}

SimStoreVault::~SimStoreVault() {
    sodium_memzero(secret_key_.data(), secret_key_.size());
}

// Only the seed is stored, and the key pair is derived from it. The same seed always gives the
// same pair, so the public key stays the same from run to run.
bool SimStoreVault::LoadOrCreateKey() {
    const fs::path key_path = dir_ / kKeyFile;
    std::array<unsigned char, crypto_sign_SEEDBYTES> seed{};
    bool have_seed = false;
    if (auto text = ReadAll(key_path)) {
        size_t len = 0;
        // The text must decode to exactly the seed's length; whitespace is skipped, which allows
        // for the newline written after it.
        have_seed =
            sodium_base642bin(seed.data(), seed.size(), text->data(), text->size(), " \n\r\t", &len,
                              nullptr, sodium_base64_VARIANT_ORIGINAL) == 0 &&
            len == seed.size();
        if (!have_seed) {
            // Keep the damaged file for inspection; receipts are signed when delivered, so a
            // new key loses no order.
            plat::RenameConfined(Root(), Name(kKeyFile), Name("signing_key.damaged"));
            plat::Log().warn("Store: signing key file is damaged; moved aside, making a new key");
        } else {
            struct stat st {};
            // The mask picks out the group and other permission bits: 0644 leaves 044 and is
            // rewritten, 0600 leaves 0 and is kept.
            if (::lstat(key_path.c_str(), &st) == 0 && (st.st_mode & 077) != 0) {
                // Written again rather than changed in place: the new file is owner-only.
                std::string again = *text;
                if (WritePrivate(kKeyFile, again))
                    plat::Log().warn(
                        "Store: signing key file was readable by others; now owner-only");
                sodium_memzero(again.data(), again.size());
            }
        }
        sodium_memzero(text->data(), text->size());
    }
    // Reached both on a first run and after a damaged file has been moved aside.
    if (!have_seed) {
        randombytes_buf(seed.data(), seed.size());
        std::string text = ToBase64(seed.data(), seed.size()) + "\n";
        const bool ok = WritePrivate(kKeyFile, text);
        sodium_memzero(text.data(), text.size());
        // A key that could not be saved is not used, because the next run would make a different
        // one and the public key would change.
        if (!ok) {
            sodium_memzero(seed.data(), seed.size());
            plat::Log().error("Store: cannot write its signing key in {}", dir_.string());
            return false;
        }
    }
    crypto_sign_seed_keypair(public_key_.data(), secret_key_.data(), seed.data());
    // The seed is enough to rebuild the secret key, so it is wiped as soon as the pair exists.
    sodium_memzero(seed.data(), seed.size());
    // Published for whoever configures a validator for this store; public by nature.
    WritePrivate(kPublicKeyFile, PublicKeyBase64() + "\n");
    return true;
}

fs::path SimStoreVault::Root() const {
    return dir_.parent_path();
}

// Pairs with Root: for a folder "data/simstore", Root is "data" and "orders.json.damaged" becomes
// "simstore/orders.json.damaged". The store folder is thus part of the path checked for links.
std::string SimStoreVault::Name(const char* file) const {
    return (dir_.filename() / file).string();
}

bool SimStoreVault::WritePrivate(const char* file, const std::string& data) const {
    // Owner-only, atomic and synced, from the store folder's parent down without a link.
    return plat::WriteConfined(
        Root(), Name(file), std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
}

std::string SimStoreVault::PublicKeyBase64() const {
    return ToBase64(public_key_.data(), public_key_.size());
}

// The signature is detached, so the message is not included and the verifier needs the very same
// bytes. Its 64 bytes become 88 characters.
std::string SimStoreVault::SignBase64(const std::string& message) const {
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(message.data()),
                         message.size(), secret_key_.data());
    return ToBase64(sig, sizeof sig);
}

void SimStoreVault::LoadOrders() {
    const auto text = ReadAll(dir_ / kOrdersFile);
    if (!text) return;
    // Text that does not parse becomes a null value, which is not an array and so takes the same
    // path as JSON of the wrong shape.
    const auto j = plat::ParseJson(*text).value_or(nlohmann::json());
    if (!j.is_array()) {
        plat::RenameConfined(Root(), Name(kOrdersFile), Name("orders.json.damaged"));
        plat::Log().warn("Store: orders file is malformed; kept a copy, starting with no orders");
        return;
    }
    for (const auto& o : j) {
        SimOrder order;
        ReadField(o, "order_id", order.order_id);
        ReadField(o, "product_id", order.product_id);
        ReadField(o, "type", order.type);
        ReadField(o, "state", order.state);
        ReadField(o, "payload", order.payload);
        ReadField(o, "purchase_time_ms", order.purchase_time_ms);
        // An entry without either id could not be found or delivered, so it is skipped, and the
        // next save leaves it out of the file.
        if (!order.order_id.empty() && !order.product_id.empty()) orders_.push_back(order);
    }
}

// The field names must match those in LoadOrders. On false the caller's list is untouched, and
// ConfirmBuy uses that to take its new order back.
bool SimStoreVault::SaveOrders() const {
    nlohmann::json j = nlohmann::json::array();
    for (const auto& o : orders_) {
        j.push_back({{"order_id", o.order_id},
                     {"product_id", o.product_id},
                     {"type", o.type},
                     {"purchase_time_ms", o.purchase_time_ms},
                     {"state", o.state},
                     {"payload", o.payload}});
    }
    if (!WritePrivate(kOrdersFile, j.dump(1))) {
        plat::Log().error("Store: cannot write its orders in {}", dir_.string());
        return false;
    }
    return true;
}

// Ten random bytes give 20 hex digits, grouped 4-4-4-8 as in "SIM.0123-4567-89ab-cdef0123".
// Uniqueness rests on the 80 random bits; existing orders are not checked.
std::string SimStoreVault::NewOrderId() {
    unsigned char raw[10];
    randombytes_buf(raw, sizeof raw);
    char hex[sizeof raw * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
    std::string id = "SIM.";
    id += std::string(hex, 4) + "-" + std::string(hex + 4, 4) + "-" + std::string(hex + 8, 4) +
          "-" + std::string(hex + 12, 8);
    return id;
}

}  // namespace sdk
