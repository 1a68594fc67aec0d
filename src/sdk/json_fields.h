#pragma once
// Reading optional settings fields: a missing value or one of another kind keeps the default.
#include <nlohmann/json.hpp>
#include <string>

namespace sdk {

inline void ReadField(const nlohmann::json& j, const char* key, bool& out) {
    if (j.is_object() && j.contains(key) && j[key].is_boolean()) out = j[key].get<bool>();
}
inline void ReadField(const nlohmann::json& j, const char* key, double& out) {
    if (j.is_object() && j.contains(key) && j[key].is_number()) out = j[key].get<double>();
}
inline void ReadField(const nlohmann::json& j, const char* key, int& out) {
    if (j.is_object() && j.contains(key) && j[key].is_number_integer()) out = j[key].get<int>();
}
inline void ReadField(const nlohmann::json& j, const char* key, std::string& out) {
    if (j.is_object() && j.contains(key) && j[key].is_string()) out = j[key].get<std::string>();
}

}  // namespace sdk
