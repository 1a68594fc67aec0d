/*
 * Picks an item or nothing per category for the competitor, scores the picks and puts their
 * pictures on her layers. RandomItem fills `items` through PlayerWinRandom or NormalRandom, then
 * LoadItem drops the sides that exclude each other and LoadRendererItem hands the remaining picks
 * to LoadOneItem. Points are set in that call, while ApplyLayering runs from the loader's
 * callback, so the shoes and garment branches work in either order of arrival. Categories are
 * addressed in two ways: by id in `items` and the scores, by position in the type list for layers
 * and sorting orders.
 */
#include "competition/competitor_model.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "competition/difficulty_row.h"
#include "competition/score_controller.h"
#include "competition/win_rate_controller.h"
#include "engine/node.h"
#include "engine/particle_effect.h"
#include "engine/random.h"
#include "engine/sprite_mask.h"
#include "engine/sprite_renderer.h"
#include "match/change_order_layer_item.h"
#include "match/item_controller.h"
#include "match/match_hooks.h"
#include "match/model_controller.h"
#include "match/model_rig.h"
#include "match/sub_type_controller.h"
#include "match/type_index.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "state/game_manager.h"
#include "state/load_data_controller.h"

namespace glim {

CompetitorModel* CompetitorModel::instance = nullptr;

namespace {

// Category ids whose second picture the competitor shows on the layer's first child.
constexpr int kFrontShowingIds[] = {29, 30, 31, 34};
// The forced pick of ForceItem.
constexpr int kForcedType = 42;
constexpr int kForcedItem = 3793;
// Her garments' outlines clip the result screen once the pictures are in.
constexpr double kMaskFromPictureDelay = 1.5;
constexpr int kOutlinedSlots = 8;

// The thumb_top text doubles as a flag: a value equal to the marker makes the item a masking one.
// Hats use the same field with kHeadMarker.
bool IsMaskItem(const Item& item) {
    return item.thumb_top == ItemController::kMaskMarker;
}

// Returns a reference, so a static empty list stands in while there is no loader and callers can
// loop without a null check.
const std::vector<Types>& TypeList() {
    static const std::vector<Types> none;
    return LoadDataController::instance ? LoadDataController::instance->taskData.types : none;
}

const std::vector<Item>* ItemsOf(int typeId) {
    return ItemController::instance ? ItemController::instance->ItemsOf(typeId) : nullptr;
}

// Gives an item id, with 0 meaning that the player wears nothing there; callers test against 0.
int WornByPlayer(int typeId) {
    if (ItemController::instance == nullptr) return 0;
    const auto& worn = ItemController::instance->idItemSelected;
    auto it = worn.find(typeId);
    return it == worn.end() ? 0 : it->second;
}

// How many of the draw's numbers below 0 leave a category empty: trunc(factor x count), kept
// within 0 .. 1000 x count so a wild remote factor cannot wrap.
int EmptyShare(float factor, int count) {
    const double share = std::trunc(static_cast<double>(factor) * count);
    // Written as a negation so that a NaN factor also ends here instead of reaching the integer
    // cast. Factor 0.5 with 5 items gives 2.5, truncated to 2.
    if (!(share > 0.0)) return 0;
    return static_cast<int>(std::min(share, 1000.0 * count));
}

// A uniform whole number from -EmptyShare to count - 1; nothing to draw from stays empty.
int DrawChoice(eng::Random& random, float factor, int count) {
    if (count <= 0) return CompetitorModel::kNothing;
    // Factor 0.5 with 4 items draws from -2 to 3, so two of the six numbers mean nothing and the
    // category stays empty one time in three. The stored choice can thus be below -1.
    return random.Range(-EmptyShare(factor, count), count);
}

void LogOnce(const std::string& what) {
    static std::set<std::string> told;
    // The insert reports success only for a text not seen before, so a repeated message is logged
    // once per run of the program.
    if (told.insert(what).second) plat::Log().warn("{}", what);
}

}  // namespace

CompetitorModel::CompetitorModel(const Services& services, ModelRig* rig)
    : services_(services), rig_(rig) {
    if (instance == nullptr) {
        instance = this;
        // The hook reads the static pointer when it is called instead of capturing this object,
        // and only the competitor that took the slot installs it.
        MatchHooks::Get().dressCompetitor = [] {
            if (instance) instance->RandomItem();
        };
    }
    if (rig_ != nullptr) {
        modelSprite = rig_->body;
        modelItem.assign(rig_->slots.begin(), rig_->slots.end());
        hatMask = rig_->hatMask;
        shoesMask = rig_->shoesMask;
    }
}

CompetitorModel::~CompetitorModel() {
    // A competitor that never got the slot must leave the hook alone, or its destruction would
    // disconnect the one still in use.
    if (instance == this) {
        instance = nullptr;
        MatchHooks::Get().dressCompetitor = nullptr;
    }
}

void CompetitorModel::Start() {
    // RandomItem may already have run and reset the choices itself. Without this test a later
    // Start would wipe her picks.
    if (!started_) ResetChoices();
}

void CompetitorModel::ResetChoices() {
    started_ = true;
    items.clear();
    // Accessory sub-categories missing from the type list get no entry here; Choice reads a
    // missing entry as kNothing.
    for (const Types& types : TypeList()) items[types.id] = kNothing;
}

// ---- categories ------------------------------------------------------------------------------

int CompetitorModel::IdAt(int position) const {
    const auto& types = TypeList();
    if (position < 0 || position >= static_cast<int>(types.size())) return 0;
    return types[static_cast<size_t>(position)].id;
}

int CompetitorModel::OrderAt(int position) const {
    const auto& types = TypeList();
    if (position < 0 || position >= static_cast<int>(types.size())) return 0;
    return types[static_cast<size_t>(position)].order_layer;
}

int CompetitorModel::PositionOf(int typeId) const {
    const auto& types = TypeList();
    // The index in list order is also the slot number passed to Layer, so the order of the type
    // list has to match the rig's slots.
    for (size_t k = 0; k < types.size(); ++k) {
        if (types[k].id == typeId) return static_cast<int>(k);
    }
    return -1;
}

eng::SpriteRenderer* CompetitorModel::Layer(int position) const {
    return rig_ ? rig_->Slot(position) : nullptr;
}

bool CompetitorModel::CheckExitsType(int typeID) const {
    const LoadDataController* data = LoadDataController::instance;
    if (data == nullptr) return false;
    // This is the same list NormalRandom walks, so its random picks outside the accessories fall
    // on graded categories.
    const auto& graded = data->task.filter_types;
    return std::find(graded.begin(), graded.end(), typeID) != graded.end();
}

int CompetitorModel::Choice(int typeId) const {
    auto it = items.find(typeId);
    return it == items.end() ? kNothing : it->second;
}

const Item* CompetitorModel::Worn(int typeId) const {
    const int choice = Choice(typeId);
    const std::vector<Item>* list = ItemsOf(typeId);
    // Covers any negative choice as well as one past the end. The pointer returned refers into the
    // item controller's list and is valid only while that list is unchanged.
    if (choice < 0 || list == nullptr || choice >= static_cast<int>(list->size())) return nullptr;
    return &(*list)[static_cast<size_t>(choice)];
}

// The accessory sub-categories in the order of her accessory group (without a model: the
// match's categories whose parent is the accessory category, in the items' order).
static std::vector<int> AccessorySubTypes(const ModelRig* rig, int accessoryId) {
    std::vector<int> ids;
    if (rig != nullptr && rig->subTypes != nullptr) {
        for (const SubTypeItem* sub : rig->subTypes->subTypeItems) ids.push_back(sub->data.id);
        return ids;
    }
    const LoadDataController* data = LoadDataController::instance;
    if (data == nullptr) return ids;
    for (const ItemType& itemType : data->itemData.types) {
        auto it = data->typeData.find(itemType.type);
        if (it != data->typeData.end() && it->second.parent_id == accessoryId) {
            ids.push_back(itemType.type);
        }
    }
    return ids;
}

// ---- dressing --------------------------------------------------------------------------------

void CompetitorModel::RandomItem() {
    if (dressed_) return;
    // Set before any drawing, so a second call of the hook neither rolls new items nor scores her
    // again.
    dressed_ = true;
    if (!started_) ResetChoices();
    // Her accessories start transparent; the entrance fades them in.
    if (rig_ != nullptr && rig_->subTypes != nullptr) {
        for (SubTypeItem* sub : rig_->subTypes->subTypeItems) sub->node()->SetAlpha(0.0f);
    }
    const WinRateController* rate = WinRateController::instance;
    if (rate == nullptr) LogOnce("No win-probability controller in the match; not a sure win");
    // LoadItem reads the same flag to choose its exclusions, so the flag must not change between
    // the pick and that call.
    if (rate != nullptr && rate->isDefinitelyWin) {
        PlayerWinRandom();
    } else {
        NormalRandom();
    }
    LoadItem();
}

// Gives the ceiling for her sure-win pick: the player's recorded points, or 0 where an exclusion
// cancels them. A top worth 40 under a shown dress set yields 0, so only candidates worth 0 or
// less pass.
float CompetitorModel::PlayerCountedPoints(int typeId) const {
    const ScoreController* score = ScoreController::instance;
    if (score == nullptr) return 0.0f;
    auto it = score->playerItemScore.find(typeId);
    const float points = it == score->playerItemScore.end() ? 0.0f : it->second;
    // What the grading will zero for her: lips and blush under a face mask, and the side of
    // dress set against separates that does not show.
    const bool masked = WornByPlayer(IdAt(TypeIndex::Facemask)) != 0;
    if (masked && (typeId == IdAt(TypeIndex::Lips) || typeId == IdAt(TypeIndex::Blush))) {
        return 0.0f;
    }
    const bool dressShown = ItemController::instance && ItemController::instance->IsDressSetShown();
    if (dressShown && (typeId == IdAt(TypeIndex::Top) || typeId == IdAt(TypeIndex::Bottom))) {
        return 0.0f;
    }
    if (!dressShown && typeId == IdAt(TypeIndex::DressSet)) return 0.0f;
    return points;
}

// Returns an index into the item list, not an item id. It prefers the first other item within the
// limit, then the player's own item, then nothing.
int CompetitorModel::FollowPlayer(int typeId) const {
    const int playerItem = WornByPlayer(typeId);
    const std::vector<Item>* list = ItemsOf(typeId);
    if (playerItem <= 0 || list == nullptr || list->empty()) return kNothing;
    int own = kNothing;
    for (size_t k = 0; k < list->size(); ++k) {
        // Stays kNothing when the player's item is not in the list; with duplicate ids the last
        // one counts.
        if ((*list)[k].id == playerItem) own = static_cast<int>(k);
    }
    const float* factor = ScoreController::Factor(typeId);
    const bool scored = factor != nullptr && CheckExitsType(typeId);
    // Where the category counts, compare points with what she will be graded on; elsewhere
    // compare the items' scores.
    float limit = 0.0f;
    auto value = [&](const Item& item) {
        const float base = ScoreController::BaseScore(item);
        return scored ? base * *factor * ScoreController::kPointsPerScore : base;
    };
    if (scored) {
        limit = PlayerCountedPoints(typeId);
    } else if (own >= 0) {
        limit = value((*list)[static_cast<size_t>(own)]);
    } else {
        // Without points or the player's own item there is nothing to compare against, so she
        // wears nothing rather than risk something better.
        return kNothing;
    }
    for (size_t k = 0; k < list->size(); ++k) {
        const Item& candidate = (*list)[k];
        // Takes the first fit, not the closest: with a limit of 30 and other items worth 50, 20
        // and 30 in list order, the one worth 20 is chosen.
        if (candidate.id != playerItem && value(candidate) <= limit) return static_cast<int>(k);
    }
    // Her copy of the player's item is checked too, because the limit may have been cut to 0 by
    // PlayerCountedPoints while the item itself is worth more.
    if (own >= 0 && value((*list)[static_cast<size_t>(own)]) <= limit) return own;
    return kNothing;
}

void CompetitorModel::PlayerWinRandom() {
    eng::Random& random = services_.random ? *services_.random : eng::Random::Default();
    const auto& types = TypeList();
    for (size_t k = 0; k < types.size(); ++k) {
        const int position = static_cast<int>(k);
        const int id = types[k].id;
        if (position == TypeIndex::Skin) {
            const std::vector<Item>* list = ItemsOf(id);
            const int count = list ? static_cast<int>(list->size()) : 0;
            // The upper bound is exclusive and no negative numbers are drawn, so a list with any
            // skins yields a skin at this step.
            int choice = count > 0 ? random.Range(0, count) : kNothing;
            // A random skin, unless it would outscore hers.
            const float* factor = ScoreController::Factor(id);
            // The order of the tests matters: a choice of 0 or more proves the list exists, and
            // the factor is checked before it is dereferenced. The product is the one FollowPlayer
            // uses for a scored category.
            if (choice >= 0 && factor != nullptr && CheckExitsType(id) &&
                ScoreController::BaseScore((*list)[static_cast<size_t>(choice)]) * *factor *
                        ScoreController::kPointsPerScore >
                    PlayerCountedPoints(id)) {
                choice = FollowPlayer(id);
            }
            items[id] = choice;
            continue;
        }
        // Categories the player left empty keep the kNothing set by ResetChoices, so she gains no
        // points where the player has none.
        if (WornByPlayer(id) > 0) items[id] = FollowPlayer(id);
    }
}

void CompetitorModel::NormalRandom() {
    const LoadDataController* data = LoadDataController::instance;
    if (data == nullptr) return;
    eng::Random& random = services_.random ? *services_.random : eng::Random::Default();
    const float rf = DifficultyRow().randomFactor;
    // Accessories use the event row's spread in every match.
    const float rfE = GameManager::instance ? GameManager::instance->levelTask.randomFactor : 0.0f;
    // Preferences are used without a fallback, unlike the random source, so the services must
    // supply them before a normal match is dressed.
    const int wins = services_.preferences->GetInt(GameManager::WIN_COUNT, 0);
    const int accessoryId = IdAt(TypeIndex::Accessory);
    for (int id : data->task.filter_types) {
        if (id == accessoryId) {
            for (int sub : AccessorySubTypes(rig_, accessoryId)) {
                // Two draws decide an accessory. With rfE 0.5 and 4 items, half pass the coin and
                // 4 of 6 numbers then name an item, so she wears one about a third of the time.
                const bool coin = random.Range(0, 100) < 50;
                if (!coin) continue;
                const std::vector<Item>* list = ItemsOf(sub);
                const int count = list ? static_cast<int>(list->size()) : 0;
                if (count > 0) items[sub] = DrawChoice(random, rfE, count);
            }
            continue;
        }
        const std::vector<Item>* list = ItemsOf(id);
        if (list == nullptr) continue;
        const int count = static_cast<int>(list->size());
        const int position = PositionOf(id);
        auto type = data->typeData.find(id);
        // An unknown category or an absent item controller gives 0, which lets any win count of 0
        // or more through.
        const int unlock = (type != data->typeData.end() && ItemController::instance)
                               ? ItemController::instance->UnlockLevel(type->second)
                               : 0;
        // A category still locked for the player stays empty for her too.
        if (wins < unlock || count == 0) continue;
        // These draw from 0 to count - 1 and cannot come up empty here, though RandomExclusions
        // may still take them off afterwards.
        const bool alwaysWorn = position == TypeIndex::DressSet || position == TypeIndex::Top ||
                                position == TypeIndex::Bottom || position == TypeIndex::Shoes ||
                                position == TypeIndex::Lips;
        items[id] = alwaysWorn ? random.Range(0, count) : DrawChoice(random, rf, count);
    }
}

// Clears the choice and hides the slot. It has to run before LoadRendererItem: with the choice
// gone, Worn returns nullptr and the dropped item is neither scored nor drawn.
void CompetitorModel::DropSide(int position, bool zeroPoints) {
    const int id = IdAt(position);
    items[id] = kNothing;
    if (rig_ != nullptr) rig_->SetSlotShown(position, false);
    if (zeroPoints && ScoreController::instance)
        ScoreController::instance->competitorItemScore[id] = 0;
}

void CompetitorModel::MirrorExclusions() {
    // She shows what the player shows: the dress set or the separates, a face mask or lips
    // and blush, and what she drops earns nothing.
    if (ItemController::instance && ItemController::instance->IsDressSetShown()) {
        DropSide(TypeIndex::Top, true);
        DropSide(TypeIndex::Bottom, true);
    } else {
        DropSide(TypeIndex::DressSet, true);
    }
    // Follows what the player wears, not her own pick, so both are graded under the same
    // exclusion.
    if (WornByPlayer(IdAt(TypeIndex::Facemask)) != 0) {
        DropSide(TypeIndex::Lips, true);
        DropSide(TypeIndex::Blush, true);
    } else {
        DropSide(TypeIndex::Facemask, true);
    }
}

void CompetitorModel::RandomExclusions() {
    eng::Random& random = services_.random ? *services_.random : eng::Random::Default();
    const int top = Choice(IdAt(TypeIndex::Top));
    const int dress = Choice(IdAt(TypeIndex::DressSet));
    // The top alone stands for the separates in this comparison; the bottom's choice is not looked
    // at.
    if (top >= 0 && dress >= 0) {
        // Draws 0 or 1: on 1 the dress set stays, on 0 the separates do.
        if (random.Range(0, 2) == 1) {
            DropSide(TypeIndex::Top, true);
            DropSide(TypeIndex::Bottom, true);
        } else {
            DropSide(TypeIndex::DressSet, true);
        }
    } else if (top < 0 && dress >= 0) {
        DropSide(TypeIndex::Top, false);
        // The bottom is drawn independently of the top and may hold a pick even here, so it has to
        // be cleared or it would be scored with the dress set.
        DropSide(TypeIndex::Bottom, false);
    } else if (top >= 0 && dress < 0) {
        DropSide(TypeIndex::DressSet, false);
    }
    // Drawn before the check below, so a number is used up even in tasks that do not grade the
    // face mask.
    const int coin = random.Range(0, 2);
    const int facemaskId = IdAt(TypeIndex::Facemask);
    const int mask = Choice(facemaskId);
    // In such a task lips and blush keep their picks and no slot of the three is hidden.
    if (!CheckExitsType(facemaskId)) return;
    // A negative choice other than -1 counts as a face mask here.
    if (coin == 1 && mask != kNothing) {
        DropSide(TypeIndex::Lips, false);
        DropSide(TypeIndex::Blush, false);
    } else {
        DropSide(TypeIndex::Facemask, false);
    }
}

void CompetitorModel::LoadItem() {
    const WinRateController* rate = WinRateController::instance;
    if (rate != nullptr && rate->isDefinitelyWin) {
        MirrorExclusions();
    } else {
        RandomExclusions();
    }
    LoadRendererItem();
}

void CompetitorModel::LoadRendererItem() {
    // Must come before any picture is applied: ApplyLayering takes an enabled mask as the sign
    // that masking shoes have already arrived.
    if (shoesMask) shoesMask->SetEnabled(false);
    // Bounded by both the type list and the number of slots, so extra categories in the data are
    // not drawn by this loop.
    const int count = std::min<int>(static_cast<int>(TypeList().size()), TypeIndex::SlotCount);
    for (int position = 0; position < count; ++position) {
        if (position == TypeIndex::Accessory) {
            if (rig_ == nullptr || rig_->subTypes == nullptr) {
                // Without a model her accessories still score.
                for (int sub : AccessorySubTypes(nullptr, IdAt(position))) {
                    // The null renderer makes LoadOneItem stop right after setting the score.
                    if (const Item* item = Worn(sub)) LoadOneItem(sub, *item, nullptr);
                }
                continue;
            }
            for (SubTypeItem* sub : rig_->subTypes->subTypeItems) {
                if (const Item* item = Worn(sub->data.id)) {
                    LoadOneItem(sub->data.id, *item, sub->spriteRenderer);
                }
            }
            continue;
        }
        // Accessory categories are drawn by the accessory group, never on their own slot.
        if (IsAccessoryChildPosition(position)) continue;
        const int id = IdAt(position);
        if (const Item* item = Worn(id)) LoadOneItem(id, *item, Layer(position));
    }
    // Reads which garment slot is shown, so it has to follow the exclusions that hide slots.
    SetShoesMask();
    if (node() == nullptr || rig_ == nullptr) return;
    eng::NodeRef self = node()->Ref();
    node()->After(kMaskFromPictureDelay, [this, self] {
        // The model can be gone by the time the delay ends, so the node reference is tested before
        // any member is touched.
        if (!self) return;
        for (int k = 0; k < kOutlinedSlots; ++k) {
            ChangeOrderLayerItem* keeper = rig_->orderLayers[static_cast<size_t>(k)];
            eng::SpriteRenderer* slot = Layer(k);
            // A slot whose picture has not arrived by now is passed over, and its keeper's mask
            // keeps the sprite it had.
            if (keeper && keeper->itemMask && slot && slot->sprite) {
                keeper->itemMask->sprite = slot->sprite;
            }
        }
    });
}

void CompetitorModel::LoadOneItem(int typeID, const Item& item, eng::SpriteRenderer* renderer) {
    // Her points count at once, whatever the pictures do.
    if (ScoreController::instance) {
        ScoreController::instance->SetScore(ScoreController::CompetitorID, typeID, item);
    }
    LoadDataController* loader = LoadDataController::instance;
    if (loader == nullptr || renderer == nullptr) return;
    const bool attached = node() != nullptr;
    // An empty weak pointer counts as expired, so `attached` is remembered separately; otherwise a
    // competitor without a node would reject each of her pictures.
    std::weak_ptr<void> alive = attached ? node()->AliveToken() : std::weak_ptr<void>();
    // The layer is tracked on its own, since it belongs to the rig and its lifetime is not tied to
    // this component's token.
    eng::NodeRef layer = renderer->node()->Ref();
    // The capture copies the item, although it came in by reference, so the callback does not
    // depend on the caller's object still existing.
    loader->LoadItem(item, [=, this](Picture image, Picture front) {
        if ((attached && alive.expired()) || !layer) return;
        // A failed picture leaves the layer as it was; the points set above remain.
        if (image == nullptr) return;
        ApplyLayering(typeID, item, renderer, std::move(image), std::move(front));
    });
}

// ---- pictures and layers ---------------------------------------------------------------------

eng::Vec2 CompetitorModel::RenderPosition(int typeID, float Px, float Py) {
    const ItemController* items = ItemController::instance;
    // Being static, this cannot use the member lookup and asks the item controller instead;
    // without one, -1 is passed on as the position.
    const int position = items ? items->PositionOf(typeID) : -1;
    return ModelController::RenderPosition(Px, Py, position);
}

void CompetitorModel::ChangePosition(eng::SpriteRenderer* renderer, eng::Vec2 position) {
    if (renderer) renderer->node()->SetPosition(position);
}

// The second picture lives on the layer's first child, and a layer without children is left alone.
// Hiding also drops the sprite, so an earlier front cannot reappear when the child is activated
// again.
void CompetitorModel::ShowFront(eng::SpriteRenderer* renderer, const Picture& front, bool shown) {
    if (renderer == nullptr || renderer->node()->ChildCount() == 0) return;
    eng::Node* child = renderer->node()->Child(0);
    if (auto* first = child->GetComponent<eng::SpriteRenderer>()) {
        first->sprite = shown ? front : nullptr;
    }
    child->SetActive(shown);
}

void CompetitorModel::SetMaskedLayer(int position, bool masked) {
    if (eng::SpriteRenderer* layer = Layer(position)) {
        layer->maskInteraction =
            masked ? eng::MaskInteraction::VisibleInsideMask : eng::MaskInteraction::None;
    }
}

void CompetitorModel::ShoesOrder(int order) {
    if (eng::SpriteRenderer* shoes = Layer(TypeIndex::Shoes)) shoes->sortingOrder = order;
}

void CompetitorModel::ApplyLayering(int typeId, const Item& item, eng::SpriteRenderer* renderer,
                                    Picture image, Picture front) {
    // Copied before the move below empties `image`; the hat and shoes branches still need the
    // picture to look up its mask.
    const Picture picture = image;
    renderer->sprite = std::move(image);
    renderer->node()->SetActive(true);
    if (typeId != TypeId::Skin)
        ChangePosition(renderer, RenderPosition(typeId, item.pos_x, item.pos_y));
    const int position = PositionOf(typeId);
    const bool black = IsMaskItem(item);
    const bool hasFront = !item.thumb_top.empty();
    const int dressOrder = OrderAt(TypeIndex::DressSet);
    const int shoesOrder = OrderAt(TypeIndex::Shoes);

    // These categories finish here when the item names a second picture. If that picture failed to
    // load, the child is left untouched.
    if (std::find(std::begin(kFrontShowingIds), std::end(kFrontShowingIds), typeId) !=
            std::end(kFrontShowingIds) &&
        hasFront) {
        if (front) ShowFront(renderer, front, true);
        return;
    }
    if (typeId == TypeId::Hat) {
        eng::SpriteRenderer* hair = Layer(TypeIndex::Hair);
        eng::SpriteRenderer* hairFront = rig_ ? rig_->Front(TypeIndex::Hair) : nullptr;
        // A hat with this marker leaves the hair whole, so the clipping set by an earlier hat has
        // to be undone on both hair layers.
        if (item.thumb_top == ItemController::kHeadMarker) {
            if (hatMask) hatMask->SetEnabled(false);
            for (eng::SpriteRenderer* h : {hair, hairFront}) {
                if (h) h->maskInteraction = eng::MaskInteraction::None;
            }
            return;
        }
        const Picture mask = LoadDataController::LoadMask(picture);
        if (hatMask) {
            hatMask->sprite = mask;
            hatMask->SetEnabled(true);
            // The mask must sit exactly on the hat, so this relies on ChangePosition having
            // already moved the renderer above.
            hatMask->node()->SetWorldPosition(renderer->node()->WorldPosition());
        }
        if (rig_ && rig_->hatMaskBack) rig_->hatMaskBack->sprite = mask;
        for (eng::SpriteRenderer* h : {hair, hairFront}) {
            if (h) h->maskInteraction = eng::MaskInteraction::VisibleInsideMask;
        }
        if (front) ShowFront(renderer, front, true);
        return;
    }
    switch (position) {
        case TypeIndex::Hair:
            // Also called when there is no front, so that the front of a previous hairstyle is
            // taken away.
            ShowFront(renderer, front, hasFront && front != nullptr);
            break;
        case TypeIndex::Bottom:
        case TypeIndex::DressSet:
            // An ordinary garment undoes the masked state completely: clipping, shoes order and
            // flag. A flag left set would make masking shoes that arrive later clip this garment.
            if (!black) {
                SetMaskedLayer(position, false);
                ShoesOrder(shoesOrder);
                isBottomOrDressHasMask = false;
                ShowFront(renderer, front, hasFront && front != nullptr);
                break;
            }
            if (position == TypeIndex::DressSet) ShowFront(renderer, nullptr, false);
            isBottomOrDressHasMask = true;
            // If the masking shoes came first, the garment finishes the pairing here. Otherwise it
            // leaves the flag set, and the shoes branch does it when they arrive.
            if (shoesMask && shoesMask->enabled()) {
                // With a dress set order of 10 the shoes go to 11. The dress set's order is used
                // for a bottom as well.
                ShoesOrder(dressOrder + 1);
                SetMaskedLayer(position, true);
            }
            break;
        case TypeIndex::Shoes:
            if (black) {
                if (shoesMask) {
                    shoesMask->sprite = LoadDataController::LoadMask(picture);
                    shoesMask->SetEnabled(true);
                }
                // Set only by a masking garment that has already arrived. Until then the shoes
                // take their normal order below, and the garment raises them later.
                if (isBottomOrDressHasMask) {
                    ShoesOrder(dressOrder + 1);
                    // Only the garment she wears shows; masking the hidden one changes nothing.
                    SetMaskedLayer(TypeIndex::Bottom, true);
                    SetMaskedLayer(TypeIndex::DressSet, true);
                    // Leaves before the resetting lines below, which would undo the order and
                    // clipping just set.
                    break;
                }
            } else if (shoesMask) {
                shoesMask->SetEnabled(false);
            }
            // Reached by ordinary shoes and by masking shoes without a masking garment; both need
            // the normal order and unclipped garments.
            ShoesOrder(shoesOrder);
            SetMaskedLayer(TypeIndex::Bottom, false);
            SetMaskedLayer(TypeIndex::DressSet, false);
            break;
        default:
            break;
    }
}

void CompetitorModel::SetShoesMask() {
    if (rig_ == nullptr || shoesMask == nullptr) return;
    int garment = -1;
    // The dress set takes precedence if both slots are shown. With neither shown the mask keeps
    // its earlier range.
    if (rig_->SlotShown(TypeIndex::DressSet)) {
        garment = TypeIndex::DressSet;
    } else if (rig_->SlotShown(TypeIndex::Bottom)) {
        garment = TypeIndex::Bottom;
    } else {
        return;
    }
    const int order = OrderAt(garment);
    // A garment order of 10 gives the range 9 to 10, which ends at the garment, so shoes raised to
    // 11 over a dress set lie above it.
    shoesMask->SetRange(order - 1, order);
}

void CompetitorModel::ShowSubTypeItem() {
    if (rig_ && rig_->subTypes) rig_->subTypes->ShowSubTypeItem();
}

void CompetitorModel::ChangeBGOrder() {
    // Her entrance sparkles over her. The backdrop and the counting panel stay where they are:
    // "PlayerLose" draws above "Bot Competitor" in this game, so moving them there would cover
    // her.
    if (rig_ && modelSprite) rig_->Sparkle(modelSprite);
}

void CompetitorModel::ForceItem() {
    const std::vector<Item>* list = ItemsOf(kForcedType);
    if (list == nullptr) return;
    for (size_t k = 0; k < list->size(); ++k) {
        // Stores the index, not the item id, and changes nothing if the id is absent. The pick
        // shows only if LoadRendererItem runs afterwards.
        if ((*list)[k].id == kForcedItem) items[kForcedType] = static_cast<int>(k);
    }
}

}  // namespace glim
