// A screen layout as a content file holds it: read, built into nodes with every component
// the layouts know, run for a few frames and drawn by the headless renderer, pointer taps
// included. Pictures and included layouts come from the game's content folder.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/layout.h"
#include "engine/node.h"
#include "engine/render/headless_output.h"
#include "engine/render/scene_renderer.h"
#include "engine/sprite_cache.h"
#include "fuzz_support.h"
#include "platform/json_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    static auto* engine = new eng::Engine();
    static auto* sprites = new eng::SpriteCache();
    static auto* output = new eng::HeadlessOutput(75, 133);
    static auto* renderer = new eng::SceneRenderer(*output);
    std::string why;
    const std::optional<nlohmann::json> root = plat::ParseJson(fuzz::Text(data, size), &why);
    if (!root) return 0;
    eng::Node* node =
        engine->persistentRoot()->AddChild(eng::BuildLayout(*root, "fuzz.json", *sprites));
    for (int frame = 0; frame < 2; ++frame) {
        engine->input().Tap({375.0f * static_cast<float>(frame + 1), 667.0f});
        engine->Frame(1.0 / 30.0);
        renderer->Render(engine->Roots());
    }
    node->Destroy();
    engine->Frame(1.0 / 30.0);
    return 0;
}
