/*
 * Puts a layout file under a screen's root node and makes sure the names the screen binds can be
 * found. AdoptLayout loads the tree, MissingNodes compares it with the required names, and
 * IfIncomplete decides between refusing and filling the gaps with hidden nodes. FindNamed and
 * OnClick then serve the screen for binding its nodes and buttons.
 */
#include "engine/screen_layout.h"

#include <memory>

#include "engine/button.h"
#include "engine/layout.h"
#include "engine/node.h"
#include "engine/sprite_cache.h"
#include "platform/log.h"

namespace eng {

namespace {

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    // The separator goes before each name but the first: "A" and "B" give "A, B".
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

}  // namespace

std::vector<std::string> MissingNodes(const Node& tree, NodeNames required) {
    std::vector<std::string> missing;
    for (const char* name : required) {
        if (tree.name() != name && !tree.FindDeep(name)) missing.emplace_back(name);
    }
    return missing;
}

// False does not mean that root is unchanged: with StandIn, a partial tree and the hidden nodes
// have been added by then.
bool AdoptLayout(Node* root, std::string_view layout, NodeNames required, IfIncomplete ifIncomplete,
                 SpriteCache* sprites) {
    if (!root) return false;
    // The same cache resolves the path and is passed to the loader, so both work with one content
    // directory.
    SpriteCache& cache = sprites ? *sprites : SpriteCache::Default();
    std::unique_ptr<Node> tree;
    if (!layout.empty()) {
        const std::string full = cache.Resolve(layout);
        if (full.empty()) {
            plat::Log().warn("{}: layout path outside the content directory", layout);
        } else {
            tree = LoadLayoutFile(full, cache);
        }
    }
    // A missing or broken file loads as an empty node; the loader has said why.
    if (tree && tree->ChildCount() == 0) tree.reset();
    std::vector<std::string> missing;
    if (tree) missing = MissingNodes(*tree, required);
    if (tree && missing.empty()) {
        root->AddChild(std::move(tree));
        return true;
    }
    if (ifIncomplete == IfIncomplete::Refuse) {
        if (tree) plat::Log().warn("{}: missing node {}; layout not used", layout, Joined(missing));
        return false;
    }
    // Say "Title" and "Close" are required and the file has only "Title": the tree is adopted and
    // "Close" becomes a hidden child of root. Without a tree, both names get hidden nodes.
    if (tree) {
        root->AddChild(std::move(tree));
        plat::Log().warn("{}: missing node {}; the screen runs without it", layout,
                         Joined(missing));
    } else {
        for (const char* name : required) missing.emplace_back(name);
    }
    // Added to root and not to the tree, so a search from root finds them even when nothing was
    // loaded.
    for (const std::string& name : missing) root->CreateUIChild(name)->SetActive(false);
    return false;
}

Node* FindNamed(Node* root, std::string_view name) {
    if (!root) return nullptr;
    return root->name() == name ? root : root->FindDeep(name);
}

// The node must not be null; OnClick checks that before calling.
Button* ButtonOf(Node* node) {
    if (auto* button = node->GetComponent<Button>()) return button;
    return node->AddComponent<Button>();
}

Connection OnClick(Node* node, std::function<void()> fn) {
    if (!node) {
        plat::Log().warn("OnClick on a missing node");
        return {};
    }
    return ButtonOf(node)->onClick.Connect(std::move(fn));
}

}  // namespace eng
