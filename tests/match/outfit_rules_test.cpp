// The outfit rules drawn on a real model (the model layout, the built-in pictures): what each
// pick displaces, what each mask cuts, the drawing order of every slot, what comes off.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "competition/score_controller.h"
#include "engine/sprite_mask.h"
#include "engine/sprite_renderer.h"
#include "match/game_controller.h"
#include "match/item_controller.h"
#include "match/match_world.h"
#include "match/model_controller.h"
#include "match/sub_type_controller.h"
#include "match/type_index.h"

namespace glim {
namespace {

namespace T = TypeIndex;
using eng::MaskInteraction;

// thumb_top does several jobs: it can be empty, hold a marker such as this one or the head marker,
// or name a back picture. Code that treats it as a picture has to rule the markers out first.
bool IsMask(const Item& item) {
    return item.thumb_top == ItemController::kMaskMarker;
}

// Two rigs share one set of controllers. The tests act through the item controller, as taps would,
// and then read the result in three places: the player's slots, idItemSelected and
// playerItemScore. The competitor's rig only serves to check its layers and orders.
struct OutfitTest : ::testing::Test {
    OutfitTest() {
        world.prefs.SetBool("IS_TUT_DONE", true);
        world.prefs.SetInt("WIN_COUNTED", 200);
        // Everything free unless a test prices it: ownership is not what these tests are about.
        for (ItemType& type : world.loader->itemData.types) {
            for (Item& item : type.items) item.price = 0;
        }
        player = world.MakeRig("player");
        competitor = world.MakeRig("competitor");
        eng::Node* match = world.engine.sceneRoot()->CreateChild("match");
        models = match->AddComponent<ModelController>(world.services, player, competitor);
        items = match->AddComponent<ItemController>(world.services, player, competitor);
        score = match->AddComponent<ScoreController>(world.services);
        // The controller reaches the screen and both lists through plain pointers to members of
        // this fixture, set before the first frame runs.
        items->screen = &screen;
        items->OSAItem = &dressList;
        items->OSAMakeUp = &makeupList;
        world.engine.RunFrames(1);  // Start: drawing order, skin preset
        // The starting outfit goes on before the default score is set, and both wait for the frame
        // that runs Start.
        models->LoadDefaultItem();
        score->SetDefaultScore();
    }
    // Tests name a category by its position in the type list, while ItemsOf, idItemSelected and
    // playerItemScore are keyed by the category's id. This turns the one into the other.
    int Id(int position) const { return world.TypeAt(position).id; }
    int Order(int position) const { return world.TypeAt(position).order_layer; }
    eng::SpriteRenderer* Slot(int position) const { return player->Slot(position); }
    // The first item of a category that fits, or fails the test.
    const Item& Find(int position, const std::function<bool(const Item&)>& fits) {
        // The result refers to the entry in the controller's list, not to a copy, so a later
        // change to that entry shows through it.
        for (const Item& item : *items->ItemsOf(Id(position))) {
            if (fits(item)) return item;
        }
        // ADD_FAILURE marks the test as failed but does not stop it, so a reference must still be
        // returned; the static item stays valid after the call.
        ADD_FAILURE() << "no fitting item at position " << position;
        static const Item none;
        return none;
    }
    // Shows the category and taps the item.
    void Pick(int position, int id) {
        // ChangeType has effects of its own, such as taking unpaid items off, so it is called only
        // when another category is open.
        if (items->typeIndex != position || items->typeID != Id(position))
            items->ChangeType(position);
        // Read after the change, since typeID then names the category now open. SelectOnClick
        // wants a row in this list, not an item id, hence the search.
        const auto& list = *items->ItemsOf(items->typeID);
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].id == id) {
                items->SelectOnClick(static_cast<int>(i), nullptr, false);
                return;
            }
        }
        ADD_FAILURE() << "item " << id << " is not listed at position " << position;
    }
    void TakeOff(int position) {
        if (items->typeIndex != position) items->ChangeType(position);
        // With the first argument false only the given category is cleared; with true, as in the
        // accessories test, everything comes off.
        items->RemoveItem(false, Id(position), true, false, false);
    }
    // 0 means nothing is worn. at() throws for a category that has no entry instead of quietly
    // adding one.
    int Worn(int position) const { return items->idItemSelected.at(Id(position)); }

    test::MatchWorld world;
    test::ScreenProbe screen;
    test::ListProbe dressList, makeupList;
    ModelRig* player = nullptr;
    ModelRig* competitor = nullptr;
    ModelController* models = nullptr;
    ItemController* items = nullptr;
    ScoreController* score = nullptr;
};

TEST_F(OutfitTest, EverySlotDrawsAtItsCategorysOrderOnItsModelsLayer) {
    const auto& types = world.loader->taskData.types;
    // The loop below indexes types without a check of its own, so a short list has to stop the
    // test here.
    ASSERT_GE(types.size(), static_cast<size_t>(T::SlotCount));
    for (int k = 0; k < T::SlotCount; ++k) {
        SCOPED_TRACE("position " + std::to_string(k));
        const bool makeup = types[static_cast<size_t>(k)].category == "make_up";
        EXPECT_EQ(player->Slot(k)->sortingOrder, Order(k));
        EXPECT_EQ(player->Slot(k)->sortingLayerName(), "DressUp");
        EXPECT_EQ(competitor->Slot(k)->sortingOrder, Order(k));
        EXPECT_EQ(competitor->Slot(k)->sortingLayerName(), "Bot Competitor");
        // 4x pictures draw at a quarter.
        const bool quarter =
            makeup || k == T::Earrings || k == T::Necklace || k == T::Hair || k == T::Facemask;
        EXPECT_FLOAT_EQ(player->SlotNode(k)->scale().x, quarter ? 0.25f : 1.0f);
        // Shoes, the accessory slot, the skin and makeup are left out: no front layer is asked of
        // them.
        if (k != T::Shoes && k != T::Accessory && k != T::Skin && !makeup) {
            // Front layers (the part behind the body) draw at minus the order.
            EXPECT_EQ(player->Front(k)->sortingOrder, -Order(k));
            EXPECT_EQ(competitor->Front(k)->sortingLayerName(), "Bot Competitor");
        }
    }
    // The shoe mask reaches from just under the bottom to just over the dress set.
    EXPECT_EQ(player->shoesMask->backOrder, Order(T::Bottom) - 1);
    EXPECT_EQ(player->shoesMask->frontOrder, Order(T::DressSet) + 1);
    // Each hat mask brackets one hair layer by a step on either side. For a hair order of 10 the
    // front mask spans 9 to 11, and the back mask spans -11 to -9 around the back hair at -10.
    EXPECT_EQ(player->hatMask->backOrder, Order(T::Hair) - 1);
    EXPECT_EQ(player->hatMask->frontOrder, Order(T::Hair) + 1);
    EXPECT_EQ(player->hatMaskBack->backOrder, -Order(T::Hair) - 1);
    EXPECT_EQ(player->hatMaskBack->frontOrder, 1 - Order(T::Hair));
    // Both masks start off, because neither mask boots nor a hat is part of the starting outfit.
    EXPECT_FALSE(player->shoesMask->enabled());
    EXPECT_FALSE(player->hatMask->enabled());
    // One accessory layer per child category, each at its own order.
    int children = 0;
    // The expected number comes from the catalogue: a type counts when its parent is the accessory
    // category. A new child category therefore needs no change here.
    for (const ItemType& type : world.loader->itemData.types) {
        children += world.loader->typeData.at(type.type).parent_id == TypeId::Accessory ? 1 : 0;
    }
    ASSERT_EQ(static_cast<int>(player->subTypes->subTypeItems.size()), children);
    for (SubTypeItem* sub : competitor->subTypes->subTypeItems) {
        EXPECT_EQ(sub->spriteRenderer->sortingOrder, sub->data.order_layer);
        EXPECT_EQ(sub->front()->sortingOrder, -sub->data.order_layer);
        EXPECT_EQ(sub->spriteRenderer->sortingLayerName(), "Bot Competitor");
    }
    // The dress set is worn at the start; top and bottom wait hidden.
    EXPECT_TRUE(player->SlotShown(T::DressSet));
    EXPECT_FALSE(player->SlotShown(T::Top));
    EXPECT_FALSE(player->SlotShown(T::Bottom));
    // The skin is the exception to 0 for an untouched category: it starts with its default item
    // recorded.
    EXPECT_EQ(items->idItemSelected.at(TypeId::Skin), TypeId::DefaultSkinItem);
}

TEST_F(OutfitTest, ADressSetAndSeparatesDisplaceEachOther) {
    const Item& top = Find(T::Top, [](const Item&) { return true; });
    const Item& bottom = Find(T::Bottom, [](const Item& i) { return !IsMask(i); });
    // Mask items are left out for the dress and the bottom, so that cutting plays no part in what
    // is displaced.
    const Item& dress = Find(T::DressSet, [](const Item& i) { return !IsMask(i); });
    // A picked dress replaces the starting one first; otherwise the check that the slot returns to
    // the model's own picture could pass without any reset.
    Pick(T::DressSet, dress.id);
    EXPECT_EQ(Slot(T::DressSet)->sprite->name(), dress.image);

    Pick(T::Top, top.id);
    Pick(T::Bottom, bottom.id);
    EXPECT_FALSE(player->SlotShown(T::DressSet));
    EXPECT_EQ(Worn(T::DressSet), 0);
    // Hiding the slot is not enough: its picture goes back to the model's own as well, so the
    // displaced dress is gone when the slot shows again.
    EXPECT_EQ(Slot(T::DressSet)->sprite, models->currentModel.at(T::DressSet).sprite);
    EXPECT_TRUE(player->SlotShown(T::Top));
    EXPECT_TRUE(player->SlotShown(T::Bottom));
    EXPECT_EQ(Worn(T::Top), top.id);
    // The dress set no longer scores.
    EXPECT_FLOAT_EQ(score->playerItemScore[Id(T::DressSet)], 0.0f);

    Pick(T::DressSet, dress.id);
    EXPECT_TRUE(player->SlotShown(T::DressSet));
    EXPECT_FALSE(player->SlotShown(T::Top));
    EXPECT_FALSE(player->SlotShown(T::Bottom));
    // One dress clears both separates, in the record as well as on the model.
    EXPECT_EQ(Worn(T::Top), 0);
    EXPECT_EQ(Worn(T::Bottom), 0);
    EXPECT_EQ(Slot(T::Top)->sprite, models->currentModel.at(T::Top).sprite);
    // The slot's height is restored together with its picture, so an offset from the removed item
    // does not carry over.
    EXPECT_EQ(Slot(T::Bottom)->node()->position().y, models->currentModel.at(T::Bottom).position.y);
}

// The shoes rise and the garment is cut only when both the boots and the garment on show are mask
// items, in whichever order they were picked. The shoe mask itself follows the boots alone, so it
// stays on over a plain dress, where it cuts nothing.
TEST_F(OutfitTest, MaskItemsTuckLongGarmentsIntoMaskBoots) {
    const Item& maskDress = Find(T::DressSet, IsMask);
    const Item& plainDress = Find(T::DressSet, [](const Item& i) { return !IsMask(i); });
    const Item& maskBottom = Find(T::Bottom, IsMask);
    const Item& top = Find(T::Top, [](const Item&) { return true; });
    const Item& maskShoes = Find(T::Shoes, IsMask);
    const Item& plainShoes = Find(T::Shoes, [](const Item& i) { return !IsMask(i); });
    struct Step {
        int position;
        int id;  // 0 takes the category's item off
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // The expected state after the last step. A cut flag is compared only while its slot is
        // shown, so its value for a hidden garment has no effect.
        bool shoesAboveDress, dressCut, bottomCut, shoeMaskOn;
    };
    const Case cases[] = {
        {"mask dress, then mask boots",
         {{T::DressSet, maskDress.id}, {T::Shoes, maskShoes.id}},
         true,
         true,
         false,
         true},
        {"mask boots, then mask dress",
         {{T::Shoes, maskShoes.id}, {T::DressSet, maskDress.id}},
         true,
         true,
         false,
         true},
        {"plain dress with mask boots",
         {{T::DressSet, plainDress.id}, {T::Shoes, maskShoes.id}},
         false,
         false,
         false,
         true},
        {"mask dress with plain shoes",
         {{T::DressSet, maskDress.id}, {T::Shoes, plainShoes.id}},
         false,
         false,
         false,
         false},
        {"mask boots taken off",
         {{T::DressSet, maskDress.id}, {T::Shoes, maskShoes.id}, {T::Shoes, 0}},
         false,
         false,
         false,
         false},
        {"mask bottom in mask boots",
         {{T::Top, top.id}, {T::Shoes, maskShoes.id}, {T::Bottom, maskBottom.id}},
         true,
         false,
         true,
         true},
        {"mask dress swapped for separates",
         {{T::DressSet, maskDress.id}, {T::Shoes, maskShoes.id}, {T::Top, top.id}},
         false,
         false,
         false,
         true},
        {"mask dress swapped for a plain one",
         {{T::DressSet, maskDress.id}, {T::Shoes, maskShoes.id}, {T::DressSet, plainDress.id}},
         false,
         false,
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run on one fixture, so whatever the previous case left on comes off first.
        // Categories recorded as 0 are skipped.
        for (int position : {T::Shoes, T::Bottom, T::Top, T::DressSet}) {
            if (Worn(position) != 0) TakeOff(position);
        }
        for (const Step& s : c.steps) {
            if (s.id == 0) {
                TakeOff(s.position);
            } else {
                Pick(s.position, s.id);
            }
        }
        // The raised order is taken from the dress set even when a mask bottom is the garment
        // tucked in. It equals the front order of the shoe mask: with the dress set at 30, both
        // would be 31.
        EXPECT_EQ(Slot(T::Shoes)->sortingOrder,
                  c.shoesAboveDress ? Order(T::DressSet) + 1 : Order(T::Shoes));
        // What a hidden slot would do does not show; what a shown one does, does.
        if (player->SlotShown(T::DressSet)) {
            EXPECT_EQ(Slot(T::DressSet)->maskInteraction,
                      c.dressCut ? MaskInteraction::VisibleInsideMask : MaskInteraction::None);
        }
        if (player->SlotShown(T::Bottom)) {
            EXPECT_EQ(Slot(T::Bottom)->maskInteraction,
                      c.bottomCut ? MaskInteraction::VisibleInsideMask : MaskInteraction::None);
        }
        EXPECT_EQ(player->shoesMask->enabled(), c.shoeMaskOn);
        if (c.shoeMaskOn) {
            // Stops before the pointer is followed. The equal widths then show that the mask
            // picture matches the shoes now worn.
            ASSERT_TRUE(player->shoesMask->sprite);
            EXPECT_EQ(player->shoesMask->sprite->width(), Slot(T::Shoes)->sprite->width());
        }
    }
}

TEST_F(OutfitTest, HatsCutTheHairUnlessTheyAreHeadPieces) {
    const int hatType = Id(T::Hat);
    const Item& sunHat = Find(T::Hat, [](const Item& i) { return i.thumb_top.empty(); });
    // The head marker is what sets a tiara apart: such a hat sits on the hair and must leave it
    // whole.
    const Item& tiara =
        Find(T::Hat, [](const Item& i) { return i.thumb_top == ItemController::kHeadMarker; });
    eng::SpriteRenderer* hair = Slot(T::Hair);
    eng::SpriteRenderer* backHair = player->Front(T::Hair);
    // Hats are not drawn in the rig's main slots but in an accessory layer, looked up by category
    // id.
    SubTypeItem* hatLayer = player->subTypes->ItemFor(hatType);
    ASSERT_NE(hatLayer, nullptr);

    Pick(T::Hat, sunHat.id);
    EXPECT_TRUE(player->hatMask->enabled());
    ASSERT_TRUE(player->hatMask->sprite);
    // The front and back masks share one picture, so both parts of the hair are cut along the same
    // outline.
    EXPECT_EQ(player->hatMaskBack->sprite, player->hatMask->sprite);
    EXPECT_EQ(hair->maskInteraction, MaskInteraction::VisibleInsideMask);
    EXPECT_EQ(backHair->maskInteraction, MaskInteraction::VisibleInsideMask);
    // World positions are compared, because the mask and the hat layer need not hang under the
    // same parent.
    EXPECT_EQ(player->hatMask->node()->WorldPosition().x, hatLayer->node()->WorldPosition().x);
    EXPECT_EQ(player->hatMask->node()->WorldPosition().y, hatLayer->node()->WorldPosition().y);
    EXPECT_EQ(hatLayer->spriteRenderer->sprite->name(), sunHat.image);
    EXPECT_EQ(Worn(T::Hat), sunHat.id);

    // Changing straight from one hat to the other must undo the cut, without a removal in between.
    Pick(T::Hat, tiara.id);
    EXPECT_FALSE(player->hatMask->enabled());
    EXPECT_EQ(hair->maskInteraction, MaskInteraction::None);
    EXPECT_EQ(backHair->maskInteraction, MaskInteraction::None);
    // The marker in thumb_top is not a picture name, so nothing may be loaded into the layer
    // behind the body.
    EXPECT_FALSE(hatLayer->front()->sprite);

    // The sun hat goes on again so that the removal starts with the masks switched on.
    Pick(T::Hat, sunHat.id);
    items->RemoveItem(false, hatType, true, false, false);
    EXPECT_FALSE(player->hatMask->enabled());
    // The picture is dropped too, not just the mask switched off, so no old outline is left for
    // the next hat.
    EXPECT_FALSE(player->hatMask->sprite);
    EXPECT_EQ(hair->maskInteraction, MaskInteraction::None);
    EXPECT_FALSE(hatLayer->spriteRenderer->sprite);
    EXPECT_EQ(Worn(T::Hat), 0);
}

TEST_F(OutfitTest, AccessoriesOfSeveralChildCategoriesAreWornTogether) {
    const Item& hat = Find(T::Hat, [](const Item&) { return true; });
    const Item& scarf = Find(T::Scarf, [](const Item&) { return true; });
    const Item& wings = Find(T::Wings, [](const Item&) { return true; });
    // Each pick opens another category. Everything costs 0 in this fixture, so the change takes
    // nothing off and the pieces add up.
    Pick(T::Hat, hat.id);
    Pick(T::Scarf, scarf.id);
    // The accessory tab lists every child's items: a pick there lands in its child's layer.
    Pick(T::Accessory, wings.id);
    for (auto [position, item] :
         {std::pair{T::Hat, &hat}, {T::Scarf, &scarf}, {T::Wings, &wings}}) {
        SubTypeItem* layer = player->subTypes->ItemFor(Id(position));
        // Checked before the name is read through the pointer, so a missing picture ends the test
        // with the position in the message.
        ASSERT_TRUE(layer->spriteRenderer->sprite) << position;
        EXPECT_EQ(layer->spriteRenderer->sprite->name(), item->image);
        EXPECT_EQ(Worn(position), item->id);
        // Back pictures (a cape's back, the wings) sit behind the body.
        if (!item->thumb_top.empty() && item->thumb_top != ItemController::kHeadMarker) {
            EXPECT_TRUE(layer->front()->sprite) << position;
        }
    }
    // Taking all off clears every layer and its points.
    items->RemoveItem(true, 0, false, false, false);
    for (int position : {T::Hat, T::Scarf, T::Wings}) {
        EXPECT_FALSE(player->subTypes->ItemFor(Id(position))->spriteRenderer->sprite) << position;
        EXPECT_EQ(Worn(position), 0);
    }
}

// The price decides what survives a change of category: the top at 120 and the hat at 80 come off,
// the scarf at 0 stays, and so does the top once its price is -1.
TEST_F(OutfitTest, UnpaidItemsComeOffWhenThePlayerMovesOn) {
    const Item& top = Find(T::Top, [](const Item&) { return true; });
    const Item& hat = Find(T::Hat, [](const Item&) { return true; });
    const Item& scarf = Find(T::Scarf, [](const Item&) { return true; });
    // Set after the fixture has made everything free, so these two are the only items with a
    // price.
    items->SetPriceOf(top.id, 120);
    items->SetPriceOf(hat.id, 80);

    Pick(T::Top, top.id);
    EXPECT_EQ(Worn(T::Top), top.id);
    // Locked by hand, so that the check further down proves that taking the unpaid top off unlocks
    // the submit.
    screen.submitLocked = true;
    items->ChangeType(T::Shoes);
    EXPECT_EQ(Worn(T::Top), 0);
    EXPECT_EQ(Slot(T::Top)->sprite, models->currentModel.at(T::Top).sprite);
    EXPECT_FALSE(screen.submitLocked);

    // Leaving the accessories keeps what is owned and takes off what is not.
    Pick(T::Scarf, scarf.id);
    Pick(T::Hat, hat.id);
    // Both accessories were on until this change, so one call shows each outcome: the hat's layer
    // is emptied, the scarf keeps its own.
    items->ChangeType(T::Bag);
    EXPECT_EQ(Worn(T::Hat), 0);
    EXPECT_FALSE(player->subTypes->ItemFor(Id(T::Hat))->spriteRenderer->sprite);
    EXPECT_EQ(Worn(T::Scarf), scarf.id);

    // A hired item stays on.
    items->SetPriceOf(top.id, -1);
    Pick(T::Top, top.id);
    items->ChangeType(T::Shoes);
    EXPECT_EQ(Worn(T::Top), top.id);
}

TEST_F(OutfitTest, PicksAndRemovalsKeepTheGradeInStepWithTheModel) {
    // A hair with something in thumb_top is needed, because the front layer's node is expected to
    // switch on with it and off again.
    const Item& hair = Find(T::Hair, [](const Item& i) { return !i.thumb_top.empty(); });
    const float factor = world.loader->topicsFactorTypes.at(Id(T::Hair)).factor;
    Pick(T::Hair, hair.id);
    // The points are the first style's score times the category's factor times 20. With a factor
    // of 1, a score of 4 gives 80, and the empty hair's 2.5 gives 50.
    EXPECT_FLOAT_EQ(score->playerItemScore[Id(T::Hair)], hair.styles[0].score * factor * 20.0f);
    EXPECT_TRUE(player->Front(T::Hair)->node()->activeSelf());
    TakeOff(T::Hair);
    // A removed hair takes its points off: the empty hair's points again.
    EXPECT_FLOAT_EQ(score->playerItemScore[Id(T::Hair)], 2.5f * factor * 20.0f);
    EXPECT_EQ(Slot(T::Hair)->sprite, models->currentModel.at(T::Hair).sprite);
    EXPECT_FALSE(player->Front(T::Hair)->node()->activeSelf());

    // Lips go back to the model's own lips; other makeup is wiped.
    const Item& lips = Find(T::Lips, [](const Item&) { return true; });
    const Item& blush = Find(T::Blush, [](const Item&) { return true; });
    Pick(T::Lips, lips.id);
    EXPECT_EQ(Slot(T::Lips)->sprite->name(), lips.image);
    TakeOff(T::Lips);
    EXPECT_EQ(Slot(T::Lips)->sprite, models->currentModel.at(T::Lips).sprite);
    Pick(T::Blush, blush.id);
    TakeOff(T::Blush);
    // Blush has no picture of its own to return to, so the slot ends up empty, unlike the lips
    // above.
    EXPECT_FALSE(Slot(T::Blush)->sprite);
}

TEST_F(OutfitTest, AVipPickUnderTheVipRulesIsRecordedButNotDrawn) {
    world.remote->isSubSolution = true;
    const Item& dress = Find(T::DressSet, [](const Item& i) { return !IsMask(i); });
    // The category is opened and the row searched by hand, because Pick passes false as the last
    // argument of SelectOnClick and this test needs true.
    items->ChangeType(T::DressSet);
    const auto& list = *items->ItemsOf(items->typeID);
    const int index = static_cast<int>(
        std::find_if(list.begin(), list.end(), [&](const Item& i) { return i.id == dress.id; }) -
        list.begin());
    items->SelectOnClick(index, nullptr, true);
    EXPECT_EQ(Worn(T::DressSet), dress.id);
    // The id is recorded although the slot keeps another picture, so idItemSelected alone does not
    // tell what is drawn.
    EXPECT_NE(Slot(T::DressSet)->sprite->name(), dress.image);
}

TEST_F(OutfitTest, LatePicturesNeverOverrideANewerPick) {
    // Two lipsticks whose pictures come from the server, answering in tap order.
    world.remote->serverResourceUrl = "http://pics.test/";
    // A reference on purpose: the edits below change the controller's own list, so the taps meet
    // the new picture names.
    std::vector<Item>& lips = *items->ItemsOf(Id(T::Lips));
    ASSERT_GE(lips.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        Item& item = lips[i];
        // The last six characters are the suffix .bytes, so the name without it leads to the plain
        // PNG among the built-in files. Its contents serve as the server's answer, which gives the
        // loader a real picture to decode.
        std::ifstream in(std::string(GLIMMORA_CONTENT_DIR) + "/builtin/" +
                             item.image.substr(0, item.image.size() - 6),
                         std::ios::binary);
        const std::string png((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
        // The item keeps the suffix while the server is given the name without it:
        // late_0.png.bytes is served as late_0.png.
        item.image = "uploads/item/late_" + std::to_string(i) + ".png.bytes";
        item.in_local = 0;
        world.http.SetText("http://pics.test/uploads/item/late_" + std::to_string(i) + ".png", png);
    }
    struct Case {
        STATE_GAMEPLAY state;
        bool changeCategory;
        std::string drawn;  // the picture the lips slot shows afterwards
    };
    const std::string first = lips[0].image, second = lips[1].image;
    const Case cases[] = {
        {STATE_GAMEPLAY::Makeup, false, second},
        {STATE_GAMEPLAY::DressUp, false, second},
        // In makeup mode a category change drops the load; while dressing it is still worn.
        {STATE_GAMEPLAY::Makeup, true, ""},
        {STATE_GAMEPLAY::DressUp, true, second},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.state)) +
                     (c.changeCategory ? " + change" : ""));
        screen.state = c.state;
        // Copies kept from the previous case would make the pictures available at once, and
        // nothing would arrive late.
        world.files.RemoveFile(plat::Files::Area::kData, "uploads/item/late_0.png.bytes");
        world.files.RemoveFile(plat::Files::Area::kData, "uploads/item/late_1.png.bytes");
        // Emptied so that a picture from the previous case cannot pass for a result of this one,
        // above all where nothing is expected.
        Slot(T::Lips)->sprite = nullptr;
        items->ChangeType(T::Lips);
        // Both taps come before the poll, so two loads are under way when the answers arrive. The
        // first answer belongs to the older pick and must not be what stays in the slot.
        items->SelectOnClick(0, nullptr, false);
        items->SelectOnClick(1, nullptr, false);
        if (c.changeCategory) items->ChangeType(T::Eyes);
        world.http.Poll();
        if (c.drawn.empty()) {
            EXPECT_FALSE(Slot(T::Lips)->sprite);
        } else {
            ASSERT_TRUE(Slot(T::Lips)->sprite);
            EXPECT_EQ(Slot(T::Lips)->sprite->name(), c.drawn);
        }
        // Returns to the lips, as two of the cases leave the eyes open.
        items->ChangeType(T::Lips);
    }
    (void)first;
}

TEST_F(OutfitTest, TheVerdictMovesTheWholeOutfitToOneLayer) {
    Pick(T::Jacket, Find(T::Jacket, [](const Item&) { return true; }).id);
    Pick(T::Hat, Find(T::Hat, [](const Item&) { return true; }).id);
    items->SetOrderLayerResultScene("PlayerLose");
    // Every slot is checked, also the empty and hidden ones, so none can be left behind on the old
    // layer.
    for (int k = 0; k < T::SlotCount; ++k) {
        EXPECT_EQ(player->Slot(k)->sortingLayerName(), "PlayerLose") << k;
    }
    for (SubTypeItem* sub : player->subTypes->subTypeItems) {
        EXPECT_EQ(sub->spriteRenderer->sortingLayerName(), "PlayerLose");
    }
    // The mask has to move along with the hair it cuts. It stores its layer as an index, hence the
    // lookup by name.
    EXPECT_EQ(player->hatMask->sortingLayer, eng::SortingLayers::Index("PlayerLose"));
}

}  // namespace
}  // namespace glim
