#pragma once
// The common popup animation. Open: the panel is activated, its backdrop (the Image on the
// panel node, if any) fades in over 0.4 s while the content grows from 0 with an overshoot.
// Close: content shrinks and the backdrop fades out over 0.2 s, then the panel is deactivated.
// content defaults to the panel's first child.
#include <functional>

namespace eng {

class Node;

constexpr float kPanelOpenSeconds = 0.4f;
constexpr float kPanelCloseSeconds = 0.2f;

void ShowPanel(Node* panel, Node* content = nullptr, std::function<void()> onShown = {});
void ClosePanel(Node* panel, std::function<void()> onClosed = {}, Node* content = nullptr);

}  // namespace eng
