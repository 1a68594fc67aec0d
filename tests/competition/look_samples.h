#pragma once
// Looks as the verdict keeps them, for the lookbook's tests and bench: pieces named after the
// built-in dresses (their list picture and their picture on the model).
#include <string>

#include "competition/lookbook.h"

namespace glim::test {

inline BreakdownPiece DressPiece(int item, float base, float points) {
    const std::string stem = "uploads/item/dress_" + std::to_string(item);
    return {.item = item,
            .thumb = stem + "_thumb.png.bytes",
            .image = stem + ".png.bytes",
            .pos_x = 375.0f,
            .pos_y = 647.0f,
            .in_local = 1,
            .base = base,
            .points = points};
}

// One graded category with both sides' pieces.
inline BreakdownLine DressLine(int type, float factor, BreakdownPiece player,
                               BreakdownPiece competitor, bool decided = false) {
    BreakdownLine line;
    line.type = type;
    line.name = "Category " + std::to_string(type);
    line.factor = factor;
    line.order = 16;
    line.player = std::move(player);
    line.competitor = std::move(competitor);
    line.decided = decided;
    return line;
}

}  // namespace glim::test
