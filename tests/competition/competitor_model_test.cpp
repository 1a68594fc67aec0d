/*
 * Checks how the competitor chooses, scores and wears items over many seeded matches. The fixture
 * sets up one catalogue, both model rigs and the controllers, and NewMatch replaces only the
 * scorekeeper and the competitor. The tests then drive one stage at a time, drawing choices,
 * settling which garments stay or loading single items, and read back Choice, the competitor's
 * points and the rival's layers. Fixed seeds make the random runs repeat exactly, and measured
 * shares are compared within four standard deviations.
 */
#include "competition/competitor_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "competition/score_controller.h"
#include "competition/win_rate_controller.h"
#include "engine/sprite_mask.h"
#include "engine/sprite_renderer.h"
#include "match/item_controller.h"
#include "match/match_world.h"
#include "match/sub_type_controller.h"
#include "match/type_index.h"

namespace glim {
namespace {

namespace T = TypeIndex;

// A normal match of the Evening Gala with both models, the scorekeeper's start-of-match points
// and a win draw whose outcome the test sets.
struct Competitor : ::testing::Test {
    // The win count is stored before the controllers are built, so they start with it already in
    // the preferences. NewPlayerCompetitor passes 0 to have categories locked.
    explicit Competitor(int wins = 200) {
        world.prefs.SetInt(GameManager::WIN_COUNT, wins);
        player = world.MakeRig("player");
        rival = world.MakeRig("competitor");
        items = std::make_unique<ItemController>(world.services, player, rival);
        items->Start();
        rate = std::make_unique<WinRateController>(world.services);
        rate->Start();
        NewMatch(false);
    }
    // A fresh scorekeeper and competitor for one more match on the same catalogue. Without
    // her model she still chooses and scores, and no picture is decoded (fast for many matches).
    void NewMatch(bool sureWin, bool withModel = true) {
        // The old pair goes first, competitor before scorekeeper, the reverse of how they are
        // built. Assigning straight over them would construct each new object while its
        // predecessor still lived.
        bot.reset();
        score.reset();
        score = std::make_unique<ScoreController>(world.services);
        score->SetDefaultScore();
        score->ApplyDefaultScores();
        bot = std::make_unique<CompetitorModel>(world.services, withModel ? rival : nullptr);
        bot->Start();
        // The win draw outlives the matches, so its outcome is written each time; otherwise a sure
        // win would carry into the next match.
        rate->isDefinitelyWin = sureWin;
    }
    // Tests name categories by TypeIndex position, while choices, scores and selections are keyed
    // by the catalogue's id.
    int Id(int position) const { return world.TypeAt(position).id; }
    const std::vector<Item>& List(int position) { return *items->ItemsOf(Id(position)); }
    // The player wears item `index` of the category at `position` (its picture loaded).
    void Wear(int position, size_t index, bool scored = true) {
        const Item& item = List(position).at(index);
        items->idItemSelected[Id(position)] = item.id;
        // With scored false the item is selected but earns nothing, as when its picture has not
        // arrived.
        if (scored) score->SetScore(ScoreController::PlayerID, Id(position), item);
    }

    // Declared first and so destroyed last, since the controllers below are built on its services.
    test::MatchWorld world{21};
    ModelRig* player = nullptr;
    ModelRig* rival = nullptr;
    std::unique_ptr<ItemController> items;
    std::unique_ptr<WinRateController> rate;
    std::unique_ptr<ScoreController> score;
    std::unique_ptr<CompetitorModel> bot;
};

TEST_F(Competitor, NormalPicksFollowTheDifficultyRow) {
    // Per row: always-worn categories always get an item; the others stay empty with
    // probability E / (E + N), E = trunc(rf x N), and choices run from -E to N - 1.
    struct Row {
        const char* name;
        float randomFactor;
    };
    const Row rows[] = {{"no spread", 0.0f}, {"half", 0.5f}, {"full", 1.0f}, {"double", 2.0f}};
    const int always[] = {T::DressSet, T::Top, T::Bottom, T::Shoes, T::Lips};
    const int sometimes[] = {T::Hair, T::Bag, T::Eyes, T::Necklace};
    constexpr int kMatches = 3000;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every task gets the row's factor, so it does not matter which one the match uses.
        for (auto& [id, task] : world.remote->groupLevelTask) task.randomFactor = row.randomFactor;
        world.random.Seed(77);
        std::map<int, int> empty, low, high;
        for (int position : sometimes) {
            low[position] = 1 << 30;
            high[position] = -(1 << 30);
        }
        for (int m = 0; m < kMatches; ++m) {
            NewMatch(false, false);
            bot->NormalRandom();
            for (int position : always) {
                const int choice = bot->Choice(Id(position));
                ASSERT_GE(choice, 0) << "position " << position;
                ASSERT_LT(choice, static_cast<int>(List(position).size()));
            }
            for (int position : sometimes) {
                const int choice = bot->Choice(Id(position));
                empty[position] += choice < 0 ? 1 : 0;
                low[position] = std::min(low[position], choice);
                high[position] = std::max(high[position], choice);
            }
        }
        for (int position : sometimes) {
            const int n = static_cast<int>(List(position).size());
            // With N = 10 and a factor of 0.5, E is 5: a third of the matches, 5 / 15, should
            // leave the category empty, and choices should span -5 to 9.
            const int e = static_cast<int>(std::trunc(row.randomFactor * n));
            const double expected = static_cast<double>(e) / (e + n);
            const double share = static_cast<double>(empty[position]) / kMatches;
            // Four standard deviations of a share over 3000 matches: about 0.034 when a third is
            // expected. With no spread the deviation is 0 and 1e-9 only absorbs rounding, so a
            // single empty draw fails.
            EXPECT_NEAR(share, expected,
                        4.0 * std::sqrt(expected * (1 - expected) / kMatches) + 1e-9)
                << "position " << position;
            EXPECT_EQ(low[position], e > 0 ? -e : 0) << "position " << position;
            EXPECT_EQ(high[position], n - 1) << "position " << position;
        }
    }
}

struct NewPlayerCompetitor : Competitor {
    NewPlayerCompetitor() : Competitor(0) {}
};

TEST_F(NewPlayerCompetitor, LockedCategoriesStayEmptyAndEmptyListsDrawNothing) {
    // With 0 trophies the bag (level 3) and earrings (level 8) are still locked.
    items->itemData[Id(T::Hair)].clear();
    items->itemData[Id(T::Top)].clear();
    // Taken after the fixture's first match set the default points; each new match applies them
    // again, so an undrawn category must still hold this value.
    const float hairDefault = score->competitorItemScore[Id(T::Hair)];
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        world.random.Seed(seed);
        NewMatch(false, false);
        bot->RandomItem();
        EXPECT_LT(bot->Choice(Id(T::Bag)), 0);
        EXPECT_LT(bot->Choice(Id(T::Earrings)), 0);
        // Nothing to draw: no item, no points, and no phantom top to drop the dress set for.
        EXPECT_EQ(bot->Choice(Id(T::Hair)), CompetitorModel::kNothing);
        EXPECT_EQ(bot->Choice(Id(T::Top)), CompetitorModel::kNothing);
        EXPECT_FLOAT_EQ(score->competitorItemScore[Id(T::Hair)], hairDefault);
        EXPECT_GE(bot->Choice(Id(T::DressSet)), 0);
    }
}

TEST_F(Competitor, ExclusionsKeepOneSideAndDropTheOtherSidesPoints) {
    constexpr int kMatches = 2000;
    int bothDrawn = 0, dressDropped = 0;
    for (int m = 0; m < kMatches; ++m) {
        world.random.Seed(5000 + static_cast<uint64_t>(m));
        // Her model only for the first matches: the layers follow the choices.
        const bool withModel = m < 3;
        NewMatch(false, withModel);
        bot->NormalRandom();
        // Read before LoadItem, which drops one side: afterwards the two can no longer both be
        // chosen.
        const bool both = bot->Choice(Id(T::Top)) >= 0 && bot->Choice(Id(T::DressSet)) >= 0;
        bot->LoadItem();
        const bool dress = bot->Choice(Id(T::DressSet)) >= 0;
        const bool separates = bot->Choice(Id(T::Top)) >= 0 || bot->Choice(Id(T::Bottom)) >= 0;
        // Either separate alone counts as that side, and the inequality of the two flags rejects
        // both sides worn as well as neither.
        ASSERT_NE(dress, separates) << "exactly one side is worn";
        if (withModel) {
            EXPECT_EQ(rival->SlotShown(T::DressSet), dress);
            EXPECT_NE(rival->Slot(dress ? T::DressSet : T::Bottom)->sprite, nullptr);
        }
        if (both) {
            ++bothDrawn;
            if (!dress) {
                ++dressDropped;
                // The points must be cleared along with the choice, or the side no longer worn
                // would still count in her total.
                EXPECT_EQ(score->competitorItemScore[Id(T::DressSet)], 0.0f);
            } else {
                EXPECT_EQ(score->competitorItemScore[Id(T::Top)], 0.0f);
                EXPECT_EQ(score->competitorItemScore[Id(T::Bottom)], 0.0f);
            }
        }
        // A face mask and lips never show together.
        EXPECT_FALSE(bot->Choice(Id(T::Facemask)) >= 0 && bot->Choice(Id(T::Lips)) >= 0);
    }
    // Guards the division below and keeps the sample large enough: at 1000 the tolerance is 4 x
    // sqrt(0.25 / 1000), about 0.063, so the share must lie between roughly 0.437 and 0.563.
    ASSERT_GT(bothDrawn, 1000);
    const double share = static_cast<double>(dressDropped) / bothDrawn;
    EXPECT_NEAR(share, 0.5, 4.0 * std::sqrt(0.25 / bothDrawn));
}

TEST_F(Competitor, ASureWinFollowsThePlayerAtOrBelowHerEveryCategory) {
    const int hair = Id(T::Hair);
    const std::vector<Item>& hairs = List(T::Hair);
    // Nothing scores below this hair, so a pick at or below the player's can only be the same one,
    // as long as no other hair ties with it.
    size_t lowest = 0;
    for (size_t k = 0; k < hairs.size(); ++k) {
        if (ScoreController::BaseScore(hairs[k]) < ScoreController::BaseScore(hairs[lowest]))
            lowest = k;
    }
    struct Case {
        const char* name;
        std::optional<size_t> worn;  // the player's hair; none: nothing
        bool sameItem;               // the competitor wears the very same item
    };
    const Case cases[] = {
        {"the lowest item is mirrored by itself", lowest, true},
        {"nothing worn, nothing mirrored", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewMatch(true);
        // NewMatch leaves the player's selection alone, so the previous case's hair is taken off
        // here; 0 means nothing worn.
        items->idItemSelected[hair] = 0;
        if (c.worn) Wear(T::Hair, *c.worn);
        bot->PlayerWinRandom();
        const int choice = bot->Choice(hair);
        if (!c.worn) {
            EXPECT_EQ(choice, CompetitorModel::kNothing);
            continue;
        }
        ASSERT_GE(choice, 0);
        EXPECT_EQ(hairs[static_cast<size_t>(choice)].id == hairs[*c.worn].id, c.sameItem);
    }
}

TEST_F(Competitor, ASureWinIsAWinWhateverThePlayerWears) {
    const auto& graded = world.loader->task.filter_types;
    // The player's looks come from a generator of their own, so building one takes no draws from
    // the seeded world.random.
    eng::Random outfit(99);
    constexpr int kMatches = 400;
    for (int m = 0; m < kMatches; ++m) {
        SCOPED_TRACE(m);
        NewMatch(true, false);
        world.random.Seed(static_cast<uint64_t>(m));
        for (auto& [id, worn] : items->idItemSelected) worn = 0;
        // A random look: some categories worn, some pictures not arrived, a face mask now and
        // then, a dress set or separates.
        const bool dress = outfit.Range(0, 2) == 1;
        player->SetSlotShown(T::DressSet, dress);
        for (int id : graded) {
            const int position = items->PositionOf(id);
            const std::vector<Item>* list = items->ItemsOf(id);
            // Range excludes its upper end, as its use for the list index below needs, so four
            // draws in ten leave a category bare.
            if (list == nullptr || list->empty() || outfit.Range(0, 10) < 4) continue;
            if (dress && (position == T::Top || position == T::Bottom)) continue;
            if (!dress && position == T::DressSet) continue;
            const size_t index =
                static_cast<size_t>(outfit.Range(0, static_cast<int>(list->size())));
            // A draw of 0, one in ten, leaves the item selected without points.
            Wear(position, index, outfit.Range(0, 10) > 0);
        }
        bot->RandomItem();
        score->GradingModel();
        ASSERT_GE(score->playerScore, score->competitorScore);
        // What the player shows, the competitor shows.
        if (dress) {
            EXPECT_LT(bot->Choice(Id(T::Top)), 0);
        }
        // The selection is set for unscored items too, so a face mask without points still rules
        // out lips, and their starting points must be gone.
        if (items->idItemSelected[Id(T::Facemask)] != 0) {
            EXPECT_LT(bot->Choice(Id(T::Lips)), 0);
            EXPECT_EQ(score->competitorItemScore[Id(T::Lips)], 0.0f);
        } else {
            EXPECT_LT(bot->Choice(Id(T::Facemask)), 0);
        }
    }
}

// The first item of a category whose second-picture marker is the mask marker.
size_t FirstMaskItem(const std::vector<Item>& list) {
    for (size_t k = 0; k < list.size(); ++k) {
        if (list[k].thumb_top == ItemController::kMaskMarker) return k;
    }
    ADD_FAILURE() << "no mask item";
    return 0;
}

TEST_F(Competitor, MaskedGarmentAndMaskedShoesEndAlikeWhicheverPictureComesFirst) {
    const int dressOrder = world.TypeAt(T::DressSet).order_layer;
    for (bool shoesFirst : {false, true}) {
        SCOPED_TRACE(shoesFirst ? "shoes first" : "dress first");
        NewMatch(false);
        const Item& dress = List(T::DressSet)[FirstMaskItem(List(T::DressSet))];
        const Item& shoes = List(T::Shoes)[FirstMaskItem(List(T::Shoes))];
        eng::SpriteRenderer* dressLayer = rival->Slot(T::DressSet);
        eng::SpriteRenderer* shoesLayer = rival->Slot(T::Shoes);
        if (shoesFirst) {
            bot->LoadOneItem(Id(T::Shoes), shoes, shoesLayer);
            bot->LoadOneItem(Id(T::DressSet), dress, dressLayer);
        } else {
            bot->LoadOneItem(Id(T::DressSet), dress, dressLayer);
            bot->LoadOneItem(Id(T::Shoes), shoes, shoesLayer);
        }
        ASSERT_NE(dressLayer->sprite, nullptr);
        EXPECT_TRUE(rival->shoesMask->enabled());
        // The shoes must draw directly above the garment: with the dress at order 5 they belong at
        // 6, whichever of the two was loaded first.
        EXPECT_EQ(shoesLayer->sortingOrder, dressOrder + 1);
        EXPECT_EQ(dressLayer->maskInteraction, eng::MaskInteraction::VisibleInsideMask);
        EXPECT_TRUE(bot->isBottomOrDressHasMask);
        // Her points were recorded with the load, before any picture.
        EXPECT_GT(score->competitorItemScore[Id(T::Shoes)], 0.0f);
    }
}

TEST_F(Competitor, AHatCutsTheHairUnlessItIsAHeadPiece) {
    // TypeId values are catalogue ids already, so they skip Id(), which converts positions.
    const std::vector<Item>& hats = *items->ItemsOf(TypeId::Hat);
    SubTypeItem* hatLayer = rival->subTypes->ItemFor(TypeId::Hat);
    ASSERT_NE(hatLayer, nullptr);
    // All hats go onto the same rig one after another, so a head piece that follows a cutting hat
    // must also undo the mask that hat switched on.
    for (const Item& hat : hats) {
        const bool headPiece = hat.thumb_top == ItemController::kHeadMarker;
        SCOPED_TRACE(hat.id);
        bot->LoadOneItem(TypeId::Hat, hat, hatLayer->spriteRenderer);
        EXPECT_EQ(rival->hatMask->enabled(), !headPiece);
        EXPECT_EQ(rival->Slot(T::Hair)->maskInteraction,
                  headPiece ? eng::MaskInteraction::None : eng::MaskInteraction::VisibleInsideMask);
    }
}

}  // namespace
}  // namespace glim
