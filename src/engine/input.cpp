/*
 * Turns pointer, wheel, back-key and keyboard events into calls on components in the node tree.
 * Raycast flattens the active tree into candidates, sorts them front to back and returns the first
 * whose rect holds the point; HandlerFor then climbs from that node to the nearest component
 * wanting a click or a drag. PointerDown, PointerMove and PointerUp form one gesture over shared
 * press and drag state, so a move or release without an accepted press does nothing. Nodes are
 * held as NodeRef between events and their handlers looked up again, because callbacks may destroy
 * or disable them.
 */
#include "engine/input.h"

#include <algorithm>
#include <tuple>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/rect_mask.h"
#include "engine/screen.h"
#include "engine/scroll_list.h"
#include "engine/sorting_layers.h"
#include "engine/text.h"
#include "engine/time.h"

namespace eng {
namespace {

struct Candidate {
    Node* node;
    int layer;
    int order;
    uint32_t tree;
    bool clipped;
    RectF clip;  // canvas coordinates (y up)
};

// What a node inherits from its ancestors. Collect passes it by value, so a change made at one
// node reaches its descendants but not its siblings.
struct State {
    int layer;
    int order;
    bool blocks;
    bool clipped;
    RectF clip;
};

// Flips a y-down screen rect into y-up canvas space, where the rect's origin is its bottom edge.
// On a screen 1334 high, a rect at y 100 with height 50 gets y = 1334 - 100 - 50 = 1184.
RectF CanvasBounds(const Node* n) {
    RectF s = n->ScreenRect();
    return {s.x, Screen::kHeight - s.y - s.h, s.w, s.h};
}

bool IsTarget(const Node* n) {
    if (!n->IsUI()) return false;
    for (auto& cp : n->components()) {
        const Component* c = cp.get();
        if (!c->enabled()) continue;
        if (auto* im = dynamic_cast<const Image*>(c); im && im->raycastTarget) return true;
        if (auto* tx = dynamic_cast<const Text*>(c); tx && tx->raycastTarget) return true;
        if (dynamic_cast<const PointerHandler*>(c)) return true;
    }
    return false;
}

void Collect(Node* n, State st, uint32_t& counter, std::vector<Candidate>& out) {
    if (!n->activeSelf() || n->destroyed()) return;
    for (auto& cp : n->components()) {
        const Component* c = cp.get();
        if (!c->enabled()) continue;
        // Once cleared, blocks stays false for the whole subtree; no descendant can turn it back
        // on.
        if (auto* g = dynamic_cast<const CanvasGroup*>(c); g && !g->blocksRaycasts)
            st.blocks = false;
        if (auto* cv = dynamic_cast<const Canvas*>(c)) {
            st.layer = cv->sortingLayer;
            st.order = cv->sortingOrder;
        }
    }
    // The counter grows in tree order, parent before child and earlier sibling before later, which
    // breaks ties within one layer and order.
    if (st.blocks && IsTarget(n))
        out.push_back({n, st.layer, st.order, counter++, st.clipped, st.clip});
    // The mask is applied after the node itself was added, so it clips descendants only. Nested
    // masks intersect, so a point must lie inside all of them.
    if (n->IsUI() && n->GetComponent<RectMask>() && n->GetComponent<RectMask>()->enabled()) {
        RectF r = CanvasBounds(n);
        st.clip = st.clipped ? st.clip.Intersect(r) : r;
        st.clipped = true;
    }
    for (auto& ch : n->children()) Collect(ch.get(), st, counter, out);
}

// Takes the point into the node's own space instead of comparing screen bounds, so a rotated or
// scaled node is hit on its true shape.
bool Contains(const Node* n, Vec2 canvasPoint) {
    Affine t = n->CanvasTransform();
    // A node scaled to nothing (a popup's content before it grows) covers no point; its
    // inverse would fold the whole screen onto its pivot.
    if (t.Determinant() == 0.0f) return false;
    Affine inv = t.Inverse();
    return n->LocalRect().Contains(inv.Apply(canvasPoint));
}

PointerHandler* HandlerOn(Node* n, bool wantDrag, Component** comp) {
    for (auto& cp : n->components()) {
        if (!cp->enabled()) continue;
        auto* h = dynamic_cast<PointerHandler*>(cp.get());
        if (!h) continue;
        if (wantDrag ? h->WantsDrag() : h->WantsClick()) {
            if (comp) *comp = cp.get();
            return h;
        }
    }
    return nullptr;
}

// The handler component on a node, if it is still there.
PointerHandler* Live(Node* owner, bool wantDrag) {
    if (!owner || owner->destroyed()) return nullptr;
    return HandlerOn(owner, wantDrag, nullptr);
}

}  // namespace

Node* Input::Raycast(Vec2 screen) const {
    std::vector<Candidate> c;
    uint32_t counter = 0;
    // Nodes with no Canvas above them compete on the UI layer at order 0.
    State st{SortingLayers::UiIndex(), 0, true, false, {}};
    for (Node* root : engine_.Roots())
        if (root) Collect(root, st, counter, c);
    // Greater tuples come first: layer outweighs order, and order outweighs tree position. Layer 2
    // order 0 is therefore tested before layer 1 order 9.
    std::sort(c.begin(), c.end(), [](const Candidate& a, const Candidate& b) {
        return std::tie(a.layer, a.order, a.tree) > std::tie(b.layer, b.order, b.tree);
    });
    // Nothing is hit off the screen, wherever nodes have been moved.
    if (screen.x < 0 || screen.y < 0 || screen.x > Screen::kWidth || screen.y > Screen::kHeight)
        return nullptr;
    Vec2 p = Screen::ScreenToCanvas(screen);
    for (auto& cand : c) {
        if (cand.clipped && !cand.clip.Contains(p)) continue;
        if (Contains(cand.node, p)) return cand.node;
    }
    return nullptr;
}

// Click and drag are resolved separately, so a press on a button inside a list can give the button
// the click and the list the drag.
PointerHandler* Input::HandlerFor(Node* hit, bool wantDrag, Node** owner) const {
    for (Node* n = hit; n; n = n->parent()) {
        if (PointerHandler* h = HandlerOn(n, wantDrag, nullptr)) {
            if (owner) *owner = n;
            return h;
        }
    }
    if (owner) *owner = nullptr;
    return nullptr;
}

void Input::PointerDown(Vec2 screen, int pointerId) {
    // A second finger is ignored until the first is released, which keeps the single set of
    // gesture fields consistent.
    if (touchBlocked_ || pressed_) return;
    pressed_ = true;
    ++presses_;
    dragging_ = false;
    pointerId_ = pointerId;
    pressAt_ = lastAt_ = screen;
    Node* hit = Raycast(screen);
    Node* clickOwner = nullptr;
    Node* dragOwner = nullptr;
    PointerHandler* click = hit ? HandlerFor(hit, false, &clickOwner) : nullptr;
    PointerHandler* drag = hit ? HandlerFor(hit, true, &dragOwner) : nullptr;
    pressNode_ = NodeRef(clickOwner);
    dragNode_ = NodeRef(dragOwner);
    PointerEvent ev{screen, screen, {}};
    if (drag) drag->OnPointerDown(ev);
    if (click && click->IsInteractable()) click->OnPointerDown(ev);
    // A press elsewhere ends editing of the focused field.
    if (InputField* f = focusedField(); f && f->node() != clickOwner) Focus(nullptr);
}

void Input::PointerMove(Vec2 screen, int pointerId) {
    if (!pressed_ || pointerId != pointerId_) return;
    // The delta covers only the step since the last event, while the press point stays fixed for
    // the whole gesture. lastAt_ moves on even when nothing can be dragged.
    PointerEvent ev{screen, pressAt_, screen - lastAt_};
    lastAt_ = screen;
    PointerHandler* drag = Live(dragNode_.get(), true);
    if (!drag) return;
    // The distance is measured from the press point and must exceed the threshold. At 10, a move
    // of (6, 8) has length exactly 10 and is still a press; (7, 8), about 10.6, starts the drag.
    if (!dragging_ && (screen - pressAt_).Length() > dragThreshold) {
        dragging_ = true;
        drag->OnBeginDrag(ev);
        // Starting a drag cancels the click: the pressed handler is released and forgotten, so
        // PointerUp will not click it.
        if (PointerHandler* click = Live(pressNode_.get(), false)) click->OnPointerUp(ev);
        pressNode_ = NodeRef();
    }
    if (dragging_) drag->OnDrag(ev);
}

void Input::PointerUp(Vec2 screen, int pointerId) {
    // touchBlocked_ is not tested here, so a press accepted before blocking began still gets its
    // release.
    if (!pressed_ || pointerId != pointerId_) return;
    pressed_ = false;
    PointerEvent ev{screen, pressAt_, screen - lastAt_};
    lastAt_ = screen;
    if (dragging_) {
        dragging_ = false;
        if (PointerHandler* drag = Live(dragNode_.get(), true)) drag->OnEndDrag(ev);
        dragNode_ = NodeRef();
        return;
    }
    dragNode_ = NodeRef();
    Node* owner = pressNode_.get();
    pressNode_ = NodeRef();
    PointerHandler* click = Live(owner, false);
    if (!click) return;
    click->OnPointerUp(ev);
    // Blocking may have started since the press, even inside OnPointerUp just above; the release
    // is delivered but the click is withheld.
    if (touchBlocked_) return;
    // The raycast is repeated after OnPointerUp because the tree may have changed. A click needs
    // the release to resolve to the same owner as the press, so sliding off a button cancels it.
    Node* hit = Raycast(screen);
    Node* upOwner = nullptr;
    if (hit) HandlerFor(hit, false, &upOwner);
    if (upOwner == owner && !owner->destroyed() && owner->activeInHierarchy() &&
        click->IsInteractable())
        click->OnPointerClick(ev);
}

void Input::Tap(Vec2 screen) {
    PointerDown(screen);
    PointerUp(screen);
}

void Input::PressBack() {
    // GetBackDown compares frame numbers, so the key reads as down for exactly the next frame and
    // needs no reset.
    backFrame_ = Time::frameCount() + 1;
    // Handlers may add or remove entries while running, so the loop walks a copy. Owners are
    // checked just before each call, which skips one that an earlier handler deactivated.
    auto handlers = backHandlers_;
    for (auto& h : handlers) {
        Node* n = h.owner.get();
        if (!n || n->destroyed() || !n->activeInHierarchy()) continue;
        if (h.fn) h.fn();
    }
    // Entries whose owner is gone are dropped here, so owners need not unregister.
    std::erase_if(backHandlers_, [](const BackHandler& h) { return !h.owner; });
}

bool Input::GetBackDown() const {
    return Time::frameCount() == backFrame_;
}

uint64_t Input::AddBackHandler(Node* owner, std::function<void()> fn) {
    // Ids start at 1, so 0 can stand for no handler.
    backHandlers_.push_back({++nextBackId_, NodeRef(owner), std::move(fn)});
    return nextBackId_;
}

void Input::RemoveBackHandler(uint64_t id) {
    std::erase_if(backHandlers_, [id](const BackHandler& h) { return h.id == id; });
}

InputField* Input::focusedField() const {
    Node* n = focusNode_.get();
    if (!n || n->destroyed()) return nullptr;
    InputField* f = n->GetComponent<InputField>();
    // A field can leave editing by itself, as SubmitText does, without telling Input; asking the
    // field keeps a stale focusNode_ from counting as focus.
    return (f && f->focused()) ? f : nullptr;
}

void Input::Focus(InputField* field) {
    InputField* cur = focusedField();
    if (cur == field) return;
    // Focus is cleared before EndEdit so that an onEndEdit listener no longer finds the old field
    // focused. The new field must already have its own focused flag set, as OnPointerClick does,
    // or focusedField will not report it.
    focusNode_ = NodeRef();
    if (cur) cur->EndEdit();
    if (field) focusNode_ = NodeRef(field->node());
}

void Input::TextInput(const std::string& utf8) {
    if (InputField* f = focusedField()) f->AppendText(utf8);
}

void Input::KeyBackspace() {
    if (InputField* f = focusedField()) f->Backspace();
}

void Input::KeyReturn() {
    if (InputField* f = focusedField()) {
        focusNode_ = NodeRef();
        f->EndEdit();
        // Return that ends an edit does not also press the main button.
        return;
    }
    if (Node* main = ReachableMainButton()) Tap(main->ScreenCentre());
}

namespace {
void CollectMainButtons(Node* node, std::vector<Node*>& out) {
    if (!node->activeSelf() || node->destroyed()) return;
    if (const auto* b = node->GetComponent<Button>(); b && b->enabled() && b->mainButton)
        out.push_back(node);
    for (const auto& child : node->children()) CollectMainButtons(child.get(), out);
}
}  // namespace

Node* Input::ReachableMainButton() const {
    std::vector<Node*> mains;
    for (Node* root : engine_.Roots())
        if (root) CollectMainButtons(root, mains);
    // Later in the tree is drawn over earlier when two could be reached.
    for (auto it = mains.rbegin(); it != mains.rend(); ++it) {
        const auto* b = (*it)->GetComponent<Button>();
        if (b->IsInteractable() && Probe(*it).ok) return *it;
    }
    return nullptr;
}

void Input::Wheel(Vec2 screen, float notches) {
    if (touchBlocked_ || notches == 0.0f) return;
    for (Node* n = Raycast(screen); n != nullptr; n = n->parent()) {
        // A handler that returns false from OnScroll lets the wheel pass on to the next one
        // further out.
        if (PointerHandler* h = HandlerOn(n, true, nullptr); h && h->OnScroll(notches)) return;
    }
}

// Checks run from the node's own state outwards, and the first that fails gives the reason.
// Nothing is pressed, so a probe leaves the gesture state alone.
HitProbe Input::Probe(const Node* node) const {
    HitProbe r;
    if (!node || node->destroyed()) {
        r.reason = "destroyed";
        return r;
    }
    if (!node->activeInHierarchy()) {
        r.reason = "inactive";
        return r;
    }
    if (touchBlocked_) {
        r.reason = "touch blocked";
        return r;
    }
    Node* self = const_cast<Node*>(node);
    if (PointerHandler* h = HandlerFor(self, false, nullptr); h && !h->IsInteractable()) {
        r.reason = "not interactable";
        return r;
    }
    Vec2 c = node->ScreenCentre();
    if (c.x < 0 || c.y < 0 || c.x > Screen::kWidth || c.y > Screen::kHeight) {
        r.reason = "off screen";
        return r;
    }
    Node* hit = Raycast(c);
    if (!hit) {
        // An empty raycast can also mean that a RectMask clips the centre or a CanvasGroup lets
        // pointers through.
        r.reason = "not a raycast target";
        return r;
    }
    // A hit on a descendant counts, since HandlerFor climbs from there towards this node.
    if (hit == node || hit->IsDescendantOf(node)) {
        r.ok = true;
        return r;
    }
    r.coveredBy = hit;
    r.reason = "covered by " + hit->Path();
    return r;
}

// Empty because the back flag lapses once the frame count passes backFrame_.
void Input::EndFrame() {}

}  // namespace eng
