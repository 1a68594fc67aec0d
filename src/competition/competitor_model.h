#pragma once
// The bot competitor beside the player's model. Nothing is chosen while the player dresses: at
// the submit she is dressed from the match's catalogue, one item (or nothing) per category,
// steered by the win draw — in a sure-win match she follows the player with items worth no
// more than hers, otherwise she wears random items of the task's categories. Her points go to
// the scorekeeper at once; her pictures follow the same layering and masking rules as the
// player's model.
#include <map>
#include <vector>

#include "engine/component.h"
#include "engine/geometry.h"
#include "state/picture.h"
#include "state/records/item.h"
#include "state/services.h"

namespace eng {
class Node;
class SpriteRenderer;
class SpriteMask;
}  // namespace eng

namespace glim {

class ModelRig;

class CompetitorModel : public eng::Component {
  public:
    // The match's competitor: the first created keeps the slot; freed when it goes.
    static CompetitorModel* instance;
    // Her choice in a category: an index into its item list, or negative for nothing.
    static constexpr int kNothing = -1;

    // `rig` is the competitor's model (may be null: the choices and points still work).
    CompetitorModel(const Services& services, ModelRig* rig);
    ~CompetitorModel() override;

    eng::SpriteRenderer* modelSprite = nullptr;
    // One layer per position of the type list (the accessory slot holds the sub-layers).
    std::vector<eng::SpriteRenderer*> modelItem;
    // Category id -> her choice.
    std::map<int, int> items;
    eng::SpriteMask* hatMask = nullptr;
    eng::SpriteMask* shoesMask = nullptr;
    bool isBottomOrDressHasMask = false;

    // Dresses her (once per match): the pickers by the win draw, the exclusions, the pictures.
    void RandomItem();
    bool dressed() const { return dressed_; }
    // Sure win: she follows the player and stays at or below her in every category.
    void PlayerWinRandom();
    // Random items of the task's categories by the difficulty row.
    void NormalRandom();
    // Dress set against separates, face mask against lips and blush; then the pictures.
    void LoadItem();
    // The task grades the category.
    bool CheckExitsType(int typeID) const;
    // Every chosen item on its layer.
    void LoadRendererItem();
    // Scores one item at once and starts loading its pictures onto `renderer`.
    void LoadOneItem(int typeID, const Item& item, eng::SpriteRenderer* renderer);
    // The shoes mask clips the garment shown.
    void SetShoesMask();
    // Item positions are pixels of the 750 x 1334 design canvas around the model's centre.
    static eng::Vec2 RenderPosition(int typeID, float Px, float Py);
    void ChangePosition(eng::SpriteRenderer* renderer, eng::Vec2 position);
    // Her accessories fade in over 0.8 s (they start transparent at the dressing).
    void ShowSubTypeItem();
    // Her entrance: the appearance effect over her.
    void ChangeBGOrder();
    // Type 42 wears item 3793 (a designer's shortcut; no flow calls it).
    void ForceItem();
    // The choice in a category (kNothing when she has none there).
    int Choice(int typeId) const;
    // The item she wears in a category, or nullptr.
    const Item* Worn(int typeId) const;

    void Start() override;

  private:
    void ResetChoices();
    // Pickers.
    int FollowPlayer(int typeId) const;
    float PlayerCountedPoints(int typeId) const;
    void DropSide(int position, bool zeroPoints);
    void MirrorExclusions();
    void RandomExclusions();
    // Drawing.
    void ApplyLayering(int typeId, const Item& item, eng::SpriteRenderer* renderer, Picture image,
                       Picture front);
    void ShowFront(eng::SpriteRenderer* renderer, const Picture& front, bool shown);
    void SetMaskedLayer(int position, bool masked);
    void ShoesOrder(int order);
    int OrderAt(int position) const;
    int IdAt(int position) const;
    int PositionOf(int typeId) const;
    eng::SpriteRenderer* Layer(int position) const;

    Services services_;
    ModelRig* rig_;
    bool dressed_ = false;
    bool started_ = false;
};

}  // namespace glim
