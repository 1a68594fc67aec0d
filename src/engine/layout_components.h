#pragma once
// The engine's own layout component types (Image, Text, Button, ScrollList, ...), registered
// with RegisterLayoutComponent the way the game registers its own.

namespace eng {

void RegisterBuiltInLayoutComponents();

}  // namespace eng
