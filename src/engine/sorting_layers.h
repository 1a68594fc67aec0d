#pragma once
// Sorting layers in their configured order, drawn first to last:
// "Default", "DressUp", "Bot Competitor", "PlayerLose", "UI".
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SortingLayers {
  public:
    // Position of a layer in the draw order; unknown names map to "Default" (logged once).
    static int Index(std::string_view name);
    static const std::string& Name(int index);
    static const std::vector<std::string>& All();
    static void Configure(std::vector<std::string> names);
    static int UiIndex();
};

}  // namespace eng
