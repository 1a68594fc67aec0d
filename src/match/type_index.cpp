/*
 * Gives the text on a category's tab, read from a table with one entry per slot in position order.
 */
#include "match/type_index.h"

#include <array>

namespace glim {

std::string_view CategoryLabel(int position) {
    // The empty entry at 34 holds the gap in the positions; without it "Veil" would no longer sit
    // at 35.
    static constexpr std::array<std::string_view, TypeIndex::SlotCount> kLabels{
        "Dresses", "Tops",      "Bottoms",    "Shoes",    "Earrings",  "Accessories",
        "Bags",    "Necklaces", "Blush",      "Eyebrows", "Eyeshadow", "Hairs",
        "Lens",    "Lips",      "Mascara",    "Flowers",  "Face mask", "Glass",
        "Socks",   "Tattoos",   "Jackets",    "Specials", "Scarfs",    "Belts",
        "Hats",    "Bracelets", "Stolecapes", "Gloves",   "Wings",     "Pins",
        "Masks",   "Eyes",      "Skins",      "Props",    "",          "Veil"};
    if (position < 0 || position >= TypeIndex::SlotCount) return {};
    return kLabels[static_cast<size_t>(position)];
}

}  // namespace glim
