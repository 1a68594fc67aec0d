#pragma once
// The model's body and default items (what a slot shows when nothing of its category is worn)
// for both models, and the picture position rule of the model canvas.
#include <map>

#include "engine/component.h"
#include "engine/geometry.h"
#include "state/picture.h"
#include "state/services.h"

namespace glim {

class ModelRig;

// A default picture with its local position on the model.
struct DefaultItemData {
    Picture sprite;
    eng::Vec2 position;
};

class ModelController : public eng::Component {
  public:
    // The first created keeps the slot; freed when it goes.
    static ModelController* instance;
    // The model the game dresses.
    static constexpr int kModelId = 1;

    ModelController(const Services& services, ModelRig* player, ModelRig* competitor);
    ~ModelController() override;

    // Slot position -> its default picture and position.
    std::map<int, DefaultItemData> currentModel;

    // Body and default items of model 1 onto both models.
    void LoadDefaultItem();
    // Item positions are stored in pixels of the 750 x 1334 canvas, y down; the model is drawn at
    // 100 pixels per unit around the canvas centre. Makeup and the 4x positions store four
    // times the canvas position.
    static eng::Vec2 RenderPosition(float px, float py, int position);
    // The slot back to its default picture and position (cleared when it has none).
    void RestoreDefault(ModelRig& rig, int position) const;

    void Awake() override;

  private:
    Services services_;
    ModelRig* player_;
    ModelRig* competitor_;
};

}  // namespace glim
