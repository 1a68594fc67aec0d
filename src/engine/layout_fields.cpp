#include "engine/layout_fields.h"

#include <stdexcept>
#include <string>

namespace eng {

namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool ReadVec2(const nlohmann::json& j, const char* key, Vec2* out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (it->is_number()) {
        float v = it->get<float>();
        *out = {v, v};
        return true;
    }
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        *out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        return true;
    }
    throw std::runtime_error(std::string("\"") + key + "\" is not [x, y]");
}

bool ReadColor(const nlohmann::json& j, const char* key, Color* out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (it->is_string()) {
        std::string s = it->get<std::string>();
        if (!s.empty() && s[0] == '#') s = s.substr(1);
        if (s.size() == 6 || s.size() == 8) {
            float v[4] = {1, 1, 1, 1};
            bool ok = true;
            for (size_t i = 0; i < s.size() / 2; ++i) {
                int hi = Hex(s[2 * i]), lo = Hex(s[2 * i + 1]);
                if (hi < 0 || lo < 0) ok = false;
                v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                *out = {v[0], v[1], v[2], v[3]};
                return true;
            }
        }
    } else if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < it->size(); ++i) v[i] = (*it)[i].get<float>();
        *out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    throw std::runtime_error(std::string("\"") + key + "\" is not a colour");
}

}  // namespace eng
