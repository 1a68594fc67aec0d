#pragma once
// A recycling list: `count` entries, but only the cells that can be seen exist. Its node is the
// viewport (a UI rect, clipped); cells live under a child "Content" and each visible cell is
// named item<position> after the entry it shows. Cells scrolled out are kept in a pool.
//
//   list->cellFactory = [] { return eng::LoadLayout("screens/cell.json"); };
//   list->fillCell = [this](eng::Node* cell, int i) { ... };
//   list->SetCount(items.size());
#include <functional>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/geometry.h"
#include "engine/pointer_handler.h"

namespace eng {

class Node;

class ScrollList : public Component, public PointerHandler {
  public:
    enum class Direction { Vertical, Horizontal };

    Direction direction = Direction::Vertical;
    // Size of one cell in reference units, and the gap between cells.
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing{0.0f, 0.0f};
    // Padding before the first and after the last line along the scroll axis.
    float paddingStart = 0.0f;
    float paddingEnd = 0.0f;
    // Cells per line across the scroll axis (1 for a list, more for a grid).
    int cellsPerLine = 1;
    // Fraction of velocity kept after one second of free scrolling.
    float decelerationRate = 0.135f;
    bool inertia = true;
    // False: the player cannot drag the list (it still scrolls when told to).
    bool draggable = true;

    std::function<std::unique_ptr<Node>()> cellFactory;
    std::function<void(Node* cell, int index)> fillCell;

    void SetCount(int count);
    int count() const { return count_; }
    // Refill every visible cell.
    void Refresh();
    // Redraw one entry's cell if it is visible.
    void RefreshCell(int index);
    // The visible cell showing an entry, or nullptr.
    Node* CellAt(int index) const;
    // Entries currently shown, ascending.
    std::vector<int> VisibleIndices() const;

    // Place entry `index` so the point at `fraction` of the cell lies at `fraction` of the
    // viewport (0 = start/top, 0.5 = centred, 1 = end/bottom), clamped to the content.
    void JumpTo(int index, float fraction = 0.0f);
    // The same, animated over `seconds` (smooth-step).
    void ScrollTo(int index, float fraction, float seconds);
    // Scroll offset along the axis in reference units (0 = start).
    float offset() const { return offset_; }
    void SetOffset(float offset);
    float MaxOffset() const;
    float ContentLength() const;
    // Normalised position: 0 at the start, 1 at the end.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float p);
    bool IsScrolling() const { return animating_ || dragging_ || velocity_ != 0.0f; }

    Node* content() const { return content_; }

    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

    bool WantsDrag() const override { return draggable; }
    bool WantsClick() const override { return false; }
    void OnBeginDrag(const PointerEvent&) override;
    void OnDrag(const PointerEvent&) override;
    void OnEndDrag(const PointerEvent&) override;
    void OnPointerDown(const PointerEvent&) override;
    // One notch scrolls one line of cells; up goes back towards the start.
    bool OnScroll(float notches) override;

  private:
    struct Cell {
        int index;
        Node* node;
    };
    float ViewportLength() const;
    float LineLength() const;
    int LineCount() const;
    float TargetOffset(int index, float fraction) const;
    void Layout();
    void PlaceCell(Node* cell, int index) const;
    Node* Acquire();
    void Release(Node* cell);
    void EnsureContent();

    Node* content_ = nullptr;
    std::vector<Cell> visible_;
    std::vector<Node*> pool_;
    int count_ = 0;
    float offset_ = 0.0f;
    float velocity_ = 0.0f;
    bool dragging_ = false;
    bool animating_ = false;
    float animFrom_ = 0.0f;
    float animTo_ = 0.0f;
    float animTime_ = 0.0f;
    float animDuration_ = 0.0f;
    float lastDragTime_ = 0.0f;
};

}  // namespace eng
