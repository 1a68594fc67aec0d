/*
 * Keeps the table of scene builders and swaps the active scene. LoadScene and LoadSceneAsync
 * merely record a request; ProcessPending builds the root and hands it to Activate, so a node may
 * ask for a new scene without being destroyed under its own call. Async requests run first, then
 * the single pending name, which therefore ends up active when both are due.
 */
#include "engine/scene_manager.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/node.h"
#include "platform/log.h"

namespace eng {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}
SceneManager::~SceneManager() = default;

// Registering a known name replaces its index and builder in place, so names stay unique in the
// table.
void SceneManager::Register(std::string name, int buildIndex, Builder builder) {
    for (auto& e : entries_)
        if (e.name == name) {
            e.index = buildIndex;
            e.builder = std::move(builder);
            return;
        }
    entries_.push_back({std::move(name), buildIndex, std::move(builder)});
}

const SceneManager::Entry* SceneManager::FindEntry(std::string_view name) const {
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

bool SceneManager::HasScene(std::string_view name) const {
    return FindEntry(name) != nullptr;
}

void SceneManager::LoadScene(std::string_view name) {
    if (!FindEntry(name)) {
        plat::Log().error("Scene \"{}\" is not registered", name);
        return;
    }
    // One slot: a second call before ProcessPending overwrites the first.
    pending_ = std::string(name);
}

void SceneManager::LoadScene(int buildIndex) {
    for (auto& e : entries_)
        if (e.index == buildIndex) {
            pending_ = e.name;
            return;
        }
    plat::Log().error("No scene with build index {}", buildIndex);
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncLoad>();
    op->name_ = std::string(name);
    if (!FindEntry(name)) {
        plat::Log().error("Scene \"{}\" is not registered", name);
        // An unknown name gives an operation that is already done, so a caller waiting on isDone()
        // does not wait forever. It is never queued.
        op->done_ = true;
        op->progress_ = 1.0f;
        return op;
    }
    async_.push_back(op);
    return op;
}

std::unique_ptr<Node> SceneManager::Build(const Entry& e) {
    std::unique_ptr<Node> root = e.builder ? e.builder() : nullptr;
    // A missing builder or a null result still gives a scene: an empty node with the scene's name.
    if (!root) root = std::make_unique<Node>(e.name);
    return root;
}

void SceneManager::ProcessPending() {
    // Async loads: built on the first frame end, held at 0.9 until activation is allowed.
    for (size_t i = 0; i < async_.size();) {
        // A copy of the pointer keeps the operation alive past the erase below, and stays valid if
        // a builder queues another load and the vector grows.
        auto op = async_[i];
        const Entry* e = FindEntry(op->name_);
        if (!op->built_ && e) {
            op->built_ = Build(*e);
            op->progress_ = 0.9f;
        }
        // With activation allowed from the start, building and activating happen in the same call.
        if (op->allowSceneActivation && e) {
            Activate(e->name, e->index, std::move(op->built_));
            op->progress_ = 1.0f;
            op->done_ = true;
            // The next operation moves into slot i, so i must not advance.
            async_.erase(async_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    if (!pending_.empty()) {
        // Emptied before building and activating, so a LoadScene made from a builder or a signal
        // handler is kept for the next call.
        std::string name = std::move(pending_);
        pending_.clear();
        if (const Entry* e = FindEntry(name)) Activate(e->name, e->index, Build(*e));
    }
}

void SceneManager::Activate(std::string name, int index, std::unique_ptr<Node> root) {
    // Copied before the name is overwritten, since the signal reports both. The new root is
    // already built when the old one is torn down.
    std::string old = activeName_;
    if (active_) {
        active_->TearDown();
        active_.reset();
    }
    active_ = std::move(root);
    activeName_ = std::move(name);
    activeIndex_ = index;
    if (active_) activeSceneChanged.Emit(old, activeName_);
}

}  // namespace eng
