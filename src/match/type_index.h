#pragma once
// Category positions in the task's type list: the match addresses categories by position, and a
// position is also the body slot that draws its items (slot k draws position k).
#include <string_view>

namespace glim {

namespace TypeIndex {
inline constexpr int DressSet = 0;
inline constexpr int Top = 1;
inline constexpr int Bottom = 2;
inline constexpr int Shoes = 3;
inline constexpr int Earrings = 4;
inline constexpr int Accessory = 5;
inline constexpr int Bag = 6;
inline constexpr int Necklace = 7;
inline constexpr int Blush = 8;
inline constexpr int Eyebrows = 9;
inline constexpr int Eyeshadow = 10;
inline constexpr int Hair = 11;
inline constexpr int Lens = 12;
inline constexpr int Lips = 13;
inline constexpr int Mascara = 14;
inline constexpr int Flowers = 15;
inline constexpr int Facemask = 16;
inline constexpr int Glass = 17;
inline constexpr int Socks = 18;
inline constexpr int Tattoo = 19;
inline constexpr int Jacket = 20;
inline constexpr int Specials = 21;
inline constexpr int Scarf = 22;
inline constexpr int Belt = 23;
inline constexpr int Hat = 24;
inline constexpr int Bracelet = 25;
inline constexpr int Stolecape = 26;
inline constexpr int Gloves = 27;
inline constexpr int Wings = 28;
inline constexpr int Pin = 29;
inline constexpr int Mask = 30;
inline constexpr int Eyes = 31;
inline constexpr int Skin = 32;
inline constexpr int Ballon = 33;
// There is no position 34 in the rules; the type list may still hold a category there.
inline constexpr int Veil = 35;
// Slots a model carries: one per position of the type list the game knows.
inline constexpr int SlotCount = 36;
}  // namespace TypeIndex

// Category ids the rules name.
namespace TypeId {
inline constexpr int Accessory = 6;  // parent of the accessory child categories
inline constexpr int Hat = 32;       // the accessory child whose item may cut the hair
inline constexpr int Skin = 41;
inline constexpr int DefaultSkinItem = 2648;
}  // namespace TypeId

// Positions 5, 21 to 30, 33 and 35: all drawn by the accessory slot.
constexpr bool IsAccessoryFamily(int position) {
    return position == TypeIndex::Accessory ||
           (position >= TypeIndex::Specials && position <= TypeIndex::Mask) ||
           position == TypeIndex::Ballon || position == TypeIndex::Veil;
}
// The accessory family without the accessory category itself.
constexpr bool IsAccessoryChildPosition(int position) {
    return IsAccessoryFamily(position) && position != TypeIndex::Accessory;
}
// Positions whose pictures and stored positions are four times the model scale (besides the
// makeup categories).
constexpr bool IsQuarterPosition(int position) {
    return position == TypeIndex::Earrings || position == TypeIndex::Necklace ||
           position == TypeIndex::Hair || position == TypeIndex::Facemask;
}

// The tab label of a category position ("" for a position without one).
std::string_view CategoryLabel(int position);

}  // namespace glim
