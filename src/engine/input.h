#pragma once
// Pointer input in screen points (750 x 1334, y down), one pointer at a time (multi-touch off).
// A press goes to the topmost raycast target under it (reverse draw order) and from there to
// the nearest pointer handler at or above it; an Image, Text or Button in front blocks what
// is behind. The device back key reaches every registered handler whose owner is active.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"

namespace eng {

class Engine;
class PointerHandler;
class InputField;

// Whether a press at a node's centre would reach it.
struct HitProbe {
    bool ok = false;
    // "", "destroyed", "inactive", "not interactable", "touch blocked", "off screen",
    // "not a raycast target", or "covered by <path>".
    std::string reason;
    const Node* coveredBy = nullptr;
};

class Input {
  public:
    explicit Input(Engine& engine) : engine_(engine) {}

    void PointerDown(Vec2 screen, int pointerId = 0);
    void PointerMove(Vec2 screen, int pointerId = 0);
    void PointerUp(Vec2 screen, int pointerId = 0);
    // Press and release at once.
    void Tap(Vec2 screen);
    // The mouse wheel at a screen point: the innermost list under it that can scroll takes it.
    void Wheel(Vec2 screen, float notches);
    bool pointerDown() const { return pressed_; }
    // Where the pointer was last pressed or moved to (screen points).
    Vec2 pointerPosition() const { return lastAt_; }
    // Presses delivered so far: a widget that closes at "the next touch anywhere" compares it.
    uint64_t presses() const { return presses_; }

    // Blocks every pointer event while on (loading overlays, transitions).
    void SetTouchBlocked(bool blocked) { touchBlocked_ = blocked; }
    bool touchBlocked() const { return touchBlocked_; }
    // Movement (screen points) that turns a press into a drag.
    float dragThreshold = 10.0f;

    // Device back key (Escape, Android back).
    void PressBack();
    // True during the frame after PressBack (for Update polling).
    bool GetBackDown() const;
    uint64_t AddBackHandler(Node* owner, std::function<void()> fn);
    void RemoveBackHandler(uint64_t id);

    // Keyboard text for the focused input field.
    void TextInput(const std::string& utf8);
    void KeyBackspace();
    // Ends editing of the focused field; without one, taps the main button a tap can reach
    // (the open popup's: the buttons under its backdrop are covered).
    void KeyReturn();
    // That button, or nullptr.
    Node* ReachableMainButton() const;
    InputField* focusedField() const;
    void Focus(InputField* field);

    // Topmost raycast target under a point (nullptr if none).
    Node* Raycast(Vec2 screen) const;
    // Can a press at the node's centre reach it?
    HitProbe Probe(const Node* node) const;

    // Engine side: the frame has ended (clears the back flag).
    void EndFrame();

  private:
    PointerHandler* HandlerFor(Node* hit, bool wantDrag, Node** owner) const;

    Engine& engine_;
    bool touchBlocked_ = false;
    bool pressed_ = false;
    uint64_t presses_ = 0;
    bool dragging_ = false;
    int pointerId_ = 0;
    Vec2 pressAt_;
    Vec2 lastAt_;
    NodeRef pressNode_;
    NodeRef dragNode_;
    NodeRef focusNode_;
    int64_t backFrame_ = -1;
    struct BackHandler {
        uint64_t id;
        NodeRef owner;
        std::function<void()> fn;
    };
    std::vector<BackHandler> backHandlers_;
    uint64_t nextBackId_ = 0;
};

}  // namespace eng
