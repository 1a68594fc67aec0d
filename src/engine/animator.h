#pragma once
// Keyframed clips defined in data, played on a node and its children.
//
// A clip has tracks; each track animates one property of the node at a relative path ("" is
// the animator's own node) through keyframes, linearly between keys (the "active" property
// steps). Triggers name the clip they start. An optional "next" clip follows when one ends.
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/signal.h"

namespace eng {

class Node;

struct AnimationClip {
    enum class Property {
        PositionX,
        PositionY,
        ScaleX,
        ScaleY,
        Scale,
        Rotation,
        Alpha,
        ColorR,
        ColorG,
        ColorB,
        GroupAlpha,
        Active
    };
    struct Key {
        float time;
        float value;
    };
    struct Track {
        std::string path;
        Property property = Property::Alpha;
        std::vector<Key> keys;
    };
    std::string name;
    float duration = 0.0f;
    bool loop = false;
    std::string next;
    std::vector<Track> tracks;
};

struct AnimatorController {
    std::vector<AnimationClip> clips;
    std::map<std::string, std::string> triggers;  // trigger -> clip
    std::string defaultClip;

    const AnimationClip* Clip(const std::string& name) const;
    // From JSON: {"default": "Idle", "triggers": {"open": "Open"}, "clips": [{"name": "Open",
    // "duration": 0.5, "loop": false, "next": "Idle", "tracks": [{"path": "panel",
    // "property": "scale", "keys": [[0, 0], [0.5, 1]]}]}]}. Errors go to `error`.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j,
                                                        std::string* error);
};

class Animator : public Component {
  public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.0f;
    // Called with the clip name whenever a clip reaches its end (loops: each cycle).
    Signal<const std::string&> onClipEnd;

    void SetTrigger(const std::string& trigger);
    void Play(const std::string& clip, float normalizedTime = 0.0f);
    void Stop();
    bool IsPlaying() const { return current_ != nullptr; }
    const std::string& currentClip() const;
    float clipTime() const { return time_; }

    void Start() override;
    void Update(float dt) override;

  private:
    void Sample();
    const AnimationClip* current_ = nullptr;
    float time_ = 0.0f;
};

}  // namespace eng
