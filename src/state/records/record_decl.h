#pragma once
// Declares a record's JSON reader and writer in its header.
#include <nlohmann/json_fwd.hpp>

#define GLIM_DECLARE_JSON_RECORD(Type)                \
    void from_json(const nlohmann::json& j, Type& t); \
    void to_json(nlohmann::json& j, const Type& t);
