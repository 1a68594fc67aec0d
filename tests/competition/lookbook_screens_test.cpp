// The verdict's breakdown on the result, and the lookbook panel, driven by taps.
#include <gtest/gtest.h>

#include <string>

#include "competition/look_pieces.h"
#include "competition/lookbook.h"
#include "competition/lookbook_panel.h"
#include "competition/popup_why.h"
#include "competition/score_breakdown.h"
#include "competition/verdict_world.h"
#include "engine/image.h"
#include "engine/scroll_list.h"
#include "match/model_controller.h"
#include "match/type_index.h"
#include "platform/log.h"
#include "state/records/model.h"
#include "state/remote_config_controller.h"

namespace glim {
namespace {

std::string TextOf(eng::Node* node) {
    auto* text = node ? node->GetComponentInChildren<eng::Text>(true) : nullptr;
    return text ? text->text() : "<none>";
}

void Tap(eng::Node* node) {
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->activeInHierarchy()) << node->name() << " is hidden";
    eng::ButtonOf(node)->onClick.Emit();
}

// "Why?" opens the graded match's breakdown: a row per category worth a line, each with the
// scorekeeper's points, the totals as graded; before the grading it opens nothing.
TEST(WhyOnTheResult, ShowsTheGradedPointsRowByRow) {
    test::VerdictWorld v(0.0f, 0.0f);
    ScoreController& score = *v.score;
    // The start of the match writes the empty points first.
    v.OpenToButtons();
    const int lips = v.world.TypeAt(TypeIndex::Lips).id;
    Item lipstick;
    lipstick.id = 77;
    lipstick.styles = {{4, 6.5f}};
    score.SetScore(ScoreController::PlayerID, lips, lipstick);
    {
        plat::LogCapture log;
        v.Tap("btnWhy");
        EXPECT_EQ(log.Count("not graded"), 1u);
        EXPECT_FALSE(v.popup->popupWhy->IsOpen());
    }
    score.GradingModel();
    v.Tap("btnWhy");
    v.world.engine.RunFor(0.6);
    PopupWhy& why = *v.popup->popupWhy;
    ASSERT_TRUE(why.IsOpen());
    const ScoreBreakdown graded = ScoreBreakdown::Read(score);
    size_t shown = 0;
    for (const BreakdownLine& line : graded.lines) shown += line.Shown() ? 1 : 0;
    ASSERT_EQ(why.rows().size(), shown);
    ASSERT_GT(shown, 0u);
    eng::Node* list = eng::FindNamed(why.node(), "whyList");
    auto* rows = list->GetComponent<eng::ScrollList>();
    auto checkRow = [&](int index) {
        const BreakdownLine& line = why.rows()[static_cast<size_t>(index)];
        eng::Node* cell = rows->CellAt(index);
        ASSERT_NE(cell, nullptr) << index;
        EXPECT_EQ(TextOf(eng::FindNamed(cell, "txtCategory")), line.name);
        EXPECT_EQ(TextOf(eng::FindNamed(cell, "txtPlayerPoints")), PointsText(line.player.points));
        EXPECT_EQ(TextOf(eng::FindNamed(cell, "txtCompetitorPoints")),
                  PointsText(line.competitor.points));
        EXPECT_EQ(eng::FindNamed(cell, "decidedMark")->activeSelf(), line.decided);
    };
    for (int index : rows->VisibleIndices()) checkRow(index);
    // The lipstick's row, scrolled to: its base score and its points.
    int lipsRow = -1;
    for (size_t i = 0; i < why.rows().size(); ++i) {
        if (why.rows()[i].type == lips) lipsRow = static_cast<int>(i);
    }
    ASSERT_GE(lipsRow, 0);
    rows->JumpTo(lipsRow, 0.5f);
    v.world.engine.RunFor(0.1);
    checkRow(lipsRow);
    EXPECT_EQ(TextOf(eng::FindNamed(rows->CellAt(lipsRow), "txtPlayerBase")), "base 6.5");
    EXPECT_EQ(TextOf(v.Part("txtWhyPlayerTotal")), PointsText(score.playerScore));
    EXPECT_EQ(TextOf(v.Part("txtWhyCompetitorTotal")), PointsText(score.competitorScore));
    EXPECT_EQ(TextOf(v.Part("txtWhyDecided")), PopupWhy::DecidedLine(graded));
    EXPECT_EQ(TextOf(v.Part("txtWhyHint")), "This topic loves: evening, royal, chic");
    v.Tap("btnCloseWhy");
    v.world.engine.RunFor(0.5);
    EXPECT_FALSE(why.IsOpen());
    // The result itself is untouched: the collect button still pays.
    v.Tap("btnCollect");
    EXPECT_TRUE(v.popup->reward->booked());
}

LookbookEntry Look(int topic, const char* name, bool won, float player, float competitor) {
    LookbookEntry entry;
    entry.topic = topic;
    entry.topicName = name;
    entry.won = won;
    entry.playerName = "Aria";
    entry.competitorName = "Opponent";
    entry.breakdown.playerTotal = player;
    entry.breakdown.competitorTotal = competitor;
    return entry;
}

struct LookbookScreen : ::testing::Test {
    LookbookScreen() {
        Lookbook book(world.prefs);
        // 30 looks: newest is the last added; topics alternate, every third one lost.
        for (int i = 0; i < 30; ++i) {
            const bool gala = i % 2 == 0;
            book.Add(Look(gala ? 2 : 3, gala ? "Evening Gala" : "Beach Day", i % 3 != 0,
                          static_cast<float>(100 + i), 50.0f));
        }
        panel = world.engine.sceneRoot()
                    ->CreateUIChild("lookbook")
                    ->AddComponent<LookbookPanel>(world.services);
        panel->Show();
        world.engine.RunFor(0.5);
    }
    eng::Node* Part(const char* name) const { return eng::FindNamed(panel->node(), name); }
    std::string Text(const char* name) const { return TextOf(Part(name)); }

    test::MatchWorld world{21};
    LookbookPanel* panel = nullptr;
};

// The filters by result and by topic (cycling through the topics met and back to all).
TEST_F(LookbookScreen, FiltersByResultAndTopic) {
    EXPECT_EQ(Text("txtLookCount"), "30 looks");
    EXPECT_EQ(panel->looks().front().breakdown.playerTotal, 129.0f);
    struct Step {
        const char* tap;
        const char* count;
        const char* topic;
    };
    const Step steps[] = {
        {"btnFilterLost", "10 looks", "All topics"},
        {"btnTopicFilter", "5 looks", "Beach Day"},  // the newest look's topic first
        {"btnTopicFilter", "5 looks", "Evening Gala"},
        {"btnFilterWon", "10 looks", "Evening Gala"},
        {"btnTopicFilter", "20 looks", "All topics"},
        {"btnFilterAll", "30 looks", "All topics"},
    };
    for (const Step& step : steps) {
        Tap(Part(step.tap));
        EXPECT_EQ(Text("txtLookCount"), step.count) << step.tap;
        EXPECT_EQ(Text("btnTopicFilterLabel"), step.topic) << step.tap;
        for (const LookbookEntry& look : panel->looks()) EXPECT_TRUE(panel->filter().Accepts(look));
    }
}

// A card opens the look it shows, also after the grid recycled it for another look further
// down; the share and gallery buttons go to the sharing controller (a line while it is absent).
TEST_F(LookbookScreen, ACardOpensTheLookItShowsNow) {
    auto* grid = Part("lookGrid")->GetComponent<eng::ScrollList>();
    grid->JumpTo(29, 1.0f);
    world.engine.RunFor(0.2);
    const auto visible = grid->VisibleIndices();
    ASSERT_FALSE(visible.empty());
    const int last = visible.back();
    ASSERT_GT(last, 20);
    eng::Node* cell = grid->CellAt(last);
    EXPECT_EQ(TextOf(eng::FindNamed(cell, "txtCellScore")),
              LookbookPanel::TotalsText(panel->looks()[static_cast<size_t>(last)]));
    Tap(cell);
    world.engine.RunFor(0.6);
    ASSERT_TRUE(Part("lookDetail")->activeSelf());
    const LookbookEntry& look = panel->looks()[static_cast<size_t>(last)];
    EXPECT_EQ(Text("txtDetailPlayerTotal"), PointsText(look.breakdown.playerTotal));
    EXPECT_EQ(Text("txtDetailResult"), look.won ? "YOU WON" : "YOU LOST");
    plat::LogCapture log;
    Tap(Part("btnShareLook"));
    Tap(Part("btnSaveLook"));
    EXPECT_EQ(log.Count("SocialShare"), 2u);
    Tap(Part("btnLookWhy"));
    world.engine.RunFor(0.6);
    EXPECT_TRUE(Part("popupWhy")->activeSelf());
    EXPECT_EQ(Text("txtWhyPlayerTotal"), PointsText(look.breakdown.playerTotal));
}

TEST(LookbookTexts, TotalsAndDates) {
    EXPECT_EQ(LookbookPanel::TotalsText(Look(2, "", true, 834, 670)), "834 - 670");
    EXPECT_EQ(LookbookPanel::DateText(1767225600.0), "01 Jan 2026 00:00");
    EXPECT_EQ(LookbookPanel::DateText(1767240000.0), "01 Jan 2026 04:00");
}

// The thumbnail of a look is the model drawn with her pieces where the match puts them: body
// first, then by layer order; head pieces at a quarter of their picture and position; a head
// category left empty shows the model's own piece, an empty garment shows nothing.
TEST(LookFigure, PiecesSitWhereTheMatchPutsThemInLayerOrder) {
    test::MatchWorld world{21};
    Model model;
    model.id = ModelController::kModelId;
    model.image = "uploads/model/model_1.png.bytes";
    model.default_items = {{14, "uploads/model/default_lips.png.bytes", 1500.0f, 1148.0f},
                           {2, "uploads/model/default_top.png.bytes", 375.0f, 438.0f}};
    world.remote->modelsDic[model.id] = model;
    auto line = [](int type, int order, bool quarter, const char* image, float x, float y) {
        BreakdownLine l;
        l.type = type;
        l.order = order;
        l.quarter = quarter;
        if (image != nullptr)
            l.player = {.item = type * 100, .image = image, .pos_x = x, .pos_y = y, .in_local = 1};
        return l;
    };
    ScoreBreakdown look;
    look.lines = {line(12, 30, true, "uploads/item/hair_1256.png.bytes", 1500, 1212),
                  line(1, 16, false, "uploads/item/dress_1002.png.bytes", 375, 647),
                  line(2, 18, false, nullptr, 0, 0), line(14, 40, true, nullptr, 0, 0)};
    eng::Node* holder = world.engine.sceneRoot()->CreateUIChild("holder");
    holder->SetSizeDelta({375.0f, 667.0f});  // half the design canvas
    ShowFigure(holder, look, true);
    world.engine.RunFor(0.2);
    eng::Node* figure = holder->Find("figure");
    ASSERT_NE(figure, nullptr);
    struct Want {
        eng::Vec2 size, pos;
    };
    // body 750 x 1334; dress 256 x 618 at (375, 647); hair 928 x 1432 at (1500, 1212) / 4;
    // the model's lips 176 x 136 at (1500, 1148) / 4; no default top under the dress.
    const Want want[] = {
        {{375, 667}, {0, 0}}, {{128, 309}, {0, 10}}, {{116, 179}, {0, 182}}, {{22, 17}, {0, 190}}};
    ASSERT_EQ(figure->children().size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        eng::Node* layer = figure->Child(i);
        EXPECT_TRUE(layer->activeSelf());
        EXPECT_NEAR(layer->RectSize().x, want[i].size.x, 0.6f);
        EXPECT_NEAR(layer->RectSize().y, want[i].size.y, 0.6f);
        EXPECT_NEAR(layer->anchoredPosition().x, want[i].pos.x, 0.6f);
        EXPECT_NEAR(layer->anchoredPosition().y, want[i].pos.y, 0.6f);
    }
    // With a shelf, a second figure of the same look is drawn at once from the pictures the
    // first one met (the same pictures, not decoded again).
    auto shelf = std::make_shared<PictureShelf>();
    eng::Node* first = world.engine.sceneRoot()->CreateUIChild("first");
    first->SetSizeDelta({375.0f, 667.0f});
    ShowFigure(first, look, true, shelf);
    world.engine.RunFor(0.2);
    EXPECT_EQ(shelf->size(), std::size(want));
    eng::Node* second = world.engine.sceneRoot()->CreateUIChild("second");
    second->SetSizeDelta({375.0f, 667.0f});
    ShowFigure(second, look, true, shelf);
    for (size_t i = 0; i < std::size(want); ++i) {
        eng::Node* was = first->Find("figure")->Child(i);
        eng::Node* now = second->Find("figure")->Child(i);
        EXPECT_TRUE(now->activeSelf()) << i;
        EXPECT_EQ(now->GetComponent<eng::Image>()->sprite, was->GetComponent<eng::Image>()->sprite);
        EXPECT_EQ(now->anchoredPosition(), was->anchoredPosition());
    }
    // Drawn again for another look: one figure, the new one.
    ShowFigure(holder, ScoreBreakdown{}, true);
    world.engine.RunFor(0.1);
    ASSERT_EQ(holder->children().size(), 1u);
    EXPECT_EQ(holder->Child(0)->children().size(), 1u);  // the body alone
}

}  // namespace
}  // namespace glim
