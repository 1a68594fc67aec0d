// The first-match tutorial on the match scene as the game loads it: which hints a task gets,
// where the hand points, what finishes it.
#include "match/tutorial_gameplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/item_controller.h"
#include "match/match_world.h"
#include "match/type_index.h"
#include "match/type_makeup_controller.h"
#include "match/ui_controller.h"

namespace glim {
namespace {

namespace T = TypeIndex;

// The hints a player can meet, each a text box of its own.
constexpr const char* kHints[] = {"hintDress",      "hintTab",         "hintShoesTab",
                                  "hintHairTab",    "hintItem",        "hintMakeupButton",
                                  "hintLips",       "hintLensTab",     "hintLensItem",
                                  "hintBackButton", "hintSubmitButton"};

// Enters the match, waits for the opening and closes the task card.
void Open(test::MatchWorld& w) {
    w.EnterMatch();
    w.Pass(4.6);
    w.Tap("btnCloseTask");
}

bool Done(test::MatchWorld& w) {
    return w.prefs.GetBool("IS_TUT_DONE", false);
}

bool Worn(int position) {
    const ItemController& items = *ItemController::instance;
    auto it = items.idItemSelected.find(items.TypeIdAt(position));
    return it != items.idItemSelected.end() && it->second != 0;
}

// Follows the hand: each time a hint shows, a tap goes where its fingertip is; the submit's
// confirmation is confirmed. Stops before tapping for `until`. The hints met, in order.
std::vector<std::string> FollowTheHand(test::MatchWorld& w, const std::string& until = "") {
    std::vector<std::string> seen;
    for (int guard = 0; guard < 60 && !Done(w); ++guard) {
        w.Pass(0.6);
        if (w.Shown("confirmSubmitPanel")) {
            w.Tap("btnConfirmSubmit");
            continue;
        }
        const char* shown = nullptr;
        for (const char* hint : kHints) {
            if (w.Shown(hint)) shown = hint;
        }
        if (shown == nullptr) continue;
        seen.push_back(shown);
        if (shown == until) break;
        eng::Node* hand = w.Find("handTUT");
        EXPECT_TRUE(hand->activeInHierarchy()) << shown << ": no hand";
        w.engine.input().Tap(hand->ScreenCentre());
        w.Pass(0.9);
    }
    return seen;
}

TEST(TutorialGameplay, TheHandLeadsThroughEveryStepOfAFullTask) {
    test::MatchWorld w;
    Open(w);
    EXPECT_TRUE(w.Shown("tutorialGameplay"));
    const std::vector<std::string> seen = FollowTheHand(w);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"hintDress", "hintShoesTab", "hintItem", "hintHairTab",
                                        "hintItem", "hintMakeupButton", "hintLips", "hintLensTab",
                                        "hintLensItem", "hintBackButton", "hintSubmitButton"}));
    for (const int position : {T::DressSet, T::Shoes, T::Hair, T::Lips, T::Lens}) {
        EXPECT_TRUE(Worn(position)) << position;
    }
    EXPECT_TRUE(Done(w));
    EXPECT_EQ(w.prefs.GetInt("FIRST_TIME_PLAYGAME"), 1);
    EXPECT_FALSE(w.Shown("tutorialGameplay"));
}

TEST(TutorialGameplay, StepsOfMissingCategoriesAreLeftOut) {
    struct Case {
        const char* name;
        int task;
        std::vector<int> emptied;  // categories left without items
        std::vector<std::string> hints;
    };
    const Case cases[] = {
        {"a task without shoes and lips",
         83,
         {},
         {"hintDress", "hintHairTab", "hintItem", "hintMakeupButton", "hintLensTab", "hintLensItem",
          "hintBackButton", "hintSubmitButton"}},
        {"shoes and hair emptied by the filters",
         21,
         {T::Shoes, T::Hair},
         {"hintDress", "hintMakeupButton", "hintLips", "hintLensTab", "hintLensItem",
          "hintBackButton", "hintSubmitButton"}},
        {"no lips, no lens: the eyes make the look",
         21,
         {T::Lips, T::Lens},
         {"hintDress", "hintShoesTab", "hintItem", "hintHairTab", "hintItem", "hintMakeupButton",
          "hintLensItem", "hintBackButton", "hintSubmitButton"}},
        {"no dress: a top and a bottom, and no makeup at all",
         21,
         {T::DressSet, T::Shoes, T::Hair, T::Lips, T::Lens, T::Eyes, T::Eyebrows},
         {"hintTab", "hintItem", "hintTab", "hintItem", "hintSubmitButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::MatchWorld w(c.task);
        for (const int position : c.emptied) {
            for (ItemType& type : w.loader->itemData.types) {
                if (type.type == w.TypeAt(position).id) type.items.clear();
            }
        }
        Open(w);
        EXPECT_EQ(FollowTheHand(w), c.hints);
        EXPECT_TRUE(Done(w)) << "every first match can be finished";
    }
}

TEST(TutorialGameplay, TheLipsTabIsChosenForThePlayerAtTheLipsStep) {
    test::MatchWorld w;
    Open(w);
    ASSERT_EQ(FollowTheHand(w, "hintLips").back(), "hintLips");
    // The player wanders to the eyes; the lips step takes her back to the lips.
    for (auto& tab : UIController::instance->typeMakeupButton) {
        if (tab->typeIndex == T::Eyes) tab->OnClick(false);
    }
    w.Pass(0.5);
    EXPECT_EQ(ItemController::instance->typeIndex, T::Lips);
    EXPECT_TRUE(w.Shown("hintLips"));
}

TEST(TutorialGameplay, ANoticeInsteadOfTheConfirmationBringsTheSubmitHintBack) {
    test::MatchWorld w;
    Open(w);
    ASSERT_EQ(FollowTheHand(w, "hintSubmitButton").back(), "hintSubmitButton");
    // Everything taken off before the submit: the notice comes instead of the confirmation.
    w.Tap("btnRemoveAll");
    w.Tap("submitButton");
    w.Pass(0.5);
    ASSERT_TRUE(w.Shown("noticePopup"));
    EXPECT_FALSE(w.Shown("handTUT"));
    w.Tap("btnCloseNotice");
    w.Pass(0.6);
    EXPECT_TRUE(w.Shown("hintSubmitButton"));
    EXPECT_TRUE(w.Shown("handTUT"));
    EXPECT_FALSE(Done(w));
}

TEST(TutorialGameplay, ConfirmingASubmitFinishesItWhicheverHintIsUp) {
    test::MatchWorld w;
    Open(w);
    TutorialGameplay& tut = *TutorialGameplay::instance;
    w.Pass(3.5);
    ASSERT_TRUE(w.Shown("hintDress"));
    tut.ConfirmSubmitClick();
    EXPECT_TRUE(Done(w));
    EXPECT_FALSE(w.Shown("tutorialGameplay"));
    // Once done, its handlers do nothing.
    tut.TypeClick(T::Shoes);
    tut.StepDone("doneLips");
    EXPECT_FALSE(tut.clickShoes);
    EXPECT_FALSE(tut.doneLips);
}

TEST(TutorialGameplay, ADoneTutorialNeverShows) {
    test::MatchWorld w;
    w.prefs.SetBool("IS_TUT_DONE", true);
    Open(w);
    w.Pass(5.0);
    EXPECT_FALSE(w.Shown("tutorialGameplay"));
    EXPECT_FALSE(TutorialGameplay::instance->IsRunning());
}

}  // namespace
}  // namespace glim
