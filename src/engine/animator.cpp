/*
 * Reads animation clips from JSON and plays them on a node and its children. FromJson builds the
 * controller and sorts each track's keys, an order the sampling relies on. Play picks a clip and
 * applies its first pose at once; Update then moves the time on, samples every track and writes
 * the values to the target nodes. At the end of a clip, Update loops it, goes on to the next one
 * or stops, and then tells the listeners.
 */
#include "engine/animator.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/canvas_group.h"
#include "engine/node.h"
#include "platform/json_reading.h"
#include "platform/log.h"

namespace eng {
namespace {

using Prop = AnimationClip::Property;

// Names must match exactly, including case. On an unknown name `out` is left as it was and the
// caller drops the track.
bool ParseProperty(const std::string& s, Prop* out) {
    static const std::pair<const char*, Prop> kNames[] = {
        {"x", Prop::PositionX},
        {"y", Prop::PositionY},
        {"scaleX", Prop::ScaleX},
        {"scaleY", Prop::ScaleY},
        {"scale", Prop::Scale},
        {"rotation", Prop::Rotation},
        {"alpha", Prop::Alpha},
        {"r", Prop::ColorR},
        {"g", Prop::ColorG},
        {"b", Prop::ColorB},
        {"groupAlpha", Prop::GroupAlpha},
        {"active", Prop::Active},
    };
    for (auto& [name, p] : kNames)
        if (s == name) {
            *out = p;
            return true;
        }
    return false;
}

// The value of a track at time t, held at the first key before it and at the last key after it.
// With keys (0, 0) and (0.5, 10), t = 0.2 gives p = 0.4 and the value 4. Keys must be in time
// order.
float Sample(const AnimationClip::Track& tr, float t) {
    const auto& k = tr.keys;
    if (k.empty()) return 0.0f;
    if (t <= k.front().time) return k.front().value;
    if (t >= k.back().time) return k.back().value;
    for (size_t i = 1; i < k.size(); ++i) {
        if (t > k[i].time) continue;
        // An on/off state has nothing between its values, so the earlier key holds until the next
        // one is passed.
        if (tr.property == Prop::Active) return k[i - 1].value;
        float span = k[i].time - k[i - 1].time;
        float p = span > 0.0f ? (t - k[i - 1].time) / span : 1.0f;
        return k[i - 1].value + (k[i].value - k[i - 1].value) * p;
    }
    return k.back().value;
}

void ApplyValue(Node* n, Prop p, float v) {
    switch (p) {
        case Prop::PositionX: {
            // The other axis is read back and kept, so separate tracks can drive x and y of the
            // same node.
            Vec2 pos = n->position();
            n->SetPosition({v, pos.y});
            break;
        }
        case Prop::PositionY: {
            Vec2 pos = n->position();
            n->SetPosition({pos.x, v});
            break;
        }
        case Prop::ScaleX:
            n->SetScale({v, n->scale().y});
            break;
        case Prop::ScaleY:
            n->SetScale({n->scale().x, v});
            break;
        case Prop::Scale:
            n->SetScale(v);
            break;
        case Prop::Rotation:
            n->SetRotation(v);
            break;
        case Prop::Alpha:
            n->SetAlpha(v);
            break;
        case Prop::ColorR: {
            Color c = n->color();
            c.r = v;
            n->SetColor(c);
            break;
        }
        case Prop::ColorG: {
            Color c = n->color();
            c.g = v;
            n->SetColor(c);
            break;
        }
        case Prop::ColorB: {
            Color c = n->color();
            c.b = v;
            n->SetColor(c);
            break;
        }
        case Prop::GroupAlpha:
            // A node without a CanvasGroup gets the value as its own alpha instead.
            if (auto* g = n->GetComponent<CanvasGroup>())
                g->alpha = v;
            else
                n->SetAlpha(v);
            break;
        case Prop::Active:
            n->SetActive(v >= 0.5f);
            break;
    }
}

}  // namespace

// The first clip of that name wins. The result points into `clips`, so it is good only while the
// controller lives and that list is unchanged; Animator keeps such a pointer while it plays.
const AnimationClip* AnimatorController::Clip(const std::string& name) const {
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

namespace {

using Fail = std::function<void(const std::string&)>;

// The field when present and of the right kind, else `def` (numbers clamped to the kind); a
// wrong kind is reported.
template <typename T>
T Or(const nlohmann::json& j, const char* key, T def, const Fail& fail) {
    plat::ReadField(j, key, def, [&](std::string_view k, std::string_view wanted) {
        fail("\"" + std::string(k) + "\" is not " + std::string(wanted));
    });
    return def;
}

void ReadController(const nlohmann::json& j, AnimatorController* ctl,
                    const std::function<void(const std::string&)>& fail);

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& j,
                                                                 std::string* error) {
    auto ctl = std::make_shared<AnimatorController>();
    auto fail = [&](const std::string& m) {
        // Only the first problem is kept, so the caller must pass an empty string to learn of one.
        if (error && error->empty()) *error = m;
    };
    // Fields of the wrong kind read as absent; anything else wrong stops the reading there.
    try {
        // An exception does not discard the work: the clips finished before it stay in the
        // controller, and the result is never null.
        ReadController(j, ctl.get(), fail);
    } catch (const nlohmann::json::exception& e) {
        fail(e.what());
    }
    return ctl;
}

namespace {

void ReadController(const nlohmann::json& j, AnimatorController* ctl,
                    const std::function<void(const std::string&)>& fail) {
    if (!j.is_object()) {
        fail("animator is not an object");
        return;
    }
    ctl->defaultClip = Or(j, "default", std::string(), fail);
    if (auto t = j.find("triggers"); t != j.end() && t->is_object())
        for (auto& [k, v] : t->items())
            if (v.is_string()) ctl->triggers[k] = v.get<std::string>();
    if (auto cs = j.find("clips"); cs != j.end() && cs->is_array()) {
        for (auto& cj : *cs) {
            if (!cj.is_object()) {
                fail("clip is not an object");
                continue;
            }
            AnimationClip clip;
            clip.name = Or(cj, "name", std::string(), fail);
            clip.loop = Or(cj, "loop", false, fail);
            clip.next = Or(cj, "next", std::string(), fail);
            float longest = 0.0f;
            if (auto ts = cj.find("tracks"); ts != cj.end() && ts->is_array()) {
                for (auto& tj : *ts) {
                    AnimationClip::Track tr;
                    // A bad track is reported and left out, but its clip is still added with the
                    // remaining tracks.
                    if (!tj.is_object() ||
                        !ParseProperty(Or(tj, "property", std::string(), fail), &tr.property)) {
                        fail("clip \"" + clip.name + "\": bad track property");
                        continue;
                    }
                    tr.path = Or(tj, "path", std::string(), fail);
                    if (auto ks = tj.find("keys"); ks != tj.end() && ks->is_array())
                        for (auto& kj : *ks) {
                            float t = 0, v = 0;
                            // A key must be a pair of readable values, time then value; anything
                            // else is dropped without a report.
                            if (kj.is_array() && kj.size() == 2 && plat::JsonTo(kj[0], t) &&
                                plat::JsonTo(kj[1], v))
                                tr.keys.push_back({t, v});
                        }
                    std::sort(tr.keys.begin(), tr.keys.end(),
                              [](const auto& a, const auto& b) { return a.time < b.time; });
                    if (!tr.keys.empty()) longest = std::max(longest, tr.keys.back().time);
                    clip.tracks.push_back(std::move(tr));
                }
            }
            // Without a duration of its own the clip lasts until its latest key: tracks ending at
            // 0.3 and 0.5 give 0.5, and a clip without keys gives 0.
            clip.duration = Or(cj, "duration", longest, fail);
            ctl->clips.push_back(std::move(clip));
        }
    }
}

}  // namespace

const std::string& Animator::currentClip() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string kNone;
    return current_ ? current_->name : kNone;
}

void Animator::SetTrigger(const std::string& trigger) {
    if (!controller) return;
    auto it = controller->triggers.find(trigger);
    if (it == controller->triggers.end()) {
        plat::Log().warn("{}: animator has no trigger \"{}\"", node() ? node()->Path() : "",
                         trigger);
        return;
    }
    Play(it->second);
}

void Animator::Play(const std::string& clip, float normalizedTime) {
    const AnimationClip* c = controller ? controller->Clip(clip) : nullptr;
    // An unknown name leaves the clip that is playing untouched.
    if (!c) {
        plat::Log().warn("{}: animator has no clip \"{}\"", node() ? node()->Path() : "", clip);
        return;
    }
    current_ = c;
    // The start is a share of the clip: 0.5 of a clip of 0.8 starts at 0.4. Sampling right away
    // shows that pose without waiting for the next Update.
    time_ = std::clamp(normalizedTime, 0.0f, 1.0f) * c->duration;
    Sample();
}

void Animator::Stop() {
    // The nodes keep the values last written; nothing is set back.
    current_ = nullptr;
}

void Animator::Start() {
    // A clip that was started before Start is not replaced by the default.
    if (!current_ && controller && !controller->defaultClip.empty()) Play(controller->defaultClip);
}

void Animator::Sample() {
    if (!current_ || !node()) return;
    for (auto& tr : current_->tracks) {
        // Targets are looked up by path at every sample, so children may come and go while a clip
        // plays; a path that finds nothing is skipped.
        Node* target = tr.path.empty() ? node() : node()->Find(tr.path);
        if (target) ApplyValue(target, tr.property, eng::Sample(tr, time_));
    }
}

void Animator::Update(float dt) {
    if (!current_) return;
    time_ += dt * speed;
    // The small margin lets a sum of float steps that lands just under the duration count as the
    // end.
    if (time_ + 1e-5f < current_->duration) {
        Sample();
        return;
    }
    const AnimationClip* ended = current_;
    // A loop of zero length takes the other branch, since fmod by zero gives no usable time.
    if (ended->loop && ended->duration > 0.0f) {
        // The overshoot carries into the next cycle: 0.53 in a clip of 0.5 goes on at 0.03. A step
        // that spans several cycles still reports one end.
        time_ = std::fmod(time_, ended->duration);
        Sample();
    } else {
        // The time is set to the exact end so that the final pose is written even when the step
        // went past it. That overshoot is not carried over: the next clip starts at 0.
        time_ = ended->duration;
        Sample();
        const AnimationClip* next = ended->next.empty() ? nullptr : controller->Clip(ended->next);
        current_ = next;
        time_ = 0.0f;
        if (next) Sample();
    }
    // The name is copied and sent last. A listener may call Play, which must not be overwritten
    // afterwards, or replace the controller, which may destroy the clip.
    std::string name = ended->name;
    onClipEnd.Emit(name);
}

}  // namespace eng
