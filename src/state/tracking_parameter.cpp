#include "state/tracking_parameter.h"

#include <fmt/format.h>

namespace glim {

// The shortest text that reads back as the same number ("2.5", "3", "0.001").
std::string TrackingParameter::FormatDouble(double number) {
    return fmt::format("{}", number);
}

}  // namespace glim
