// A fully dressed model drawn by the match's rules on the headless output, against a golden
// picture (tests/golden/dressed_model.png): a hat that cuts the hair, a long mask dress tucked
// into mask boots, accessories in several child categories with their back layers, jewellery
// and makeup. To accept a new look on purpose, run with GLIMMORA_UPDATE_GOLDEN=1 and look at
// the picture before committing it.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "competition/score_controller.h"
#include "engine/golden_picture.h"
#include "engine/particle_effect.h"
#include "engine/render/headless_output.h"
#include "engine/render/scene_renderer.h"
#include "engine/sprite_mask.h"
#include "match/item_controller.h"
#include "match/match_world.h"
#include "match/model_controller.h"
#include "match/type_index.h"

namespace glim {
namespace {

namespace T = TypeIndex;

// The model drawn at 0.4 of the canvas keeps the golden picture small.
constexpr int kW = 300, kH = 534;

TEST(DressedModel, MatchesTheGoldenPicture) {
    test::MatchWorld world;
    world.prefs.SetBool("IS_TUT_DONE", true);
    world.prefs.SetInt("WIN_COUNTED", 200);
    for (ItemType& type : world.loader->itemData.types) {
        for (Item& item : type.items) item.price = 0;
    }
    ModelRig* player = world.MakeRig("player");
    eng::Node* match = world.engine.sceneRoot()->CreateChild("match");
    auto* models = match->AddComponent<ModelController>(world.services, player, nullptr);
    auto* items = match->AddComponent<ItemController>(world.services, player, nullptr);
    match->AddComponent<ScoreController>(world.services);
    world.engine.RunFrames(1);
    models->LoadDefaultItem();

    const std::string mask = ItemController::kMaskMarker;
    auto wear = [&](int position, const std::function<bool(const Item&)>& fits) {
        items->ChangeType(position);
        const auto& list = *items->ItemsOf(items->typeID);
        for (size_t i = 0; i < list.size(); ++i) {
            if (fits(list[i])) {
                items->SelectOnClick(static_cast<int>(i), nullptr, false);
                return;
            }
        }
        ADD_FAILURE() << "nothing fits at position " << position;
    };
    auto any = [](const Item&) { return true; };
    wear(T::DressSet, [&](const Item& i) { return i.thumb_top == mask; });
    wear(T::Shoes, [&](const Item& i) { return i.thumb_top == mask; });
    wear(T::Hair, [](const Item& i) { return !i.thumb_top.empty(); });
    wear(T::Hat, [](const Item& i) { return i.thumb_top.empty(); });
    for (int position : {T::Scarf, T::Wings, T::Bracelet, T::Bag, T::Earrings, T::Necklace, T::Lips,
                         T::Blush, T::Eyeshadow, T::Lens}) {
        wear(position, any);
    }
    ASSERT_TRUE(player->hatMask->enabled());
    ASSERT_TRUE(player->shoesMask->enabled());

    // The model alone, centred, on a plain backdrop; the dress-up sparkle is left out.
    if (player->sparkle) player->sparkle->Stop(true);
    player->node()->SetPosition({0.0f, 0.0f});
    player->node()->SetScale(0.95f);
    eng::HeadlessOutput output{kW, kH};
    ASSERT_TRUE(output.Ok());
    eng::SceneRenderer renderer{output};
    renderer.background = {0.99f, 0.9f, 0.95f, 1.0f};
    eng::Node* roots[] = {player->node()};
    renderer.Render(roots);
    const std::string shot = (std::filesystem::temp_directory_path() /
                              ("glimmora_dressed_model_" + std::to_string(::getpid()) + ".png"))
                                 .string();
    ASSERT_TRUE(output.SavePng(shot));

    eng::test::ExpectLikeGolden(shot, "dressed_model.png", kW, kH);
}

}  // namespace
}  // namespace glim
