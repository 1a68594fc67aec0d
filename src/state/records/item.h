#pragma once
// Item catalogue records ("topic_" + id + ".json").
#include <string>
#include <string_view>
#include <vector>

#include "state/records/record_decl.h"

namespace glim {

// A style score; the first entry of Item.styles is the item's score.
struct ItemPoint {
    int id = 0;
    float score = 0.0f;
    bool operator==(const ItemPoint&) const = default;
};
GLIM_DECLARE_JSON_RECORD(ItemPoint)

// One wearable item or makeup layer.
struct Item {
    int id = 0;              // unique in the game
    std::string image;       // picture drawn on the model
    int price = 0;           // 0 = free; in memory -1 = hired
    std::string price_unit;  // "1" soft, "2" hard currency
    float pos_x = 0.0f;
    float pos_y = 0.0f;
    std::vector<ItemPoint> styles;
    std::string thumb_top;     // front layer or marker
    std::string thumb_bottom;  // list thumbnail
    int level_unlock = 0;
    int in_local = 0;
    std::vector<int> models;  // models the item fits
    int vip = 0;
    bool operator==(const Item&) const = default;
};
GLIM_DECLARE_JSON_RECORD(Item)

// The items of one category, in display order.
struct ItemType {
    int type = 0;  // Types.id
    std::vector<Item> items;
    bool operator==(const ItemType&) const = default;
};
GLIM_DECLARE_JSON_RECORD(ItemType)

// File "topic_" + id + ".json": the item catalogue of one topic.
struct ItemData {
    int version = 0;
    std::vector<ItemType> types;
    bool operator==(const ItemData&) const = default;
};
GLIM_DECLARE_JSON_RECORD(ItemData)

}  // namespace glim
