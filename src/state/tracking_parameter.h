#pragma once
// One analytics event parameter as the game builds it: the name, the value as text and its
// kind, with the parameter in the analytics service's own typed form.
#include <cstdint>
#include <string>

#include "platform/analytics.h"

namespace glim {

struct TrackingParameter {
    TrackingParameter(std::string name, std::string text)
        : parameter{name, text}, key(std::move(name)), value(std::move(text)), state(1) {}
    TrackingParameter(std::string name, int64_t number)
        : parameter{name, number}, key(std::move(name)), value(std::to_string(number)), state(2) {}
    TrackingParameter(std::string name, double number)
        : parameter{name, number}, key(std::move(name)), value(FormatDouble(number)), state(3) {}

    plat::AnalyticsParam parameter;
    std::string key;
    std::string value;
    // 1 text, 2 64-bit integer, 3 double.
    int state = 1;

  private:
    static std::string FormatDouble(double number);
};

}  // namespace glim
