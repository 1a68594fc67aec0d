#include "state/records/record_json.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace glim::record_json {

namespace {

// Whole numbers beyond the int range are clamped; fractions are truncated toward zero.
int ToInt(const nlohmann::json& j) {
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        return v > static_cast<std::uint64_t>(kMax) ? kMax : static_cast<int>(v);
    }
    if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        if (v < kMin) return kMin;
        if (v > kMax) return kMax;
        return static_cast<int>(v);
    }
    double d = j.get<double>();
    if (std::isnan(d)) return 0;
    if (d <= static_cast<double>(kMin)) return kMin;
    if (d >= static_cast<double>(kMax)) return kMax;
    return static_cast<int>(d);
}

}  // namespace

void ReadValue(const nlohmann::json& j, int& out) {
    out = j.is_number() ? ToInt(j) : 0;
}

void ReadValue(const nlohmann::json& j, float& out) {
    if (!j.is_number()) {
        out = 0.0f;
        return;
    }
    double d = j.get<double>();
    constexpr double kMax = std::numeric_limits<float>::max();
    out = d > kMax    ? std::numeric_limits<float>::max()
          : d < -kMax ? std::numeric_limits<float>::lowest()
                      : static_cast<float>(d);
}

void ReadValue(const nlohmann::json& j, double& out) {
    out = j.is_number() ? j.get<double>() : 0.0;
}

void ReadValue(const nlohmann::json& j, bool& out) {
    out = j.is_boolean() ? j.get<bool>() : false;
}

void ReadValue(const nlohmann::json& j, std::string& out) {
    if (j.is_string())
        out = j.get<std::string>();
    else
        out.clear();
}

}  // namespace glim::record_json
