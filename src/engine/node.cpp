/*
 * Implements the scene tree: nodes own their children and components, and the code propagates the
 * active state, resolves transforms and runs per-node work (sequences, timers, tweens). StepFrame
 * drives one node, components first and then its jobs; it does not descend into children.
 * Callbacks may change the tree or the job lists while these are being walked, so the frame loops
 * go by index, entries are marked dead and swept later, and destroyPending_ and activeInHierarchy_
 * are rechecked after calls out. Destroy stops the work of a whole subtree at once, while TearDown
 * gives components their final callbacks.
 */
#include "engine/node.h"

#include <algorithm>
#include <atomic>

#include "engine/animator.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/engine.h"
#include "engine/grid.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/particle_effect.h"
#include "engine/rect_mask.h"
#include "engine/screen.h"
#include "engine/sprite_mask.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"
#include "engine/time.h"
#include "platform/log.h"

namespace eng {
namespace {

// Ids are pre-incremented, so the first is 1 and 0 stays free for a job that was not started.
// Sequences, timers and tweens draw from one job counter, so the three kinds do not share an id.
uint64_t g_nextNodeId = 0;
uint64_t g_nextJobId = 0;
// Bumped when a child is added, detached or reordered and when a node first becomes UI, but not on
// activation or movement. Moving a node with SetParent bumps it twice, so compare for change, not
// for a step of one.
uint64_t g_treeVersion = 0;

// Components removed while something may still be running inside them; freed at frame end.
std::vector<std::unique_ptr<Component>>& Graveyard() {
    static std::vector<std::unique_ptr<Component>> g;
    return g;
}

constexpr RectF kCanvasRect{0.0f, 0.0f, Screen::kWidth, Screen::kHeight};

Affine WorldRootTransform() {
    return Affine::Translate({Screen::kWidth * 0.5f, Screen::kHeight * 0.5f}) *
           Affine::Scale({Screen::kPixelsPerUnit, Screen::kPixelsPerUnit});
}

}  // namespace

// ---- NodeRef ----------------------------------------------------------------------------------

NodeRef::NodeRef(Node* node) : node_(node) {
    if (node) alive_ = node->AliveToken();
}

// ---- jobs ---------------------------------------------------------------------------------------

struct Node::Jobs {
    struct Seq {
        SequenceId id;
        Sequence seq;
        bool keepWhenInactive;
        bool dead;
    };
    struct Timer {
        TimerId id;
        double interval;
        double due;
        bool repeat;
        bool realtime;
        bool dead;
        std::function<void()> fn;
    };
    struct Tw {
        TweenId id;
        TweenPtr tween;
        int64_t addedFrame;
        bool dead;
    };
    std::vector<Seq> sequences;
    std::vector<Timer> timers;
    std::vector<Tw> tweens;
    // True while a sequence is being run or StepFrame walks the lists. Entries must not be erased
    // nor Jobs freed then; stop calls set dead and the outermost caller sweeps.
    bool stepping = false;

    bool Empty() const { return sequences.empty() && timers.empty() && tweens.empty(); }
    void Sweep() {
        std::erase_if(sequences, [](const Seq& s) { return s.dead; });
        std::erase_if(timers, [](const Timer& t) { return t.dead; });
        std::erase_if(tweens, [](const Tw& t) { return t.dead; });
    }
};

Node::Jobs& Node::jobs() {
    if (!jobs_) jobs_ = std::make_unique<Jobs>();
    return *jobs_;
}

// ---- construction ------------------------------------------------------------------------------

Node::Node(std::string name)
    : name_(std::move(name)), id_(++g_nextNodeId), alive_(std::make_shared<char>(0)) {}

// Makes no component callbacks of its own; OnDisable and OnDestroy come from TearDown, which has
// to run beforehand.
Node::~Node() {
    // Children first, while this node is still whole.
    children_.clear();
    components_.clear();
}

std::string Node::Path() const {
    std::vector<const Node*> chain;
    for (const Node* n = this; n; n = n->parent_) chain.push_back(n);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += (*it)->name_;
    }
    return out;
}

uint64_t Node::TreeVersion() {
    return g_treeVersion;
}

// ---- hierarchy ---------------------------------------------------------------------------------

Node* Node::Child(size_t index) const {
    if (index >= children_.size()) {
        plat::Log().warn("{}: no child {} (has {})", Path(), index, children_.size());
        return nullptr;
    }
    return children_[index].get();
}

// Takes ownership; a negative or too large index appends. The child's hierarchy state is refreshed
// only after linking, so enable or disable callbacks run with the new parent in place, and only if
// the effective state differs from what the child had.
Node* Node::AddChild(std::unique_ptr<Node> child, int index) {
    if (!child) return nullptr;
    Node* raw = child.get();
    raw->parent_ = this;
    size_t at = (index < 0 || static_cast<size_t>(index) > children_.size())
                    ? children_.size()
                    : static_cast<size_t>(index);
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), std::move(child));
    ++g_treeVersion;
    raw->RefreshActive(activeInHierarchy_);
    return raw;
}

Node* Node::CreateChild(std::string name, int index) {
    return AddChild(std::make_unique<Node>(std::move(name)), index);
}

Node* Node::CreateUIChild(std::string name, int index) {
    auto n = std::make_unique<Node>(std::move(name));
    n->MakeUI();
    return AddChild(std::move(n), index);
}

// Hands ownership to the caller; dropping the result deletes the subtree. Active state is left
// alone and no callbacks run, so moving between two active parents does not disable and re-enable
// the components.
std::unique_ptr<Node> Node::Detach() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const std::unique_ptr<Node>& p) { return p.get() == this; });
    if (it == siblings.end()) return nullptr;
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    ++g_treeVersion;
    return self;
}

void Node::SetParent(Node* newParent, int index) {
    if (!newParent || newParent == this || newParent->IsDescendantOf(this)) {
        plat::Log().warn("{}: cannot move under {}", Path(),
                         newParent ? newParent->Path() : "null");
        return;
    }
    if (!parent_) {
        plat::Log().warn("{}: a root node cannot be moved", Path());
        return;
    }
    // Detached first, so index counts the siblings without this node when the parent stays the
    // same.
    auto self = Detach();
    newParent->AddChild(std::move(self), index);
}

size_t Node::SiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return i;
    return 0;
}

void Node::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    size_t from = SiblingIndex();
    // index is the final position, since the node is taken out before it is put back. With A B C
    // D, moving A to 2 leaves B C D, then gives B C A D. The clamp makes a larger value mean last.
    index = std::min(index, s.size() - 1);
    if (from == index) return;
    auto self = std::move(s[from]);
    s.erase(s.begin() + static_cast<std::ptrdiff_t>(from));
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    ++g_treeVersion;
}

void Node::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->children_.size() - 1);
}
void Node::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Walks slash-separated names, one level of direct children per segment. Empty segments are
// skipped, so "a//b" equals "a/b" and an empty path returns this node. "#2" picks the third child
// by position; a "#" followed only by digits is not compared with names. Among equal names the
// first child wins.
Node* Node::Find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (seg.empty()) continue;
        const Node* next = nullptr;
        if (seg.size() > 1 && seg[0] == '#' &&
            seg.find_first_not_of("0123456789", 1) == std::string_view::npos) {
            size_t i =
                static_cast<size_t>(std::strtoul(std::string(seg.substr(1)).c_str(), nullptr, 10));
            if (i < cur->children_.size()) next = cur->children_[i].get();
        } else {
            for (auto& c : cur->children_)
                if (c->name_ == seg) {
                    next = c.get();
                    break;
                }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Node*>(cur);
}

// Depth first in child order, so a match deep under the first child is found before a direct
// second child. The node itself is not considered.
Node* Node::FindDeep(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (Node* n = c->FindDeep(name)) return n;
    }
    return nullptr;
}

bool Node::IsDescendantOf(const Node* ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

Node* Node::Root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

// ---- active ------------------------------------------------------------------------------------

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Pushes the effective state down and stops where nothing changes: a child that is switched off
// itself keeps its subtree untouched when the parent toggles. The flag is set before the
// callbacks, so code called from OnEnable or OnDisable already sees the new state.
void Node::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (destroyPending_) return;
    if (!now && jobs_) {
        // Going inactive ends ordinary sequences for good; they do not resume on reactivation.
        // Timers and tweens are not touched.
        for (auto& s : jobs_->sequences) {
            if (s.keepWhenInactive || s.dead) continue;
            s.dead = true;
            if (!jobs_->stepping) s.seq = Sequence{};
        }
        if (!jobs_->stepping) jobs_->Sweep();
    }
    NotifyEnable(now);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

void Node::NotifyEnable(bool enable) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (enable && c->enabled_ && !c->enableNotified_) {
            c->enableNotified_ = true;
            c->OnEnable();
        } else if (!enable && c->enableNotified_) {
            c->enableNotified_ = false;
            c->OnDisable();
        }
        // A callback may have flipped or destroyed the node; a nested flip has already notified
        // the components, so carrying on would send them stale calls.
        if (destroyPending_ || activeInHierarchy_ != enable) return;
    }
}

// ---- transform ---------------------------------------------------------------------------------

RectF Node::ChildReferenceRect() const {
    if (rect_) return LocalRect();
    return kCanvasRect;
}

Vec2 Node::LocalPositionFromRect() const {
    Vec2 pos;
    RectF ref = (parent_ && parent_->rect_) ? parent_->LocalRect() : kCanvasRect;
    ResolveRect(*rect_, ref, &pos, nullptr);
    return pos;
}

Vec2 Node::position() const {
    return rect_ ? LocalPositionFromRect() : position_;
}

void Node::SetPosition(Vec2 p) {
    if (rect_) {
        // A rect's position is derived from its anchors, so the move is applied as a difference:
        // resolved at (100, 50) and asked for (130, 50), anchoredPosition grows by (30, 0).
        rect_->anchoredPosition += p - LocalPositionFromRect();
    } else {
        position_ = p;
    }
}

Affine Node::LocalTransform() const {
    return Affine::Compose(position(), rotation_, scale_);
}

// The base depends on the kind of node. A rect under a rect builds on its parent; a rect under a
// plain node, or with no parent, starts directly in canvas space and ignores the parent's
// transform; a plain node builds on its parent, or on the world root without one. Nothing is
// cached here, so each call climbs the tree again.
Affine Node::CanvasTransform() const {
    if (rect_) {
        if (parent_ && parent_->rect_) return parent_->CanvasTransform() * LocalTransform();
        return LocalTransform();
    }
    if (parent_) return parent_->CanvasTransform() * LocalTransform();
    return WorldRootTransform() * LocalTransform();
}

Vec2 Node::CanvasPosition() const {
    return CanvasTransform().Apply({0, 0});
}

void Node::SetCanvasPosition(Vec2 p) {
    // Has to pick the same parent space as CanvasTransform, or the node would land elsewhere. The
    // default Affine stands for canvas space itself.
    Affine parentT;
    if (rect_) {
        if (parent_ && parent_->rect_) parentT = parent_->CanvasTransform();
    } else {
        parentT = parent_ ? parent_->CanvasTransform() : WorldRootTransform();
    }
    SetPosition(parentT.Inverse().Apply(p));
}

Vec2 Node::WorldPosition() const {
    return WorldRootTransform().Inverse().Apply(CanvasPosition());
}

void Node::SetWorldPosition(Vec2 p) {
    SetCanvasPosition(WorldRootTransform().Apply(p));
}

Vec2 Node::ScreenCentre() const {
    Vec2 local = rect_ ? LocalRect().Centre() : Vec2{0, 0};
    return Screen::CanvasToScreen(CanvasTransform().Apply(local));
}

RectTransform& Node::MakeUI() {
    if (!rect_) {
        rect_ = std::make_unique<RectTransform>();
        ++g_treeVersion;
    }
    return *rect_;
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
    MakeUI().anchorMin = min;
    rect_->anchorMax = max;
}
void Node::SetPivot(Vec2 pivot) {
    MakeUI().pivot = pivot;
}
void Node::SetAnchoredPosition(Vec2 p) {
    MakeUI().anchoredPosition = p;
}
Vec2 Node::anchoredPosition() const {
    return rect_ ? rect_->anchoredPosition : Vec2{};
}
void Node::SetSizeDelta(Vec2 size) {
    MakeUI().sizeDelta = size;
}

Vec2 Node::RectSize() const {
    if (!rect_) return {};
    Vec2 size;
    RectF ref = (parent_ && parent_->rect_) ? parent_->LocalRect() : kCanvasRect;
    ResolveRect(*rect_, ref, nullptr, &size);
    return size;
}

RectF Node::LocalRect() const {
    if (!rect_) return {};
    Vec2 s = RectSize();
    // Origin at the pivot: size 200 by 100 with pivot (0.5, 0.5) gives {-100, -50, 200, 100}.
    return {-rect_->pivot.x * s.x, -rect_->pivot.y * s.y, s.x, s.y};
}

RectF Node::ScreenRect() const {
    RectF r = LocalRect();
    Affine t = CanvasTransform();
    Vec2 corners[4] = {t.Apply({r.x, r.y}), t.Apply({r.x + r.w, r.y}), t.Apply({r.x, r.y + r.h}),
                       t.Apply({r.x + r.w, r.y + r.h})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    // Flips from y up to y down: the highest canvas edge y1 becomes the top. With y0 100 and y1
    // 300, the top is kHeight - 300 and the height 200.
    return {x0, Screen::kHeight - y1, x1 - x0, y1 - y0};
}

Color Node::WorldColor() const {
    Color c = color_;
    // Group alpha multiplies into this node's alpha and so carries to descendants through the
    // recursion; alpha 0.8 with a group of 0.5 on the same node gives 0.4 before the parents are
    // applied.
    if (auto* g = GetComponent<CanvasGroup>(); g && g->enabled()) c.a *= g->alpha;
    if (parent_) c = parent_->WorldColor() * c;
    return c;
}

// ---- components --------------------------------------------------------------------------------

void Node::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->node_ = this;
    components_.push_back(std::move(c));
    raw->Awake();
    if (!destroyPending_ && activeInHierarchy_ && raw->enabled_ && !raw->enableNotified_) {
        raw->enableNotified_ = true;
        raw->OnEnable();
    }
}

void Node::RemoveComponent(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    if (it == components_.end()) return;
    // Taken out of the list before its callbacks, so lookups from OnDisable or OnDestroy no longer
    // find it. Only a component that was told it is enabled is told it is disabled. The object
    // then goes to the graveyard because the caller may be one of its own methods.
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    if (owned->enableNotified_) {
        owned->enableNotified_ = false;
        owned->OnDisable();
    }
    owned->OnDestroy();
    Graveyard().push_back(std::move(owned));
}

// ---- lifetime ----------------------------------------------------------------------------------

void Node::CancelWork() {
    if (!jobs_) return;
    // Reached from inside a running job: freeing Jobs would pull the lists from under StepFrame or
    // StartSequence, so entries are only marked and the stepping code cleans up.
    if (jobs_->stepping) {
        for (auto& s : jobs_->sequences) s.dead = true;
        for (auto& t : jobs_->timers) t.dead = true;
        for (auto& t : jobs_->tweens) {
            t.dead = true;
            if (t.tween) t.tween->Kill();
        }
        return;
    }
    jobs_.reset();
}

void Node::Destroy() {
    if (destroyPending_) return;
    // Everything below stops now; memory goes at the end of the frame.
    std::vector<Node*> stack{this};
    // The whole subtree is marked before anything is torn down, so no descendant begins another
    // step.
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        n->destroyPending_ = true;
        n->CancelWork();
        for (auto& c : n->children_) stack.push_back(c.get());
    }
    if (Engine* e = Engine::Current()) {
        e->QueueDestroy(this);
    } else if (parent_) {
        // With no engine there is no frame end to wait for, so it happens at once. A root has no
        // parent to drop it and stays with its owner, only marked.
        TearDown();
        Detach();  // deleted here
    }
}

// This node's components get their callbacks before the children's, while the destructor frees
// children first. OnDisable goes only to components that had been told they were enabled.
void Node::TearDown() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->enableNotified_) {
            c->enableNotified_ = false;
            c->OnDisable();
        }
        c->OnDestroy();
    }
    destroyPending_ = true;
    CancelWork();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->TearDown();
}

void Node::DontDestroyOnLoad() {
    Engine* e = Engine::Current();
    if (!e) return;
    Node* root = e->persistentRoot();
    if (parent_ == root || this == root) return;
    if (!parent_) {
        plat::Log().warn("{}: a scene root cannot survive scene loads", Path());
        return;
    }
    SetParent(root);
}

// ---- sequences ---------------------------------------------------------------------------------

SequenceId Node::StartSequence(Sequence seq, bool keepWhenInactive) {
    if (destroyPending_ || !seq.Valid()) return 0;
    if (!activeInHierarchy_ && !keepWhenInactive) {
        plat::Log().warn("{}: sequence not started, the node is inactive", Path());
        return 0;
    }
    SequenceId id = ++g_nextJobId;
    Jobs& j = jobs();
    // The slot goes in with an empty sequence first, so that a stop or deactivation during Begin
    // has an entry to mark dead.
    j.sequences.push_back({id, Sequence{}, keepWhenInactive, false});
    // Run up to the first wait. It may start or stop other work here, so it runs from a local
    // and is put back in its slot afterwards.
    bool wasStepping = j.stepping;
    j.stepping = true;
    seq.Begin();
    // Looked up again by id, as Begin may have changed the vector. A sequence that finished before
    // its first wait is marked dead here; its id is still returned, and IsSequenceRunning then
    // says false.
    for (auto& e : j.sequences) {
        if (e.id != id) continue;
        if (seq.Done()) e.dead = true;
        e.seq = std::move(seq);
        break;
    }
    // Restored rather than cleared: when started from inside a step, the outer loop still needs
    // the lists left intact.
    j.stepping = wasStepping;
    if (!wasStepping) j.Sweep();
    return id;
}

void Node::StopSequence(SequenceId id) {
    if (!jobs_) return;
    for (auto& s : jobs_->sequences)
        if (s.id == id) s.dead = true;
    if (!jobs_->stepping) jobs_->Sweep();
}

void Node::StopAllSequences() {
    if (!jobs_) return;
    for (auto& s : jobs_->sequences) s.dead = true;
    if (!jobs_->stepping) jobs_->Sweep();
}

bool Node::IsSequenceRunning(SequenceId id) const {
    if (!jobs_) return false;
    for (auto& s : jobs_->sequences)
        if (s.id == id) return !s.dead;
    return false;
}

size_t Node::RunningSequenceCount() const {
    if (!jobs_) return 0;
    return static_cast<size_t>(std::count_if(jobs_->sequences.begin(), jobs_->sequences.end(),
                                             [](const Jobs::Seq& s) { return !s.dead; }));
}

// ---- timers ------------------------------------------------------------------------------------

TimerId Node::Every(double interval, std::function<void()> fn, double firstDelay, bool realtime) {
    if (destroyPending_ || !fn) return 0;
    if (interval < 1e-3) {
        plat::Log().warn("{}: timer interval {} too short, using 0.001 s", Path(), interval);
        interval = 1e-3;
    }
    double now = realtime ? Time::realtime() : Time::time();
    TimerId id = ++g_nextJobId;
    // A negative firstDelay means one full interval; 0 makes the timer due at the next timer pass.
    jobs().timers.push_back({id, interval, now + (firstDelay < 0 ? interval : firstDelay), true,
                             realtime, false, std::move(fn)});
    return id;
}

TimerId Node::After(double delay, std::function<void()> fn, bool realtime) {
    if (destroyPending_ || !fn) return 0;
    double now = realtime ? Time::realtime() : Time::time();
    TimerId id = ++g_nextJobId;
    jobs().timers.push_back({id, 0.0, now + delay, false, realtime, false, std::move(fn)});
    return id;
}

void Node::CancelTimer(TimerId id) {
    if (!jobs_) return;
    for (auto& t : jobs_->timers)
        if (t.id == id) t.dead = true;
    if (!jobs_->stepping) jobs_->Sweep();
}

void Node::CancelTimers() {
    if (!jobs_) return;
    for (auto& t : jobs_->timers) t.dead = true;
    if (!jobs_->stepping) jobs_->Sweep();
}

// ---- tweens ------------------------------------------------------------------------------------

TweenId Node::RunTween(TweenPtr tween) {
    if (destroyPending_ || !tween) return 0;
    TweenId id = ++g_nextJobId;
    // Remembers the frame so StepFrame skips the tween until the next one: added in frame 10,
    // first stepped in frame 11.
    jobs().tweens.push_back({id, std::move(tween), Time::frameCount(), false});
    return id;
}

namespace {
template <typename Slot>
void StopTweenSlot(Slot& t, Node* target, bool complete) {
    // A dead slot is left alone so Finish is not applied twice. Finish comes before Kill, so the
    // target gets its end state while the tween has not yet been killed.
    if (t.dead) return;
    if (complete && t.tween) t.tween->Finish(target);
    if (t.tween) t.tween->Kill();
    t.dead = true;
}
}  // namespace

void Node::StopTween(TweenId id, bool complete) {
    if (!jobs_) return;
    for (auto& t : jobs_->tweens)
        if (t.id == id) StopTweenSlot(t, this, complete);
    if (!jobs_->stepping) jobs_->Sweep();
}

bool Node::IsTweenRunning(TweenId id) const {
    if (!jobs_) return false;
    for (auto& t : jobs_->tweens)
        if (t.id == id) return !t.dead;
    return false;
}

void Node::KillTweens(bool complete) {
    if (!jobs_) return;
    for (auto& t : jobs_->tweens) StopTweenSlot(t, this, complete);
    if (!jobs_->stepping) jobs_->Sweep();
}

size_t Node::RunningTweenCount() const {
    if (!jobs_) return 0;
    return static_cast<size_t>(std::count_if(jobs_->tweens.begin(), jobs_->tweens.end(),
                                             [](const Jobs::Tw& t) { return !t.dead; }));
}

// ---- frame -------------------------------------------------------------------------------------

void Node::StepFrame(float dt, float unscaledDt) {
    if (destroyPending_) return;
    if (activeInHierarchy_) {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (!c->enabled_) continue;
            if (!c->started_) {
                c->started_ = true;
                c->Start();
                if (destroyPending_ || !activeInHierarchy_) break;
                if (!c->enabled_) continue;
            }
            c->Update(dt);
            if (destroyPending_ || !activeInHierarchy_) break;
        }
    }
    // Jobs are processed even on an inactive node: timers and tweens go on, and of the sequences
    // only those marked keepWhenInactive.
    if (!jobs_ || destroyPending_ || jobs_->Empty()) return;
    Jobs& j = *jobs_;
    j.stepping = true;
    int64_t frame = Time::frameCount();

    for (size_t i = 0; i < j.sequences.size() && !destroyPending_; ++i) {
        if (j.sequences[i].dead) continue;
        if (!activeInHierarchy_ && !j.sequences[i].keepWhenInactive) continue;
        // Step from a local: the coroutine may start sequences and grow the vector.
        SequenceId id = j.sequences[i].id;
        Sequence s = std::move(j.sequences[i].seq);
        bool done = s.Step();
        for (auto& e : j.sequences) {
            if (e.id != id) continue;
            if (done) e.dead = true;
            e.seq = std::move(s);
            break;
        }
    }

    for (size_t i = 0; i < j.timers.size() && !destroyPending_; ++i) {
        if (j.timers[i].dead) continue;
        double now = j.timers[i].realtime ? Time::realtime() : Time::time();
        int guard = 0;
        // Catches up on missed beats: due 1.0, interval 0.1 and now 1.25 fire for 1.0, 1.1 and
        // 1.2, leaving due at 1.3. The 1e-9 absorbs rounding, and after 1000 calls the rest waits
        // for the next frame.
        while (!j.timers[i].dead && now + 1e-9 >= j.timers[i].due && guard++ < 1000) {
            if (j.timers[i].repeat) {
                // due moves on from its old value, not from now, so a late frame does not shift
                // the later beats.
                j.timers[i].due += j.timers[i].interval;
            } else {
                j.timers[i].dead = true;
            }
            // Copied because the callback may add timers, which can reallocate the vector and move
            // the function being run. The slot is updated before the call, so cancelling from
            // inside sticks.
            auto fn = j.timers[i].fn;
            fn();
            if (destroyPending_) break;
        }
    }

    for (size_t i = 0; i < j.tweens.size() && !destroyPending_; ++i) {
        auto& slot = j.tweens[i];
        if (slot.dead || slot.addedFrame == frame) continue;
        // Step may add tweens and invalidate slot, so only the tween pointer is used afterwards
        // and the entry is indexed afresh.
        Tween* t = slot.tween.get();
        t->Step(this, t->realtime() ? unscaledDt : dt);
        if (t->done() && !destroyPending_) j.tweens[i].dead = true;
    }

    j.stepping = false;
    if (destroyPending_) {
        jobs_.reset();
        return;
    }
    j.Sweep();
}

void Node::StepFixed(float dt) {
    if (destroyPending_ || !activeInHierarchy_) return;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->enabled_) continue;
        // Start comes before the first FixedUpdate, as it does before the first Update.
        if (!c->started_) {
            c->started_ = true;
            c->Start();
            if (destroyPending_ || !activeInHierarchy_) return;
            if (!c->enabled_) continue;
        }
        c->FixedUpdate(dt);
        if (destroyPending_ || !activeInHierarchy_) return;
    }
}

void FreeRemovedComponents() {
    // Run this only when no removed component still has a method on the call stack, since it
    // deletes them.
    Graveyard().clear();
}

// ---- description -------------------------------------------------------------------------------

std::string Node::Describe() const {
    std::string out = name_;
    // [inactive] means switched off itself; [hidden] means switched on but under an inactive
    // ancestor.
    if (!activeSelf_)
        out += " [inactive]";
    else if (!activeInHierarchy_)
        out += " [hidden]";
    if (!components_.empty()) {
        out += " (";
        for (size_t i = 0; i < components_.size(); ++i) {
            const Component& c = *components_[i];
            if (i) out += ", ";
            out += c.Describe();
        }
        out += ")";
    }
    return out;
}

}  // namespace eng
