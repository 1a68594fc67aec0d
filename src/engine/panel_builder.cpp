/*
 * Builds UI nodes in code by stretching each over a fraction of its parent and attaching the
 * graphic components. A button is a box with a label child, which SetLabel can later find from the
 * box.
 */
#include "engine/panel_builder.h"

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"

namespace eng {

Node* MakeBox(Node* parent, const std::string& name, Vec2 min, Vec2 max, Color color) {
    Node* node = parent->CreateUIChild(name);
    node->SetAnchors(min, max);
    // With no extra size or offset the box is just its anchored fraction: {0.1, 0.2} to {0.9, 0.4}
    // gives 80% of the parent's width and 20% of its height.
    node->SetSizeDelta({0.0f, 0.0f});
    node->SetAnchoredPosition({0.0f, 0.0f});
    auto* image = node->AddComponent<Image>();
    image->color = color;
    return node;
}

Text* MakeLabel(Node* parent, const std::string& name, const std::string& text, int font_size,
                Color color) {
    Node* node = parent->CreateUIChild(name);
    node->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    node->SetSizeDelta({0.0f, 0.0f});
    auto* label = node->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(font_size);
    label->SetBestFit(true, 12);
    label->color = color;
    // The label covers its whole parent, so as a target it would take the taps meant for a
    // button's box.
    label->raycastTarget = false;
    return label;
}

Button* MakeButton(Node* parent, const std::string& name, const std::string& label, Vec2 min,
                   Vec2 max, Color color) {
    Node* node = MakeBox(parent, name, min, max, color);
    MakeLabel(node, name + "Label", label, 32);
    return node->AddComponent<Button>();
}

void SetLabel(Node* node, const std::string& text) {
    if (!node) return;
    // Inactive children are searched too, and unchanged text is not set again.
    if (auto* label = node->GetComponentInChildren<Text>(true); label && label->text() != text) {
        label->SetText(text);
    }
}

void SetUpPanelRoot(Node* root, int order) {
    root->MakeUI();
    root->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    root->SetSizeDelta({0.0f, 0.0f});
    // Adds a new Canvas on every call, so call this once per root.
    root->AddComponent<Canvas>()->sortingOrder = order;
}

}  // namespace eng
