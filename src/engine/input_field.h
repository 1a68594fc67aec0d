#pragma once
// A one-line text entry. Typed text goes to the focused field; ending the edit (Return, focus
// loss, or a scripted `type`) calls onEndEdit with the text.
#include <string>

#include "engine/component.h"
#include "engine/pointer_handler.h"
#include "engine/signal.h"

namespace eng {

class Text;

class InputField : public Component, public PointerHandler {
  public:
    const std::string& text() const { return text_; }
    // Cuts to characterLimit (in UTF-8 characters; 0 = no limit) and updates the label.
    void SetText(std::string t);
    // Sets the text and ends editing, as if typed and confirmed.
    void SubmitText(std::string t);
    // Keyboard side.
    void AppendText(const std::string& utf8);
    void Backspace();
    void EndEdit();

    int characterLimit = 0;
    bool interactable = true;
    bool focused() const { return focused_; }
    // The label showing the text and the placeholder shown while it is empty (optional).
    Text* textComponent = nullptr;
    Text* placeholder = nullptr;

    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    std::string Describe() const override { return "InputField \"" + text_ + "\""; }
    bool IsInteractable() const override;
    void OnPointerClick(const PointerEvent&) override;

  private:
    void Show();
    std::string text_;
    bool focused_ = false;
};

}  // namespace eng
