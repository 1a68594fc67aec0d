/*
 * Defines the JSON readers and writers of the shop and offer records. PackageDetail reaches its
 * nested records through their own from_json.
 */
#include "state/records/package_detail.h"

#include "state/records/record_json.h"

namespace glim {

// Each listed name is both the member and the JSON key: renaming one changes the format, and a
// field left out is neither read nor written.
GLIM_JSON_RECORD(ItemReward, item_id, item_topic, description)
GLIM_JSON_RECORD(StarterPack, item_reward, soft_currency, hard_currency, sale_price, discount_price,
                 lasted)
GLIM_JSON_RECORD(ShopData, id, name, value, price, text)
GLIM_JSON_RECORD(Package, productID, price)
GLIM_JSON_RECORD(PremiumAccess, text_sub_button, package_default, info_type, week, month, year)
GLIM_JSON_RECORD(PackageDetail, starter_pack, soft_data, free_data, hard_data, premium_access)
GLIM_JSON_RECORD(SaleOff, start_date, end_date, discount_ratio, minutes_off, video_number,
                 url_title, url_frame, url_rope)

}  // namespace glim
