#pragma once
// Small helpers for screens built in code (the built-in fallbacks of the platform panels):
// boxes, labels and buttons on the UI layer, in reference units of the 750 x 1334 canvas.
#include <string>

#include "engine/geometry.h"

namespace eng {

class Node;
class Button;
class Text;

// A UI child covering the fraction [min, max] of its parent, filled with `color` (alpha 0 for
// an invisible box). The box blocks taps to what lies under it.
Node* MakeBox(Node* parent, const std::string& name, Vec2 min, Vec2 max, Color color);
// A label filling its parent.
Text* MakeLabel(Node* parent, const std::string& name, const std::string& text, int font_size,
                Color color = Color::White());
// A box that is a button, with a label child named name + "Label".
Button* MakeButton(Node* parent, const std::string& name, const std::string& label, Vec2 min,
                   Vec2 max, Color color);
// Sets a node's label (its first Text at or below it, active or not).
void SetLabel(Node* node, const std::string& text);

// Makes `root` a full-screen UI node whose graphics sort at `order` on the UI layer.
void SetUpPanelRoot(Node* root, int order);

// Above everything the game draws: the platform's own panels (adverts, consent, store).
inline constexpr int kPanelSortingOrder = 30000;

}  // namespace eng
