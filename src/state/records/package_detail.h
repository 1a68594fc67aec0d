#pragma once
// Shop, starter pack, subscription and sale-off records.
#include <string>
#include <string_view>
#include <vector>

#include "state/records/record_decl.h"

namespace glim {

// An item included in the starter pack.
struct ItemReward {
    int item_id = 0;
    std::string item_topic;
    std::string description;
    bool operator==(const ItemReward&) const = default;
};
GLIM_DECLARE_JSON_RECORD(ItemReward)

// The starter pack offer.
struct StarterPack {
    std::vector<ItemReward> item_reward;
    int soft_currency = 0;
    int hard_currency = 0;
    double sale_price = 0.0;
    double discount_price = 0.0;
    int lasted = 0;  // hours
    bool operator==(const StarterPack&) const = default;
};
GLIM_DECLARE_JSON_RECORD(StarterPack)

// A currency pack.
struct ShopData {
    int id = 0;
    std::string name;
    int value = 0;
    double price = 0.0;  // US dollars
    std::string text;
    bool operator==(const ShopData&) const = default;
};
GLIM_DECLARE_JSON_RECORD(ShopData)

// A subscription plan.
struct Package {
    std::string productID;
    std::string price;
    bool operator==(const Package&) const = default;
};
GLIM_DECLARE_JSON_RECORD(Package)

// The subscription offer.
struct PremiumAccess {
    std::string text_sub_button;
    std::string package_default;  // "week", "month" or "year"
    std::string info_type;
    Package week;
    Package month;
    Package year;
    bool operator==(const PremiumAccess&) const = default;
};
GLIM_DECLARE_JSON_RECORD(PremiumAccess)

// Remote "package_detail": shop and offer catalogue.
struct PackageDetail {
    StarterPack starter_pack;
    std::vector<ShopData> soft_data;
    std::vector<ShopData> free_data;
    std::vector<ShopData> hard_data;
    PremiumAccess premium_access;
    bool operator==(const PackageDetail&) const = default;
};
GLIM_DECLARE_JSON_RECORD(PackageDetail)

// Remote "sale_off": the sale-off offer.
struct SaleOff {
    int start_date = 0;
    int end_date = 0;
    float discount_ratio = 0.0f;
    int minutes_off = 0;
    int video_number = 0;
    std::string url_title;
    std::string url_frame;
    std::string url_rope;
    bool operator==(const SaleOff&) const = default;
};
GLIM_DECLARE_JSON_RECORD(SaleOff)

}  // namespace glim
