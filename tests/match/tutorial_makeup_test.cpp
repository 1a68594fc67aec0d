// The makeup tool hints in a match after the first: the hint of a category the first time makeup
// mode shows it, gone for good once something of it is put on.
#include "match/tutorial_makeup.h"

#include <gtest/gtest.h>

#include "engine/node.h"
#include "match/hand_tut_anim.h"
#include "match/item_controller.h"
#include "match/match_world.h"
#include "match/type_index.h"
#include "match/type_makeup_controller.h"
#include "match/ui_controller.h"

namespace glim {
namespace {

namespace T = TypeIndex;

struct MakeupHintsTest : ::testing::Test {
    explicit MakeupHintsTest(bool firstMatchDone = true) {
        world.prefs.SetBool("IS_TUT_DONE", firstMatchDone);
        // Every makeup tab open.
        world.prefs.SetInt("WIN_COUNTED", 30);
        world.StartAdverts();
        // Every item free, so a tap puts it on.
        for (ItemType& type : world.loader->itemData.types) {
            for (Item& item : type.items) item.price = 0, item.vip = 0;
        }
    }
    void OpenMakeup() {
        world.EnterMatch();
        world.Pass(firstMatch ? 4.6 : 2.6);
        world.Tap("btnCloseTask");
        world.Pass(0.3);
    }
    // The makeup tab of a category, tapped as the player does.
    void ShowCategory(int position) {
        for (auto& tab : UIController::instance->typeMakeupButton) {
            if (tab->typeIndex == position) tab->OnClick(true);
        }
        world.Pass(0.4);
        ASSERT_EQ(ItemController::instance->typeIndex, position);
    }
    bool firstMatch = false;
    test::MatchWorld world;
};

TEST_F(MakeupHintsTest, EachToolIsHintedUntilSomethingOfItIsPutOn) {
    struct Case {
        int id;
        int position;
        const char* key;
        const char* hint;
    };
    const Case cases[] = {{0, T::Blush, "TUTORIAL_BRUSH", "hintBrush"},
                          {1, T::Eyebrows, "TUTORIAL_EYEBROW", "hintEyebrow"},
                          {2, T::Eyeshadow, "TUTORIAL_EYESHADOW", "hintEyeshadow"},
                          {3, T::Lips, "TUTORIAL_LIP", "hintLip"},
                          {4, T::Mascara, "TUTORIAL_MASCARA", "hintMascara"}};
    // Mascara was learnt in an earlier match.
    world.prefs.SetBool("TUTORIAL_MASCARA", true);
    OpenMakeup();
    world.Tap("makeupButton");
    world.Pass(0.7);
    TutorialMakeup& hints = *TutorialMakeup::instance;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(TutorialMakeup::ToolOf(c.position), c.id);
        const bool learnt = world.prefs.GetBool(c.key, false);
        ShowCategory(c.position);
        eng::Node* hint = hints.HintObject(c.id);
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->name(), c.hint);
        // The marker stands beside the hint's spot (on it for the lips).
        eng::Vec2 spot = hint->anchoredPosition();
        spot.x += c.id == TutorialMakeup::kLipId ? 0.0f : 1.0f;
        EXPECT_EQ(hints.destinationObject->anchoredPosition().x, spot.x);
        EXPECT_EQ(hints.destinationObject->anchoredPosition().y, spot.y);
        if (learnt) {
            EXPECT_EQ(hints.currentTUTObject, nullptr);
            EXPECT_FALSE(world.Shown(c.hint));
            EXPECT_FALSE(hints.handAnim->node()->activeInHierarchy());
            continue;
        }
        EXPECT_EQ(hints.currentTUTObject, hint);
        EXPECT_TRUE(world.Shown(c.hint));
        EXPECT_FALSE(hints.isTUTDone);
        ASSERT_TRUE(hints.handAnim->node()->activeInHierarchy());
        EXPECT_EQ(hints.handAnim->destination.x, spot.x);
        EXPECT_EQ(hints.handAnim->destination.y, spot.y);
        // Putting one on stores the key and takes the hand away.
        world.Tap("makeupList/Content/item0");
        world.Pass(0.1);
        EXPECT_TRUE(world.prefs.GetBool(c.key, false));
        EXPECT_TRUE(hints.isTUTDone);
        EXPECT_FALSE(hints.handAnim->node()->activeInHierarchy());
        EXPECT_FALSE(world.Shown(c.hint));
        // Back to it: learnt, no hint again.
        ShowCategory(c.id == 0 ? T::Lips : T::Blush);
        ShowCategory(c.position);
        EXPECT_EQ(hints.currentTUTObject, nullptr);
        EXPECT_FALSE(world.Shown(c.hint));
    }
}

TEST_F(MakeupHintsTest, LeavingMakeupModeHidesTheHint) {
    OpenMakeup();
    world.Tap("makeupButton");
    world.Pass(0.7);
    ShowCategory(T::Eyeshadow);
    ASSERT_TRUE(world.Shown("hintEyeshadow"));
    world.Tap("makeupBackButton");
    world.Pass(0.7);
    EXPECT_FALSE(world.Shown("hintEyeshadow"));
    EXPECT_FALSE(TutorialMakeup::instance->handAnim->node()->activeInHierarchy());
    EXPECT_FALSE(world.prefs.GetBool("TUTORIAL_EYESHADOW", false));
}

struct FirstMatchMakeupTest : MakeupHintsTest {
    FirstMatchMakeupTest() : MakeupHintsTest(false) { firstMatch = true; }
};

TEST_F(FirstMatchMakeupTest, TheFirstMatchShowsNoToolHint) {
    OpenMakeup();
    UIController::instance->ShowMakeUpTab();
    ItemController::instance->ChangeType(T::Lips);
    world.Pass(0.7);
    EXPECT_EQ(TutorialMakeup::instance->currentTUTObject, nullptr);
    EXPECT_FALSE(world.Shown("hintLip"));
}

}  // namespace
}  // namespace glim
