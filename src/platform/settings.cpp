/*
 * Builds one JSON object in layers and answers lookups in it by slash-separated path. Load takes
 * the first layer and merges the second over it, while the typed getters go through GetAs to Find,
 * so an absent key ends in the caller's default. The constructor, Load and Merge all keep the root
 * an object, which Find and Merge rely on.
 */
#include "platform/settings.h"

#include "platform/json_reading.h"
#include "platform/log.h"
#include "platform/outside_file.h"

namespace plat {

namespace {

void DeepMerge(nlohmann::json& base, const nlohmann::json& over) {
    if (!base.is_object() || !over.is_object()) {
        base = over;
        return;
    }
    for (auto it = over.begin(); it != over.end(); ++it) {
        auto found = base.find(it.key());
        // Only a pair of objects is merged deeper: {"ads":{"a":1,"b":2}} with {"ads":{"b":3}}
        // gives {"ads":{"a":1,"b":3}}. Lists are replaced whole, and a null is stored rather than
        // removing the key.
        if (found != base.end() && found->is_object() && it->is_object()) {
            DeepMerge(*found, *it);
        } else {
            base[it.key()] = *it;
        }
    }
}

std::optional<nlohmann::json> ReadObject(const std::filesystem::path& file) {
    std::string why;
    const std::optional<std::string> text = ReadOutsideText(file, kMaxOutsideFileBytes, &why);
    if (!text) {
        Log().warn("Settings: cannot read {} ({}); keeping the values before it", file.string(),
                   why);
        return std::nullopt;
    }
    auto doc = ParseJson(*text, &why);
    if (!doc || !doc->is_object()) {
        Log().warn("Settings: {} is not a JSON object ({}); keeping the values before it",
                   file.string(), doc ? "another kind of value" : why);
        return std::nullopt;
    }
    return doc;
}

}  // namespace

Settings::Settings(nlohmann::json values) {
    // Any other kind of value is dropped, leaving the empty object.
    if (values.is_object()) values_ = std::move(values);
}

Settings Settings::Load(const std::filesystem::path& builtin,
                        const std::filesystem::path& override_file) {
    Settings s;
    if (auto doc = ReadObject(builtin)) s.values_ = std::move(*doc);
    if (!override_file.empty()) {
        if (auto doc = ReadObject(override_file)) s.Merge(*doc);
    }
    return s;
}

std::filesystem::path Settings::BuiltinPath() {
    return std::filesystem::path(GLIMMORA_CONTENT_DIR) / "builtin" / "settings.json";
}

void Settings::Merge(const nlohmann::json& overrides) {
    if (overrides.is_object()) DeepMerge(values_, overrides);
}

// The returned pointer refers into values_, so it must not be kept across a Merge.
const nlohmann::json* Settings::Find(std::string_view path) const {
    const nlohmann::json* node = &values_;
    size_t start = 0;
    // For "ads/app_key" the passes look up "ads" (start 0) and "app_key" (start 4), then start 12
    // passes the length 11. An empty path looks up the key "", not the root.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string part(path.substr(start, end - start));
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        start = end + 1;
    }
    return node;
}

std::string Settings::GetString(std::string_view path, std::string_view def) const {
    // Converting the default makes GetAs work on std::string, so the result owns its text.
    return GetAs(path, std::string(def));
}

int64_t Settings::GetInt(std::string_view path, int64_t def) const {
    return GetAs(path, def);
}

double Settings::GetDouble(std::string_view path, double def) const {
    return GetAs(path, def);
}

bool Settings::GetBool(std::string_view path, bool def) const {
    return GetAs(path, def);
}

// An absent path and a stored null look the same here; Has tells them apart.
nlohmann::json Settings::Get(std::string_view path) const {
    const auto* v = Find(path);
    return v ? *v : nlohmann::json();
}

bool Settings::Has(std::string_view path) const {
    return Find(path) != nullptr;
}

}  // namespace plat
