/*
 * Shows a long list with a few cell nodes that are reused while scrolling. Drags, the wheel,
 * jumps, animation and glide all change offset_ through SetOffset, which clamps it and calls
 * Layout. Layout works out which entries the viewport touches, pools cells that left, takes cells
 * for new entries and has fillCell fill them. Content itself stays still; the cells are placed
 * relative to offset_. Changes to cellSize, spacing or direction move the cells at the next
 * Layout, for instance through SetOffset or SetCount.
 */
#include "engine/scroll_list.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ease.h"
#include "engine/node.h"
#include "engine/rect_mask.h"
#include "engine/time.h"

namespace eng {

void ScrollList::Awake() {
    EnsureContent();
}

void ScrollList::EnsureContent() {
    // Called from Awake, SetCount and Layout, so the list can be filled before Awake runs; once
    // content_ is set it does nothing.
    if (content_ || !node()) return;
    Node* n = node();
    n->MakeUI();
    if (!n->GetComponent<RectMask>()) n->AddComponent<RectMask>();
    content_ = n->Find("Content");
    if (!content_) content_ = n->CreateUIChild("Content");
    // Stretched anchors with a zero size delta keep Content exactly as large as the viewport.
    content_->SetAnchors({0, 0}, {1, 1});
    content_->SetPivot({0.5f, 0.5f});
    content_->SetAnchoredPosition({0, 0});
    content_->SetSizeDelta({0, 0});
}

float ScrollList::ViewportLength() const {
    Vec2 s = node() ? node()->RectSize() : Vec2{};
    return direction == Direction::Vertical ? s.y : s.x;
}

float ScrollList::LineLength() const {
    return direction == Direction::Vertical ? cellSize.y + spacing.y : cellSize.x + spacing.x;
}

int ScrollList::LineCount() const {
    int per = std::max(1, cellsPerLine);
    // Rounded up without count + per - 1, which overflows for a layout's absurd "columns".
    return count_ > 0 ? (count_ - 1) / per + 1 : 0;
}

float ScrollList::ContentLength() const {
    int lines = LineCount();
    float cell = direction == Direction::Vertical ? cellSize.y : cellSize.x;
    float gap = direction == Direction::Vertical ? spacing.y : spacing.x;
    // There is one gap fewer than lines. Five entries at two per line make (5 - 1) / 2 + 1 = 3
    // lines; with cells of 100 and gaps of 10 the body is 3 * 100 + 2 * 10 = 320.
    float body = lines > 0 ? lines * cell + (lines - 1) * gap : 0.0f;
    return paddingStart + body + paddingEnd;
}

float ScrollList::MaxOffset() const {
    // Zero when the content fits, which pins the list to its start. A content of 320 in a viewport
    // of 200 can scroll by 120.
    return std::max(0.0f, ContentLength() - ViewportLength());
}

void ScrollList::SetOffset(float offset) {
    offset_ = std::clamp(offset, 0.0f, MaxOffset());
    Layout();
}

float ScrollList::NormalizedPosition() const {
    float m = MaxOffset();
    // A list that cannot scroll reports 0 instead of dividing by zero.
    return m > 0.0f ? offset_ / m : 0.0f;
}

void ScrollList::SetNormalizedPosition(float p) {
    SetOffset(std::clamp(p, 0.0f, 1.0f) * MaxOffset());
}

float ScrollList::TargetOffset(int index, float fraction) const {
    int per = std::max(1, cellsPerLine);
    index = std::clamp(index, 0, std::max(0, count_ - 1));
    float cell = direction == Direction::Vertical ? cellSize.y : cellSize.x;
    float start = paddingStart + static_cast<float>(index / per) * LineLength();
    float target = start + fraction * cell - fraction * ViewportLength();
    return std::clamp(target, 0.0f, MaxOffset());
}

void ScrollList::JumpTo(int index, float fraction) {
    animating_ = false;
    velocity_ = 0.0f;
    SetOffset(TargetOffset(index, fraction));
}

void ScrollList::ScrollTo(int index, float fraction, float seconds) {
    if (seconds <= 0.0f) {
        JumpTo(index, fraction);
        return;
    }
    velocity_ = 0.0f;
    animating_ = true;
    animFrom_ = offset_;
    // The target is computed once, here. If the content shrinks during the animation, SetOffset
    // still clamps each step.
    animTo_ = TargetOffset(index, fraction);
    animTime_ = 0.0f;
    animDuration_ = seconds;
}

void ScrollList::SetCount(int count) {
    EnsureContent();
    count_ = std::max(0, count);
    // The scroll position survives a new count as far as the content still reaches.
    offset_ = std::clamp(offset_, 0.0f, MaxOffset());
    // Entries may have changed under every cell: refill what stays visible.
    for (auto& c : visible_) Release(c.node);
    // With nothing left in visible_, Layout treats each cell as fresh and calls fillCell for it.
    visible_.clear();
    Layout();
}

void ScrollList::Refresh() {
    // fillCell must not change the count or the offset: both rebuild visible_, which this loop is
    // walking.
    for (auto& c : visible_)
        if (fillCell) fillCell(c.node, c.index);
}

void ScrollList::RefreshCell(int index) {
    for (auto& c : visible_)
        if (c.index == index) {
            if (fillCell) fillCell(c.node, c.index);
            return;
        }
}

Node* ScrollList::CellAt(int index) const {
    for (auto& c : visible_)
        if (c.index == index) return c.node;
    return nullptr;
}

std::vector<int> ScrollList::VisibleIndices() const {
    std::vector<int> v;
    for (auto& c : visible_) v.push_back(c.index);
    return v;
}

Node* ScrollList::Acquire() {
    if (!pool_.empty()) {
        Node* n = pool_.back();
        pool_.pop_back();
        n->SetActive(true);
        return n;
    }
    std::unique_ptr<Node> made = cellFactory ? cellFactory() : nullptr;
    if (!made) made = std::make_unique<Node>("cell");
    made->MakeUI();
    // Content owns the cell from here on; visible_ and pool_ hold plain pointers to it.
    return content_->AddChild(std::move(made));
}

void ScrollList::Release(Node* cell) {
    cell->SetActive(false);
    // The old item name must go, or a search by name could find a hidden cell for an entry it no
    // longer shows.
    cell->SetName("pooled");
    pool_.push_back(cell);
}

void ScrollList::PlaceCell(Node* cell, int index) const {
    int per = std::max(1, cellsPerLine);
    int line = index / per;
    int col = index % per;
    Vec2 vp = node()->RectSize();
    RectTransform& r = cell->MakeUI();
    // Anchor and pivot sit at the top left with y up, so positions further down are negative.
    r.anchorMin = r.anchorMax = {0.0f, 1.0f};
    r.pivot = {0.0f, 1.0f};
    r.sizeDelta = cellSize;
    float along = paddingStart + static_cast<float>(line) * LineLength() - offset_;
    if (direction == Direction::Vertical) {
        // The cells of a line are centred across the scroll axis: two cells of 100 with a gap of
        // 10 take 210, so in a width of 750 the columns start at 270 and 380.
        float cross = per * cellSize.x + (per - 1) * spacing.x;
        float x0 = (vp.x - cross) * 0.5f;
        r.anchoredPosition = {x0 + col * (cellSize.x + spacing.x), -along};
    } else {
        float cross = per * cellSize.y + (per - 1) * spacing.y;
        float y0 = (vp.y - cross) * 0.5f;
        r.anchoredPosition = {along, -(y0 + col * (cellSize.y + spacing.y))};
    }
}

namespace {

// A line number clamped to the list while still a float: tiny cells put the viewport's end
// beyond any int.
int LineIndex(double line, int lines) {
    if (!(line > 0.0)) return 0;
    return static_cast<int>(std::min(line, static_cast<double>(lines - 1)));
}

}  // namespace

void ScrollList::Layout() {
    EnsureContent();
    if (!content_) return;
    int per = std::max(1, cellsPerLine);
    // This empty range stands when there are no entries or the line length is not positive; every
    // visible cell is then pooled.
    int first = 0, last = -1;
    float line = LineLength();
    if (count_ > 0 && line > 0.0f) {
        float view = ViewportLength();
        int lines = LineCount();
        // With lines of 110, offset 60 and a viewport of 200, the first line is floor(0.55) = 0
        // and the last is ceil(2.36) - 1 = 2. At two cells per line that is entries 0 to 5, cut to
        // 4 when there are five.
        int firstLine = LineIndex(std::floor((offset_ - paddingStart) / line), lines);
        // A line starting exactly at the viewport's end is not visible yet.
        int lastLine = LineIndex(std::ceil((offset_ + view - paddingStart) / line) - 1.0, lines);
        first = firstLine * per;
        last = std::min(count_ - 1, (lastLine + 1) * per - 1);
    }
    // Cells leaving the window go back to the pool.
    std::vector<Cell> keep;
    // Releasing comes before acquiring, so a cell that leaves at one end can serve an entry coming
    // in at the other within the same pass.
    keep.reserve(visible_.size());
    for (auto& c : visible_) {
        if (c.index >= first && c.index <= last)
            keep.push_back(c);
        else
            Release(c.node);
    }
    visible_.clear();
    for (int i = first; i <= last; ++i) {
        auto it =
            std::find_if(keep.begin(), keep.end(), [i](const Cell& c) { return c.index == i; });
        Node* cell;
        bool fresh = it == keep.end();
        cell = fresh ? Acquire() : it->node;
        cell->SetName("item" + std::to_string(i));
        PlaceCell(cell, i);
        // Recorded before fillCell runs, so CellAt(i) already finds the cell from inside the
        // callback.
        visible_.push_back({i, cell});
        // Kept cells still show their entry and are only moved; a pooled one holds another entry's
        // content.
        if (fresh && fillCell) fillCell(cell, i);
    }
    // Children follow the entry order.
    for (size_t k = 0; k < visible_.size(); ++k) visible_[k].node->SetSiblingIndex(k);
}

void ScrollList::Update(float) {
    // Unscaled time, not the argument, drives the motion, so it does not follow the game's time
    // scale.
    float dt = Time::unscaledDeltaTime();
    if (animating_) {
        animTime_ += dt;
        float p = animDuration_ > 0.0f ? std::min(1.0f, animTime_ / animDuration_) : 1.0f;
        offset_ = animFrom_ + (animTo_ - animFrom_) * ApplyEase(Ease::SmoothStep, p);
        if (p >= 1.0f) animating_ = false;
        SetOffset(offset_);
    } else if (!dragging_ && velocity_ != 0.0f) {
        float before = offset_;
        offset_ += velocity_ * dt;
        // The power makes the slowdown independent of frame rate: two half steps multiply to the
        // same factor as one whole step.
        velocity_ *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_) < 1.0f) velocity_ = 0.0f;
        SetOffset(offset_);
        // At either end the clamp gives back the old offset; clearing the speed there lets
        // IsScrolling() turn false.
        if (offset_ == before) velocity_ = 0.0f;
    }
}

void ScrollList::OnDestroy() {
    visible_.clear();
    pool_.clear();
    content_ = nullptr;
}

void ScrollList::OnPointerDown(const PointerEvent&) {
    if (!draggable) return;
    // Touching the list stops a glide or an animation at once, before any drag begins.
    velocity_ = 0.0f;
    animating_ = false;
}

bool ScrollList::OnScroll(float notches) {
    // False leaves everything as it was: the list is locked or its content fits.
    if (!draggable || MaxOffset() <= 0.0f) return false;
    velocity_ = 0.0f;
    animating_ = false;
    const float line =
        direction == Direction::Vertical ? cellSize.y + spacing.y : cellSize.x + spacing.x;
    SetOffset(offset_ - notches * line);
    return true;
}

void ScrollList::OnBeginDrag(const PointerEvent&) {
    if (!draggable) return;
    dragging_ = true;
    velocity_ = 0.0f;
    animating_ = false;
    lastDragTime_ = static_cast<float>(Time::realtime());
}

void ScrollList::OnDrag(const PointerEvent& ev) {
    if (!draggable) return;
    // Both axes end up with the opposite sign of the pointer's movement: 8 to the left or 8 up
    // gives move = 8.
    float d = direction == Direction::Vertical ? ev.delta.y : -ev.delta.x;
    // Screen y grows downwards: dragging up (negative) moves further into the list.
    float move = direction == Direction::Vertical ? -d : d;
    float now = static_cast<float>(Time::realtime());
    // At least a sixtieth of a second, so events arriving close together do not produce huge
    // speeds: a move of 12 counts as 720 per second at most.
    float elapsed = std::max(now - lastDragTime_, 1.0f / 60.0f);
    lastDragTime_ = now;
    float v = move / elapsed;
    // The first sample is taken whole, later ones are averaged in: 600 followed by 300 gives 450.
    velocity_ = velocity_ == 0.0f ? v : velocity_ * 0.5f + v * 0.5f;
    SetOffset(offset_ + move);
}

void ScrollList::OnEndDrag(const PointerEvent&) {
    // Not tied to draggable, so a drag ends properly even if the flag was cleared meanwhile. A
    // speed left here is what Update glides on.
    dragging_ = false;
    if (!inertia) velocity_ = 0.0f;
}

}  // namespace eng
