#pragma once
// The store's external names in one place: product ids, preference keys and the texts the
// purchase flow shows.
#include <array>

#include "match/match_keys.h"
#include "state/keys.h"

namespace glim::store {

// Product ids.
inline constexpr const char* kSoftPackagePrefix = "lumetra.soft.package.";
inline constexpr const char* kHardPackagePrefix = "lumetra.hard.package.";
inline constexpr const char* kFullVersion = "lumetra.premium.package";
inline constexpr const char* kFullVersion3Subs = "lumetra.premium3dollar.version.weekly";
inline constexpr const char* kFullVersion5Subs = "lumetra.premium5dollar.version.weekly";
inline constexpr const char* kFullVersionWeekly = "lumetra.premium.version.weekly";
inline constexpr const char* kFullVersionMonthly = "lumetra.premium.version.monthly";
inline constexpr const char* kFullVersionYearly = "lumetra.premium.version.yearly";
inline constexpr const char* kStarterPack = "lumetra.starter.pack";
inline constexpr const char* kSaleOffDiscount = "lumetra.sale.off.discount";
inline constexpr const char* kSaleOffPack = "lumetra.sale.off.pack";

// The five subscriptions, in registration order.
inline constexpr std::array<const char*, 5> kSubscriptions{kFullVersion3Subs, kFullVersion5Subs,
                                                           kFullVersionWeekly, kFullVersionMonthly,
                                                           kFullVersionYearly};

// Preference keys.
inline constexpr const char* kFullVersionKey = pref::kFullVersion;
inline constexpr const char* kOrderIdKey = "IAP_ORDER_ID";
inline constexpr const char* kStarterPackBoughtKey = "STARTER_PACK_BOUGHT";
inline constexpr const char* kGaidKey = "GAID";
inline constexpr const char* kTimeStartKey = "TIME_START";
inline constexpr const char* kAutoShowStarterPackKey = "AUTO_SHOW_STARTER_PACK";
inline constexpr const char* kDateBoughtDiscountKey = "date_bought_discount";
inline constexpr const char* kNumberVideoWatchedDiscountKey = "number_video_watched_discount";
inline constexpr const char* kSoftCurrencyKey = pref::kSoftCurrency;
inline constexpr const char* kHardCurrencyKey = pref::kHardCurrency;
// The match's register of owned items; the starter pack's items join it.
inline constexpr const char* kItemBoughtKey = match_keys::kItemBought;
// A grant decided but not yet wholly stored (the purchase journal).
inline constexpr const char* kGrantJournalKey = "IAP_GRANT_JOURNAL";

// Texts.
inline constexpr const char* kRestoreFailed = "Restore purchases failed!";
inline constexpr const char* kRestoreSuccessful = "Restore purchases successful!";

}  // namespace glim::store
