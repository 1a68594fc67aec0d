#pragma once
// What a headless script drives: the frame loop, the pointer, the back key, screenshots and the
// preference store. The app implements it over the real engine; tests may use a small one.
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace plat {
class Preferences;
}

namespace eng {

class Node;

class ScriptHost {
  public:
    virtual ~ScriptHost() = default;

    // Runs one frame of 1/60 s of game time: input, updates, fixed ticks, drawing.
    virtual void StepFrame() = 0;
    // Where node names are searched, in order: the active scene's roots, then the objects
    // that survive scene loads.
    virtual std::vector<Node*> SearchRoots() = 0;

    // Pointer at a screen point (750 x 1334 canvas, y down); delivered on the next frame.
    virtual void PointerDown(Vec2 screen) = 0;
    virtual void PointerMove(Vec2 screen) = 0;
    virtual void PointerUp(Vec2 screen) = 0;
    virtual void Back() = 0;
    // The Enter key (the open popup's main button) and the mouse wheel at a screen point.
    virtual void Enter() {}
    virtual void Wheel(Vec2 /*screen*/, float /*notches*/) {}
    // Why a press at the centre of the active `node` would not reach it ("not interactable",
    // "covered by Canvas/popup/backdrop", ...), or "" when it would.
    virtual std::string TapProblem(Node* node) = 0;
    // Sets the text of the input field on `node` and ends editing; false if it has none.
    virtual bool TypeText(Node* node, const std::string& text) = 0;
    // The text shown by `node` (its text component or input field); false if it has none.
    virtual bool ReadText(Node* node, std::string& text) = 0;

    // Draws the current frame into a PNG.
    virtual bool SaveShot(const std::string& path) = 0;
    // The preference store, or nullptr when none is wired.
    virtual plat::Preferences* Preferences() = 0;
    // The game asked to quit (the run then ends with success).
    virtual bool QuitRequested() { return false; }
};

}  // namespace eng
