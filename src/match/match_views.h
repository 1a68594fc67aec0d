#pragma once
// What the outfit rules and the match controller ask of the match's screens: the gameplay
// state and the submit button of the gameplay screen, and one cell of an item list. The screens
// implement these; the rules stay testable without a scene.
#include <string>

namespace eng {
class Node;
}

namespace glim {

// Where the match is: the camera moving, dressing, making up, or submitted.
enum class STATE_GAMEPLAY { None = 0, DressUp = 1, Makeup = 2, Submit = 3 };

class GameplayScreen {
  public:
    virtual ~GameplayScreen() = default;
    virtual STATE_GAMEPLAY GameplayState() const = 0;
    // The submit button: pressable with its lock mark hidden, or locked with the mark's text.
    virtual void SetSubmitLocked(bool locked, const std::string& message = {}) = 0;
};

// An item list (dress-up or makeup): refill, and the remembered cell per category key.
class ItemListView {
  public:
    virtual ~ItemListView() = default;
    // Refills the list for the current category.
    virtual void RetrieveDataAndUpdate() = 0;
    // A cell is remembered as showing the selected item of `key`.
    virtual bool HasRemembered(int key) const = 0;
    // The visible cell remembered for `key`, or nullptr.
    virtual eng::Node* RememberedCell(int key) const = 0;
    // Redraws the remembered cell of `key` (then forgets it when asked).
    virtual void RedrawRemembered(int key, bool forget) = 0;
    // Puts the default skin back when the player left the skin category with a VIP skin.
    virtual void SetDefaultSkin() {}
    // The cell's loading mark.
    virtual void SetCellLoading(eng::Node* cell, bool loading) = 0;
};

}  // namespace glim
