#pragma once
// Checks a store receipt on the game's side: the store's Ed25519 signature (public key only),
// then that it is for this game's package, the expected product, and in the purchased state.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace plat {

// The purchase a valid receipt proves.
struct ValidatedReceipt {
    std::string store;
    std::string product_id;
    std::string order_id;
    std::string package_name;
    int purchase_state = 0;  // 0 purchased, 1 cancelled, 2 refunded, 4 payment pending
    int64_t purchase_time_ms = 0;
};

enum class ReceiptError {
    None,
    NoKey,         // the validator has no usable public key
    Malformed,     // not a receipt document
    BadSignature,  // edited, or signed by another key
    WrongPackage,
    WrongProduct,
    NotPurchased,
    PaymentPending  // paid for later (cash at a shop, a bank transfer): not yet purchased
};

const char* ToString(ReceiptError error);

class ReceiptValidator {
  public:
    // public_key_base64: the store's Ed25519 public key (32 bytes, standard base64). A key that
    // does not decode leaves the validator rejecting everything (NoKey), logged once.
    ReceiptValidator(const std::string& public_key_base64, std::string package_name);

    bool HasKey() const { return has_key_; }

    // On failure returns nullopt and, when `error` is given, the reason.
    std::optional<ValidatedReceipt> Validate(const std::string& receipt,
                                             const std::string& expected_product_id,
                                             ReceiptError* error = nullptr) const;

    static constexpr int kPurchased = 0;
    static constexpr int kPaymentPending = 4;

  private:
    std::array<unsigned char, 32> key_{};
    bool has_key_ = false;
    std::string package_name_;
};

}  // namespace plat
