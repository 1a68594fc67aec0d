#pragma once
// Small helpers the SDK panels build their nodes with: boxes, labels and buttons on the UI
// layer, in reference units of the 750 x 1334 canvas.
#include <initializer_list>
#include <string>

#include "engine/geometry.h"

namespace eng {
class Node;
class Button;
class Text;
}  // namespace eng

namespace sdk {

// A UI child covering the fraction [min, max] of its parent, filled with `color` (alpha 0 for
// an invisible box). The box blocks taps to what lies under it.
eng::Node* MakeBox(eng::Node* parent, const std::string& name, eng::Vec2 min, eng::Vec2 max,
                   eng::Color color);
// A label filling its parent.
eng::Text* MakeLabel(eng::Node* parent, const std::string& name, const std::string& text,
                     int font_size, eng::Color color = eng::Color::White());
// A box that is a button, with a label child named name + "Label".
eng::Button* MakeButton(eng::Node* parent, const std::string& name, const std::string& label,
                        eng::Vec2 min, eng::Vec2 max, eng::Color color);
// Sets a node's label (its first Text below it).
void SetLabel(eng::Node* node, const std::string& text);

// Makes `root` a full-screen UI node whose graphics sort at `order` on the UI layer.
void SetUpPanelRoot(eng::Node* root, int order);
// Loads the layout and puts it under `root` when it has every required node; otherwise logs
// one line and returns false (the caller builds its built-in panel instead).
bool AdoptLayout(eng::Node* root, const std::string& layout,
                 std::initializer_list<const char*> required);
// The node's button, added when the layout gave it none.
eng::Button* ButtonOf(eng::Node* node);

// Above everything the game draws.
inline constexpr int kPanelSortingOrder = 30000;

}  // namespace sdk
