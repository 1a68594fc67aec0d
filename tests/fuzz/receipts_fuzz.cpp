// A store receipt: the first text as a whole receipt as it comes back from the store or the
// stored order list; the second as the signed purchase inside a receipt with a good
// signature, so the purchase itself is read too. A receipt passes only for this game's
// package and the product asked for.
#include <sodium.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz_support.h"
#include "platform/receipt_validator.h"

namespace {

constexpr const char* kPackage = "com.glimmora.game";
constexpr const char* kProduct = "glimmora.gems.small";

std::string Base64(const unsigned char* bytes, size_t size) {
    std::string out(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), bytes, size, sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1);
    return out;
}

struct Store {
    Store() {
        if (sodium_init() < 0) fuzz::Finding("libsodium does not start");
        std::array<unsigned char, crypto_sign_SEEDBYTES> seed{};
        seed.fill(7);
        crypto_sign_seed_keypair(pk.data(), sk.data(), seed.data());
    }
    std::string Signed(const std::string& payload) const {
        unsigned char sig[crypto_sign_BYTES];
        crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(payload.data()),
                             payload.size(), sk.data());
        const nlohmann::json envelope = {
            {"Store", "SimStore"}, {"Payload", payload}, {"Signature", Base64(sig, sizeof sig)}};
        return envelope.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> pk{};
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> sk{};
};

void Check(const plat::ReceiptValidator& validator, const std::string& receipt) {
    plat::ReceiptError error = plat::ReceiptError::None;
    const auto ok = validator.Validate(receipt, kProduct, &error);
    plat::ToString(error);
    if (ok && (ok->package_name != kPackage || ok->product_id != kProduct || ok->order_id.empty() ||
               ok->purchase_state != plat::ReceiptValidator::kPurchased)) {
        fuzz::Finding("a receipt for something else passes");
    }
    if (!ok && error == plat::ReceiptError::None) fuzz::Finding("a refusal without a reason");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    static const Store* store = new Store();
    static const plat::ReceiptValidator* validator =
        new plat::ReceiptValidator(Base64(store->pk.data(), store->pk.size()), kPackage);
    const auto parts = fuzz::Parts(data, size, 2);
    Check(*validator, parts[0]);
    Check(*validator, store->Signed(parts[1]));
    return 0;
}
