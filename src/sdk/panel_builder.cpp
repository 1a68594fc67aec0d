/*
 * Builds the nodes of the SDK panels, either piece by piece in code or from a loaded layout.
 * MakeBox and MakeLabel are the base pieces, and MakeButton joins the two and adds the Button. A
 * panel can try AdoptLayout first and fall back to the Make functions when it returns false.
 */
#include "sdk/panel_builder.h"

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/layout.h"
#include "engine/node.h"
#include "engine/text.h"
#include "platform/log.h"

namespace sdk {

eng::Node* MakeBox(eng::Node* parent, const std::string& name, eng::Vec2 min, eng::Vec2 max,
                   eng::Color color) {
    eng::Node* node = parent->CreateUIChild(name);
    node->SetAnchors(min, max);
    node->SetSizeDelta({0.0f, 0.0f});
    node->SetAnchoredPosition({0.0f, 0.0f});
    auto* image = node->AddComponent<eng::Image>();
    image->color = color;
    return node;
}

eng::Text* MakeLabel(eng::Node* parent, const std::string& name, const std::string& text,
                     int font_size, eng::Color color) {
    eng::Node* node = parent->CreateUIChild(name);
    node->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    node->SetSizeDelta({0.0f, 0.0f});
    auto* label = node->AddComponent<eng::Text>();
    label->SetText(text);
    label->SetFontSize(font_size);
    label->SetBestFit(true, 12);
    label->color = color;
    // The label covers its whole parent, so as a raycast target it would take the taps meant for
    // the box or button beneath it.
    label->raycastTarget = false;
    return label;
}

eng::Button* MakeButton(eng::Node* parent, const std::string& name, const std::string& label,
                        eng::Vec2 min, eng::Vec2 max, eng::Color color) {
    eng::Node* node = MakeBox(parent, name, min, max, color);
    MakeLabel(node, name + "Label", label, 32);
    return node->AddComponent<eng::Button>();
}

void SetLabel(eng::Node* node, const std::string& text) {
    if (!node) return;
    // The text is compared first, so calling this each frame with an unchanged string does not set
    // it again.
    if (auto* label = node->GetComponentInChildren<eng::Text>(true);
        label && label->text() != text) {
        label->SetText(text);
    }
}

void SetUpPanelRoot(eng::Node* root, int order) {
    root->MakeUI();
    root->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    root->SetSizeDelta({0.0f, 0.0f});
    root->AddComponent<eng::Canvas>()->sortingOrder = order;
}

bool AdoptLayout(eng::Node* root, const std::string& layout,
                 std::initializer_list<const char*> required) {
    if (layout.empty()) return false;
    std::unique_ptr<eng::Node> tree = eng::LoadLayout(layout);
    if (!tree || tree->ChildCount() == 0) return false;  // the loader has said why
    for (const char* name : required) {
        // The tree's top node may itself be a required one, so its own name is tested too.
        if (tree->name() != name && !tree->FindDeep(name)) {
            plat::Log().warn("{}: node '{}' is missing; using the built-in panel", layout, name);
            return false;
        }
    }
    // Ownership passes to root only here; each earlier return destroys the tree, if one was
    // loaded, and leaves root as it was.
    root->AddChild(std::move(tree));
    return true;
}

eng::Button* ButtonOf(eng::Node* node) {
    if (auto* button = node->GetComponent<eng::Button>()) return button;
    return node->AddComponent<eng::Button>();
}

}  // namespace sdk
