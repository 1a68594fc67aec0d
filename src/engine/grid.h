#pragma once
// A recycling grid: a ScrollList with several cells per line.
#include "engine/scroll_list.h"

namespace eng {

class Grid : public ScrollList {
  public:
    explicit Grid(int columns = 3) { cellsPerLine = columns; }
};

}  // namespace eng
