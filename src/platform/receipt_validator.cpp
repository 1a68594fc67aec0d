/*
 * The constructor decodes the store key once, and Validate then works from that key and the
 * package name alone, changing no state of its own. Data moves from the outer envelope to the
 * signature over the payload text, and the purchase fields are read only from a payload that
 * passed that check. The tests run in a fixed order and the first failure decides the reported
 * reason, so a receipt with several faults reports just one.
 */
#include "platform/receipt_validator.h"

#include <sodium.h>

#include <nlohmann/json.hpp>

#include "platform/json_reading.h"
#include "platform/log.h"

namespace plat {

const char* ToString(ReceiptError error) {
    switch (error) {
        case ReceiptError::None:
            return "none";
        case ReceiptError::NoKey:
            return "no store key";
        case ReceiptError::Malformed:
            return "malformed receipt";
        case ReceiptError::BadSignature:
            return "bad signature";
        case ReceiptError::WrongPackage:
            return "wrong package";
        case ReceiptError::WrongProduct:
            return "wrong product";
        case ReceiptError::NotPurchased:
            return "not purchased";
        case ReceiptError::PaymentPending:
            return "payment pending";
    }
    return "unknown";
}

namespace {

// Standard base64 into a buffer of exactly `want` bytes.
bool DecodeBase64(const std::string& text, unsigned char* out, size_t want) {
    size_t len = 0;
    if (sodium_base642bin(out, want, text.data(), text.size(), " \n\r\t", &len, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0) {
        return false;
    }
    // The decoder refuses output longer than `want` but accepts less, so this test turns away
    // short input: 31 decoded bytes for a 32-byte key give false.
    return len == want;
}

}  // namespace

ReceiptValidator::ReceiptValidator(const std::string& public_key_base64, std::string package_name)
    : package_name_(std::move(package_name)) {
    // sodium_init returns 1 when the library is already running, so only a negative result is a
    // failure. Returning here leaves has_key_ false, and Validate then answers NoKey.
    if (sodium_init() < 0) {
        Log().error("Receipt validator: crypto library failed to start");
        return;
    }
    has_key_ = DecodeBase64(public_key_base64, key_.data(), key_.size());
    if (!has_key_)
        Log().warn("Receipt validator: store public key missing or not 32 bytes of base64");
}

std::optional<ValidatedReceipt> ReceiptValidator::Validate(const std::string& receipt,
                                                           const std::string& expected_product_id,
                                                           ReceiptError* error) const {
    auto fail = [&](ReceiptError e) -> std::optional<ValidatedReceipt> {
        if (error) *error = e;
        return std::nullopt;
    };
    // Reset first, so a caller that reuses one variable does not see an earlier failure after a
    // success.
    if (error) *error = ReceiptError::None;
    if (!has_key_) return fail(ReceiptError::NoKey);

    // The envelope: {"Store", "Payload" (the signed JSON text, verbatim), "Signature" (base64)}.
    const std::optional<nlohmann::json> envelope = ParseJson(receipt);
    std::string payload, signature;
    if (!envelope || !ReadField(*envelope, "Payload", payload) ||
        !ReadField(*envelope, "Signature", signature)) {
        return fail(ReceiptError::Malformed);
    }
    unsigned char sig[crypto_sign_BYTES];
    // Verification reads exactly crypto_sign_BYTES from `sig`, so any other decoded length must
    // stop here.
    if (!DecodeBase64(signature, sig, sizeof sig)) {
        return fail(ReceiptError::BadSignature);
    }
    // The signature covers the exact bytes of the Payload string. Parsing and writing the JSON
    // again could change spacing or key order and break the match.
    if (crypto_sign_verify_detached(sig, reinterpret_cast<const unsigned char*>(payload.data()),
                                    payload.size(), key_.data()) != 0) {
        return fail(ReceiptError::BadSignature);
    }

    const std::optional<nlohmann::json> body = ParseJson(payload);
    if (!body || !body->is_object()) return fail(ReceiptError::Malformed);
    ValidatedReceipt out;
    ReadField(*body, "store", out.store);  // the signed copy, not the envelope's label
    ReadField(*body, "productId", out.product_id);
    ReadField(*body, "orderId", out.order_id);
    ReadField(*body, "packageName", out.package_name);
    // The struct's default of 0 means purchased. Starting from -1 makes a payload that supplies no
    // state end as NotPurchased.
    out.purchase_state = -1;
    ReadField(*body, "purchaseState", out.purchase_state);
    out.purchase_time_ms = 0;
    ReadField(*body, "purchaseTime", out.purchase_time_ms);
    if (out.order_id.empty()) return fail(ReceiptError::Malformed);
    if (out.package_name != package_name_) return fail(ReceiptError::WrongPackage);
    if (out.product_id != expected_product_id) return fail(ReceiptError::WrongProduct);
    // Tested before the general case, because 4 also differs from kPurchased and would otherwise
    // be reported as NotPurchased, as 1 and 2 are.
    if (out.purchase_state == kPaymentPending) return fail(ReceiptError::PaymentPending);
    if (out.purchase_state != kPurchased) return fail(ReceiptError::NotPurchased);
    return out;
}

}  // namespace plat
