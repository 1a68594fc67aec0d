#include "sdk/panel_builder.h"

#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"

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
    if (auto* label = node->GetComponentInChildren<eng::Text>(true);
        label && label->text() != text) {
        label->SetText(text);
    }
}

}  // namespace sdk
