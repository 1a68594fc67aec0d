#pragma once
// How a screen takes its layout (the pattern is written down in docs/SCREENS.md): the file
// content/screens/<subsystem>/<name>.json, the node names the screen binds listed once as its
// kNodes, checked when the layout is adopted, so a renamed node shows at once.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/connection.h"

namespace eng {

class Button;
class Node;
class SpriteCache;

using NodeNames = std::span<const char* const>;

// One row of the screens table: a screen class, its layout and the nodes it binds.
struct ScreenInfo {
    const char* screen;
    const char* layout;  // relative to the content directory
    NodeNames nodes;
};
template <typename Screen>
constexpr ScreenInfo ScreenOf(const char* screen) {
    return {screen, Screen::kLayout, Screen::kNodes};
}

enum class IfIncomplete {
    // Adopt nothing and return false: the caller builds its own (the platform panels).
    Refuse,
    // Adopt what loaded and add a hidden, empty node for each missing name, so the screen
    // binds every name and keeps working without the missing widgets.
    StandIn,
};

// Loads `layout` (relative to the content directory of `sprites`, the shared cache when null)
// under `root` and checks every name of `required` is at or below the layout's root. One line
// naming the file and the missing names is logged otherwise. True when the layout is complete.
bool AdoptLayout(Node* root, std::string_view layout, NodeNames required,
                 IfIncomplete ifIncomplete = IfIncomplete::StandIn, SpriteCache* sprites = nullptr);

// The names of `required` found neither at `tree` nor below it, in the order given.
std::vector<std::string> MissingNodes(const Node& tree, NodeNames required);

// `root` itself when it has that name, else the first node of that name below it.
Node* FindNamed(Node* root, std::string_view name);

// The node's button, added when the layout gave it none.
Button* ButtonOf(Node* node);
// Calls `fn` on every click of the node's button (added when missing) while the returned
// connection lives. A null node logs one line and gives an empty connection.
[[nodiscard]] Connection OnClick(Node* node, std::function<void()> fn);

}  // namespace eng
