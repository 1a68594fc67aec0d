#pragma once
// Screens driven the way a player (or a headless script) drives them: nodes by their script
// names, taps that must land on the node, what a node shows.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/text.h"

namespace eng::test {

// Active in the hierarchy.
inline bool Showing(const Engine& engine, const std::string& name) {
    Node* n = engine.Resolve(name);
    return n != nullptr && n->activeInHierarchy();
}

// The first text at or below the node, or "<none>".
inline std::string TextOf(const Engine& engine, const std::string& name) {
    Node* n = engine.Resolve(name);
    auto* t = n ? n->GetComponentInChildren<Text>() : nullptr;
    return t ? t->text() : "<none>";
}

// A tap at the node's centre, which must reach it; then one frame.
inline void Tap(Engine& engine, const std::string& name) {
    Node* n = engine.Resolve(name);
    ASSERT_NE(n, nullptr) << name;
    const auto probe = engine.input().Probe(n);
    ASSERT_TRUE(probe.ok) << name << ": " << probe.reason;
    engine.input().Tap(n->ScreenCentre());
    engine.RunFrames(1);
}

}  // namespace eng::test
