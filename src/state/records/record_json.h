#pragma once
// Lenient JSON field access shared by every content record: an absent key or a value of the
// wrong kind leaves the field at zero, false or empty; nothing here throws.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "state/records/record_decl.h"

namespace glim::record_json {

void ReadValue(const nlohmann::json& j, int& out);
void ReadValue(const nlohmann::json& j, float& out);
void ReadValue(const nlohmann::json& j, double& out);
void ReadValue(const nlohmann::json& j, bool& out);
void ReadValue(const nlohmann::json& j, std::string& out);

// A record: its own from_json (found by argument-dependent lookup) resets and reads it.
template <class T>
void ReadValue(const nlohmann::json& j, T& out) {
    from_json(j, out);
}

// A list keeps every position: an element of the wrong kind reads as a zero element.
template <class T>
void ReadValue(const nlohmann::json& j, std::vector<T>& out) {
    out.clear();
    if (!j.is_array()) return;
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) ReadValue(j[i], out[i]);
}

template <class T>
void ReadField(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it != j.end()) ReadValue(*it, out);
}

}  // namespace glim::record_json

#define GLIM_RECORD_READ_FIELD(field) ::glim::record_json::ReadField(j, #field, t.field);
#define GLIM_RECORD_WRITE_FIELD(field) j[#field] = t.field;

// Defines from_json / to_json for a record from its field list (the field names are the keys).
#define GLIM_JSON_RECORD(Type, ...)                                                     \
    void from_json(const nlohmann::json& j, Type& t) {                                  \
        t = Type{};                                                                     \
        if (!j.is_object()) return;                                                     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(GLIM_RECORD_READ_FIELD, __VA_ARGS__))  \
    }                                                                                   \
    void to_json(nlohmann::json& j, const Type& t) {                                    \
        j = nlohmann::json::object();                                                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(GLIM_RECORD_WRITE_FIELD, __VA_ARGS__)) \
    }
