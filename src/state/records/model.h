#pragma once
// Model table records.
#include <string>
#include <string_view>
#include <vector>

#include "state/records/record_decl.h"

namespace glim {

// An item worn when nothing of its category is chosen.
struct DefaultItem {
    int type_id = 0;
    std::string image;
    float pos_x = 0.0f;
    float pos_y = 0.0f;
    bool operator==(const DefaultItem&) const = default;
};
GLIM_DECLARE_JSON_RECORD(DefaultItem)

// A dressable model; the game dresses model 1.
struct Model {
    int id = 0;
    std::string name;
    std::string image;  // body picture
    std::string thumb;
    std::vector<DefaultItem> default_items;
    int sort_order = 0;
    bool operator==(const Model&) const = default;
};
GLIM_DECLARE_JSON_RECORD(Model)

// The built-in model table (a bare array, wrapped under "models").
struct ModelData {
    std::vector<Model> models;
    bool operator==(const ModelData&) const = default;
};
GLIM_DECLARE_JSON_RECORD(ModelData)

// The model table is a bare array; this wraps it into the object ModelData reads.
std::string WrapModelData(std::string_view value);

}  // namespace glim
