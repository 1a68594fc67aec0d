/*
 * Holds the edited text and reports its changes. Typing, deleting and scripted entry go through
 * SetText, which applies the limit, refreshes the label and emits onValueChanged.
 */
#include "engine/input_field.h"

#include "engine/engine.h"
#include "engine/node.h"
#include "engine/text.h"

namespace eng {
namespace {

// Byte length of the first `chars` UTF-8 characters.
size_t Utf8Prefix(const std::string& s, size_t chars) {
    size_t i = 0, n = 0;
    while (i < s.size() && n < chars) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 0xC3 shifted right by 5 is 6, so two bytes. A stray
        // continuation byte counts as one character.
        size_t len = c < 0x80           ? 1
                     : (c >> 5) == 0x6  ? 2
                     : (c >> 4) == 0xE  ? 3
                     : (c >> 3) == 0x1E ? 4
                                        : 1;
        i = std::min(s.size(), i + len);
        ++n;
    }
    return i;
}

}  // namespace

void InputField::SetText(std::string t) {
    if (characterLimit > 0) t.resize(Utf8Prefix(t, static_cast<size_t>(characterLimit)));
    // Unchanged text refreshes the label but emits nothing.
    if (t == text_) {
        Show();
        return;
    }
    text_ = std::move(t);
    Show();
    onValueChanged.Emit(text_);
}

void InputField::SubmitText(std::string t) {
    SetText(std::move(t));
    focused_ = false;
    onEndEdit.Emit(text_);
}

void InputField::AppendText(const std::string& utf8) {
    SetText(text_ + utf8);
}

void InputField::Backspace() {
    if (text_.empty()) return;
    // Steps back over continuation bytes (10xxxxxx) to remove a whole character.
    size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    SetText(text_.substr(0, i));
}

void InputField::EndEdit() {
    // Keeps onEndEdit to one call per edit.
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Emit(text_);
}

bool InputField::IsInteractable() const {
    return interactable && isActiveAndEnabled();
}

void InputField::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    // Must precede Focus, because Input ignores fields that are not marked focused.
    focused_ = true;
    if (Engine* e = Engine::Current()) e->input().Focus(this);
}

void InputField::Show() {
    if (textComponent) textComponent->SetText(text_);
    if (placeholder && placeholder->node()) placeholder->node()->SetActive(text_.empty());
}

}  // namespace eng
