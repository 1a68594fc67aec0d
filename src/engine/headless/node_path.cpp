/*
 * Finds a node from a written path. The path is cut into steps, the first step picks a start node
 * by searching whole trees, and each later step goes down one level by name or position. The first
 * step that fails ends the search with an error text; other nodes with the start name are not
 * tried.
 */
#include "engine/headless/node_path.h"

#include <charconv>

#include "engine/node.h"

namespace eng {
namespace {

// Tests a node before its children and finishes one child's subtree before the next, so a deep
// match in an early branch beats a shallow one in a later branch.
Node* FirstNamed(Node* from, std::string_view name) {
    if (from->name() == name) return from;
    for (const auto& child : from->children())
        if (Node* hit = FirstNamed(child.get(), name)) return hit;
    return nullptr;
}

bool ParseIndex(std::string_view text, size_t& index) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
    // The number must fill the whole text: "2x" stops at the x and is refused.
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits "a/b#1#2/c" into "a", "b", "#1", "#2", "c".
std::vector<std::string_view> Steps(std::string_view path) {
    std::vector<std::string_view> steps;
    size_t start = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        // A '#' ends the step before it but stays as the first character of its own. In "list#2"
        // the cut at 4 gives "list", start stays at 4, and the end of the path gives "#2".
        if (i == path.size() || path[i] == '/' || (path[i] == '#' && i > start)) {
            // Empty steps are dropped, so "list/#2" equals "list#2" and Resolve can call front()
            // on a step.
            if (i > start) steps.push_back(path.substr(start, i - start));
            start = (i < path.size() && path[i] == '/') ? i + 1 : i;
        }
    }
    return steps;
}

}  // namespace

NodePath::Result NodePath::Resolve(std::string_view path, const std::vector<Node*>& roots) {
    const std::vector<std::string_view> steps = Steps(path);
    if (steps.empty() || steps.front().front() == '#')
        return {nullptr, "no node name in '" + std::string(path) + "'"};
    Node* node = nullptr;
    for (Node* root : roots) {
        if (root && (node = FirstNamed(root, steps.front()))) break;
    }
    if (!node) return {nullptr, "no node named '" + std::string(steps.front()) + "'"};
    for (size_t i = 1; i < steps.size(); ++i) {
        const std::string_view step = steps[i];
        Node* next = nullptr;
        if (step.front() == '#') {
            size_t index = 0;
            if (!ParseIndex(step.substr(1), index))
                return {nullptr, "bad child position '" + std::string(step) + "'"};
            if (index < node->ChildCount()) next = node->children()[index].get();
            if (!next)
                return {nullptr, node->Path() + " has " + std::to_string(node->ChildCount()) +
                                     " children, no child " + std::string(step)};
        } else {
            for (const auto& child : node->children())
                if (child->name() == step) {
                    next = child.get();
                    break;
                }
            if (!next)
                return {nullptr, "no child '" + std::string(step) + "' under " + node->Path()};
        }
        node = next;
    }
    return {node, {}};
}

}  // namespace eng
