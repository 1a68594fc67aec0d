/*
 * Checks a scrolling list that keeps cells only for the entries in view and reuses them as the
 * offset moves. The fixture supplies the two callbacks, one that makes a cell and one that fills
 * it, and counts both, so the tests can tell reuse from creation and a redraw from no work.
 * Offsets, jumps and timed scrolls are compared with positions worked out from the cell length and
 * viewport height. The last table feeds in extreme line and cell sizes.
 */
#include "engine/scroll_list.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "engine/engine.h"
#include "engine/node.h"
#include "engine/text.h"

namespace eng {
namespace {

// A 600-high viewport of 100-high cells: six visible at a time.
struct ListFixture {
    Engine engine;
    ScrollList* list;
    int made = 0;
    std::map<int, int> fills;  // entry -> times filled

    explicit ListFixture(int count) {
        Node* n = engine.sceneRoot()->CreateUIChild("OSAItem");
        n->SetSizeDelta({300, 600});
        list = n->AddComponent<ScrollList>();
        list->cellSize = {300, 100};
        // Both callbacks hold the fixture's address, so a fixture must stay where it was
        // constructed.
        list->cellFactory = [this] {
            ++made;
            auto cell = std::make_unique<Node>("cell");
            cell->MakeUI();
            cell->AddComponent<Text>();
            return cell;
        };
        list->fillCell = [this](Node* cell, int i) {
            ++fills[i];
            cell->GetComponent<Text>()->SetText("entry " + std::to_string(i));
        };
        // Comes last because setting the count fills the visible cells, which needs the cell size
        // and both callbacks.
        list->SetCount(count);
    }
    // Position of a cell's top edge below the viewport's top edge.
    float TopOf(int index) const {
        // The -1 for a missing cell can also be near a real position, since a cell partly above
        // the viewport has a negative top. Check CellAt first.
        Node* cell = list->CellAt(index);
        return cell ? cell->ScreenRect().y - list->node()->ScreenRect().y : -1.0f;
    }
};

TEST(ScrollList, OnlyVisibleCellsExistNamedAfterTheirEntries) {
    ListFixture f(100);
    EXPECT_EQ(f.list->VisibleIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    Node* content = f.list->content();
    EXPECT_EQ(content->Find("item0")->GetComponent<Text>()->text(), "entry 0");
    EXPECT_EQ(content->Find("item5"), content->Child(5));
    f.list->SetOffset(1234);
    // Entry 12 spans 1200 to 1300 and contains the top edge at 1234; the bottom edge at 1834 falls
    // in entry 18. A viewport that cuts cells at both ends therefore shows seven, not six.
    EXPECT_EQ(f.list->VisibleIndices(), (std::vector<int>{12, 13, 14, 15, 16, 17, 18}));
    EXPECT_EQ(f.engine.Resolve("item12")->GetComponent<Text>()->text(), "entry 12");
    EXPECT_EQ(f.engine.Resolve("item3"), nullptr);  // recycled cells lose their old name
    f.list->SetOffset(0);
    f.list->SetOffset(f.list->MaxOffset());
    EXPECT_EQ(f.list->VisibleIndices().back(), 99);
    EXPECT_LE(f.made, 8);  // cells are reused, not made per entry
    EXPECT_FLOAT_EQ(f.list->MaxOffset(), 100 * 100 - 600);
}

TEST(ScrollList, JumpPlacesTheEntryAtAFractionOfTheViewport) {
    struct Case {
        int index;
        float fraction;
        float offset;
    };
    // The expected offset is index * 100 + fraction * 100 - fraction * 600, held between 0 and
    // 9400. Entry 10 at 0.4 gives 1000 + 40 - 240 = 800; entry 0 at 0.4 gives -200, which becomes
    // 0.
    const Case cases[] = {
        {10, 0.0f, 1000},  // top edge at the top
        {10, 1.0f, 500},   // bottom edge at the bottom
        {10, 0.5f, 750},   // centred
        {10, 0.4f, 800},   // 0.4 of the cell at 0.4 of the viewport
        {0, 0.4f, 0},      // clamped at the start
        {99, 0.0f, 9400},  // clamped at the end
    };
    for (const Case& c : cases) {
        ListFixture f(100);
        f.list->JumpTo(c.index, c.fraction);
        EXPECT_FLOAT_EQ(f.list->offset(), c.offset) << c.index << " at " << c.fraction;
        ASSERT_NE(f.list->CellAt(c.index), nullptr);
        float expectTop = c.index * 100.0f - c.offset;
        EXPECT_NEAR(f.TopOf(c.index), expectTop, 1e-3);
    }
}

TEST(ScrollList, ScrollToMovesThereOverTheGivenSeconds) {
    ListFixture f(100);
    f.list->ScrollTo(40, 0.5f, 0.5f);
    f.engine.RunFor(0.25);
    EXPECT_GT(f.list->offset(), 0.0f);
    // The target is 4000 + 50 - 300 = 3750, so halfway through the half second the list must be
    // under way but not there.
    EXPECT_LT(f.list->offset(), 3750.0f);
    f.engine.RunFor(0.3);
    EXPECT_FLOAT_EQ(f.list->offset(), 3750.0f);
    EXPECT_FALSE(f.list->IsScrolling());
    EXPECT_NE(f.list->CellAt(40), nullptr);
}

TEST(ScrollList, RefreshCellRedrawsOnlyThatVisibleEntryAndCountChangesRefill) {
    ListFixture f(100);
    // Building the fixture already filled the first six entries, so those counts are cleared
    // before the refresh is measured.
    f.fills.clear();
    f.list->RefreshCell(2);
    f.list->RefreshCell(50);  // not visible: nothing to draw
    EXPECT_EQ(f.fills, (std::map<int, int>{{2, 1}}));
    f.fills.clear();
    f.list->SetCount(3);
    EXPECT_EQ(f.list->VisibleIndices(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(f.fills, (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}}));
    // A spare cell may either be gone or remain as an inactive node; both are accepted.
    EXPECT_FALSE(f.list->content()->Find("item3") &&
                 f.list->content()->Find("item3")->activeSelf());
    f.list->SetCount(0);
    EXPECT_TRUE(f.list->VisibleIndices().empty());
}

TEST(ScrollList, LinesHoldForAnyCellsPerLineAndCellLength) {
    struct Case {
        int perLine;
        float cellLength;
        int count;
        float contentLength;
        size_t visible;
    };
    // Content length is the number of lines, rounded up, times the cell length: 7 entries at 3 a
    // line take 3 lines, so 300. Fewer than one per line counts as one. With the largest int,
    // rounding up by adding perLine - 1 to the count would overflow. With 1e-30 cells, 600 / 1e-30
    // is far outside int, yet all 50 entries must show.
    const Case cases[] = {
        {1, 100, 5, 500, 5},
        {3, 100, 7, 300, 7},
        {3, 100, 6, 200, 6},
        {0, 100, 2, 200, 2},
        {-4, 100, 2, 200, 2},
        {std::numeric_limits<int>::max(), 100, 5, 100, 5},  // a layout's absurd "columns"
        {1, 1e-30f, 50, 50e-30f, 50},  // the viewport's end lies past any int line number
    };
    for (const Case& c : cases) {
        // Starting with no entries lets the line and cell sizes change before any cell is laid
        // out.
        ListFixture f(0);
        f.list->cellsPerLine = c.perLine;
        f.list->cellSize = {300, c.cellLength};
        f.list->SetCount(c.count);
        EXPECT_FLOAT_EQ(f.list->ContentLength(), c.contentLength)
            << c.perLine << " " << c.cellLength;
        EXPECT_EQ(f.list->VisibleIndices().size(), c.visible) << c.perLine << " " << c.cellLength;
    }
}

}  // namespace
}  // namespace eng
