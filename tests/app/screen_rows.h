#pragma once
// The screens table as test parameters: rows print as their screen and file in test listings.
#include <ostream>

#include "app/screens.h"

namespace eng {
inline void PrintTo(const ScreenInfo& row, std::ostream* out) {
    *out << row.screen << " " << row.layout;
}
}  // namespace eng
