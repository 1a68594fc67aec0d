/*
 * Supplies what the models look like when nothing is worn. Awake records a built-in base look,
 * then LoadDefaultItem requests the body picture and the default items from the model table, and
 * each picture that arrives overwrites its entry in currentModel and is drawn on both models.
 * RestoreDefault later reads that same map to reset a slot. Since pictures arrive through
 * callbacks, a reset made before one has arrived uses whatever the map holds at that time.
 */
#include "match/model_controller.h"

#include <string>

#include "engine/node.h"
#include "engine/sprite_renderer.h"
#include "match/item_controller.h"
#include "match/model_rig.h"
#include "match/type_index.h"
#include "platform/log.h"
#include "state/game_manager.h"
#include "state/load_data_controller.h"
#include "state/remote_config_controller.h"

namespace glim {

ModelController* ModelController::instance = nullptr;

namespace {

// Tolerates a missing rig and a position without a slot, so one callback can serve both models
// unconditionally.
void Put(ModelRig* rig, int position, const DefaultItemData& item) {
    if (rig == nullptr) return;
    if (eng::SpriteRenderer* slot = rig->Slot(position)) {
        slot->sprite = item.sprite;
        slot->node()->SetPosition(item.position);
    }
}

}  // namespace

ModelController::ModelController(const Services& services, ModelRig* player, ModelRig* competitor)
    : services_(services), player_(player), competitor_(competitor) {
    if (instance == nullptr) instance = this;
}

ModelController::~ModelController() {
    if (instance == this) instance = nullptr;
}

void ModelController::Awake() {
    // The built-in base look, replaced by the model's own defaults when it has them.
    const GameManager* game = GameManager::instance;
    // Without a GameManager the entries still exist with a null picture, so RestoreDefault clears
    // the slot and also moves it. The offsets are already in model units and do not pass through
    // RenderPosition.
    currentModel[TypeIndex::DressSet] = {game ? game->defaultDressSet : nullptr, {-0.25f, 1.53f}};
    currentModel[TypeIndex::Top] = {game ? game->defaultTop : nullptr, {-0.235f, 2.306f}};
    currentModel[TypeIndex::Bottom] = {game ? game->defaultBottom : nullptr, {-0.247f, 0.465f}};
}

// Example: pixel (350, 514) gives ((350 - 375) / 100, (667 - 514) / 100) = (-0.25, 1.53). For a
// makeup position the same place is stored as (1400, 2056) and is divided by four first.
// Subtracting y from 667 turns the downward axis upward.
eng::Vec2 ModelController::RenderPosition(float px, float py, int position) {
    if (ItemController::IsMakeupPosition(position) || IsQuarterPosition(position)) {
        px *= 0.25f;
        py *= 0.25f;
    }
    return {(px - 375.0f) / 100.0f, (667.0f - py) / 100.0f};
}

void ModelController::RestoreDefault(ModelRig& rig, int position) const {
    eng::SpriteRenderer* slot = rig.Slot(position);
    if (slot == nullptr) return;
    auto it = currentModel.find(position);
    if (it == currentModel.end()) {
        // Only the picture is cleared; the slot keeps its last position, which does not show
        // without a sprite.
        slot->sprite = nullptr;
        return;
    }
    slot->sprite = it->second.sprite;
    slot->node()->SetPosition(it->second.position);
}

void ModelController::LoadDefaultItem() {
    const RemoteConfigController* remote = RemoteConfigController::instance;
    LoadDataController* loader = LoadDataController::instance;
    if (remote == nullptr || loader == nullptr) return;
    auto modelIt = remote->modelsDic.find(kModelId);
    if (modelIt == remote->modelsDic.end()) {
        plat::Log().warn("Model {} is not in the model table; the model keeps its built-in look",
                         kModelId);
        return;
    }
    const Model& model = modelIt->second;
    std::weak_ptr<void> alive = node() ? node()->AliveToken() : std::weak_ptr<void>();
    // An empty weak_ptr also counts as expired. This flag tells a controller that never had a node
    // from one whose node has gone; without it, the former would drop every picture.
    const bool attached = node() != nullptr;
    loader->LoadSprite(
        model.image, 1,
        [this, alive, attached](Picture picture) {
            if ((attached && alive.expired()) || !picture) return;
            picture->SetName("default_model");
            for (ModelRig* rig : {player_, competitor_}) {
                if (rig && rig->body) rig->body->sprite = picture;
            }
            // Recorded under the skin position as well, so resetting that slot brings back this
            // body picture at the slot's origin.
            currentModel[TypeIndex::Skin] = {picture, {0.0f, 0.0f}};
        },
        100.0f);
    for (size_t i = 0; i < model.default_items.size(); ++i) {
        const DefaultItem& item = model.default_items[i];
        const int position = ItemController::PositionOf(item.type_id);
        // A category that gives no valid slot is skipped, and the remaining default items still
        // load.
        if (position < 0 || position >= TypeIndex::SlotCount) {
            plat::Log().info("Default item {} of model {}: category {} is not in the task",
                             item.image, kModelId, item.type_id);
            continue;
        }
        // The loop's values are captured by copy because the picture may arrive after the loop has
        // ended.
        loader->LoadSprite(
            item.image, 1,
            [this, alive, attached, i, item, position](Picture picture) {
                if ((attached && alive.expired()) || !picture) return;
                picture->SetName("default_" + std::to_string(i));
                DefaultItemData data{picture, RenderPosition(item.pos_x, item.pos_y, position)};
                currentModel[position] = data;
                Put(player_, position, data);
                Put(competitor_, position, data);
            },
            100.0f);
    }
}

}  // namespace glim
