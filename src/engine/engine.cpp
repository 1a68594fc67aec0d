/*
 * Drives the frame loop over two trees, the active scene and the persistent root, and finds and
 * prints nodes in them. Frame advances time, runs the due fixed ticks, steps the nodes, and then
 * frees queued nodes and switches scenes, so that no tree is taken apart while it is being walked.
 * Nodes to destroy wait in doomed_ between QueueDestroy and FlushDestroyed.
 */
#include "engine/engine.h"

#include <cctype>
#include <charconv>

#include "engine/node.h"
#include "engine/time.h"
#include "platform/clamp_int.h"
#include "platform/log.h"

namespace eng {
namespace {
Engine* g_current = nullptr;
}  // namespace

Engine::Engine()
    : persistent_(std::make_unique<Node>("DontDestroyOnLoad")), input_(*this), scenes_(*this) {
    // The former engine is restored by the destructor, so nested engines must end in reverse order
    // of creation.
    previous_ = g_current;
    g_current = this;
    Time::Reset();
    scenes_.Activate("", -1, std::make_unique<Node>("Scene"));
}

Engine::~Engine() {
    // The scene goes before the persistent tree, and g_current changes last, so teardown hooks can
    // still reach this engine through Current().
    scenes_.Activate("", -1, nullptr);
    persistent_->TearDown();
    persistent_.reset();
    FreeRemovedComponents();
    g_current = previous_;
}

Engine* Engine::Current() {
    return g_current;
}

Node* Engine::sceneRoot() const {
    return scenes_.activeRoot();
}

void Engine::Frame(double realDt) {
    inFrame_ = true;
    int ticks = Time::BeginFrame(realDt);
    float fixed = Time::fixedDeltaTime();
    for (int t = 0; t < ticks; ++t) {
        for (Node* root : Roots())
            if (root) WalkFixed(root, fixed);
    }
    float dt = Time::deltaTime();
    float udt = Time::unscaledDeltaTime();
    for (Node* root : Roots())
        if (root) Walk(root, dt, udt);
    // The first flush clears this frame's destroyed nodes before a scene switch; the second takes
    // those queued during the switch.
    FlushDestroyed();
    scenes_.ProcessPending();
    FlushDestroyed();
    input_.EndFrame();
    inFrame_ = false;
}

void Engine::RunFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) Frame(dt);
}

void Engine::RunFor(double seconds, double dt) {
    // Count frames up front so float drift never adds or drops one.
    int frames = plat::ClampToInt<int>(seconds / dt + 0.5);
    RunFrames(frames, dt);
}

void Engine::Walk(Node* node, float dt, float udt) {
    node->StepFrame(dt, udt);
    // The index and the fresh ChildCount let an update add children: the vector may reallocate,
    // which would break an iterator, and children appended are still reached.
    for (size_t i = 0; i < node->ChildCount(); ++i) Walk(node->children()[i].get(), dt, udt);
}

void Engine::WalkFixed(Node* node, float dt) {
    if (!node->activeInHierarchy() || node->destroyed()) return;
    node->StepFixed(dt);
    for (size_t i = 0; i < node->ChildCount(); ++i) WalkFixed(node->children()[i].get(), dt);
}

void Engine::QueueDestroy(Node* node) {
    doomed_.push_back(node->Ref());
}

void Engine::FlushDestroyed() {
    while (!doomed_.empty()) {
        // Teardown may queue more nodes, so the batch is moved out before the loop and the outer
        // while picks up the newcomers.
        auto batch = std::move(doomed_);
        doomed_.clear();
        for (auto& ref : batch) {
            Node* n = ref.get();
            // The reference is empty when the node has already gone, for example with a parent
            // earlier in the batch.
            if (!n) continue;
            if (!n->parent()) {
                plat::Log().warn("{}: a root node is not destroyed", n->name());
                continue;
            }
            n->TearDown();
            n->Detach();  // deleted here
        }
    }
    FreeRemovedComponents();
}

namespace {

Node* FirstNamed(Node* n, std::string_view name) {
    // A destroyed node hides its whole subtree from the search, even while it still waits to be
    // freed.
    if (!n || n->destroyed()) return nullptr;
    if (n->name() == name) return n;
    for (auto& c : n->children())
        if (Node* f = FirstNamed(c.get(), name)) return f;
    return nullptr;
}

}  // namespace

Node* Engine::Resolve(std::string_view path) const {
    size_t end = path.find_first_of("/#");
    std::string_view head = path.substr(0, end);
    Node* cur = nullptr;
    if (head.empty()) return nullptr;
    for (Node* root : Roots()) {
        if ((cur = FirstNamed(root, head))) break;
    }
    // Each round takes one separator and the segment after it. Shop/List#2 finds Shop anywhere,
    // then List among its direct children, then the third child, since indices start at 0.
    while (cur && end != std::string_view::npos && end < path.size()) {
        char sep = path[end];
        size_t next = path.find_first_of("/#", end + 1);
        std::string_view seg = path.substr(
            end + 1, next == std::string_view::npos ? std::string_view::npos : next - end - 1);
        end = next;
        if (sep == '#') {
            if (seg.empty() || seg.find_first_not_of("0123456789") != std::string_view::npos)
                return nullptr;
            size_t i = 0;
            auto [end_ptr, ec] = std::from_chars(seg.data(), seg.data() + seg.size(), i);
            // The digits were checked above, so this rejects numbers too large for size_t.
            if (ec != std::errc() || end_ptr != seg.data() + seg.size()) return nullptr;
            cur = i < cur->ChildCount() ? cur->children()[i].get() : nullptr;
        } else if (!seg.empty()) {
            Node* found = nullptr;
            for (auto& c : cur->children())
                if (c->name() == seg) {
                    found = c.get();
                    break;
                }
            cur = found;
        }
    }
    return cur;
}

namespace {
void DumpInto(const Node* n, int depth, std::string& out) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += n->Describe();
    out += '\n';
    for (auto& c : n->children()) DumpInto(c.get(), depth + 1, out);
}
}  // namespace

std::string Engine::Dump(const Node* from) {
    std::string out;
    if (from) DumpInto(from, 0, out);
    return out;
}

}  // namespace eng
