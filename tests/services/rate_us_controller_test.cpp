// The rating request: each layout's way through to the store page or the feedback form, the
// events of each step, the closing of the whole flow, and the store page's own event when the
// flow is not in a match.
#include "services/rate_us_controller.h"

#include <gtest/gtest.h>

#include "competition/verdict_hooks.h"
#include "engine/player_taps.h"
#include "engine/screen_layout.h"
#include "platform/help_desk.h"
#include "services_test_support.h"

namespace glim {
namespace {

// Counts the requests for the feedback form and reports success, so no form is really opened.
struct FakeHelpDesk : plat::HelpDesk {
    bool OpenFeedbackForm() override {
        ++opened;
        return true;
    }
    int opened = 0;
};

// A world with one scene and the rating controller on a full-screen node. The help desk and the
// store address are set before the controller is added, and the closing Pass gives it frames to
// start.
struct RateWorld : test::ServicesWorld {
    explicit RateWorld(const std::string& scene) {
        EnterScene(scene);
        MakeControllers();
        fake.services.helpDesk = &helpDesk;
        fake.settings.Merge({{"store_listing_url", "https://store.example/glimmora"}});
        eng::Node* host = engine.sceneRoot()->CreateUIChild("screen");
        host->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rate = host->AddComponent<RateUsController>(fake.services);
        Pass(0.1);
    }
    // The half second after a tap lets the flow move on to its next popup before the test looks
    // for the next button.
    void Tap(const char* name) {
        eng::test::Tap(engine, name);
        Pass(0.5);
    }
    bool Shown(const char* name) { return eng::test::Showing(engine, name); }
    std::vector<std::string> RateEvents() const {
        std::vector<std::string> names;
        // rfind with position 0 matches at the start alone, so this is a prefix test; other events
        // in the same log are left out.
        for (const auto& e : fake.analytics.events)
            if (e.name.rfind("rate_", 0) == 0) names.push_back(e.name);
        return names;
    }

    FakeHelpDesk helpDesk;
    RateUsController* rate = nullptr;
};

TEST(RateUsController, EachLayoutLeadsToTheStorePageOrTheFeedbackForm) {
    struct Case {
        const char* name;
        int variant;
        std::vector<const char*> taps;
        std::vector<std::string> events;
        bool storeOpened, feedbackOpened;
    };
    // Layout 1 asks first and offers rating or feedback in a second step; layout 2 offers both at
    // once. The "later" and "closed" rows expect no event for their last tap, and neither the
    // store page nor the form.
    const Case cases[] = {
        {"likes it and rates",
         1,
         {"btnYesLike", "btnRate5Star"},
         {"rate_show_do_you_like", "rate_yes_like", "rate_5star"},
         true,
         false},
        {"likes it, rates later",
         1,
         {"btnYesLike", "btnRateLater"},
         {"rate_show_do_you_like", "rate_yes_like"},
         false,
         false},
        {"does not like it and writes",
         1,
         {"btnNoLike", "btnSendFeedback"},
         {"rate_show_do_you_like", "rate_no_like", "rate_send_feedback"},
         false,
         true},
        {"does not like it, writes later",
         1,
         {"btnNoLike", "btnFeedbackLater"},
         {"rate_show_do_you_like", "rate_no_like"},
         false,
         false},
        {"second layout, rates",
         2,
         {"btnQuickRate"},
         {"rate_show_do_you_like", "rate_5star"},
         true,
         false},
        {"second layout, writes",
         2,
         {"btnQuickFeedback"},
         {"rate_show_do_you_like", "rate_send_feedback"},
         false,
         true},
        {"second layout, closed", 2, {"btnQuickClose"}, {"rate_show_do_you_like"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world per row, so events, opened addresses and the form counter start from
        // nothing.
        RateWorld world(kSceneGamePlay);
        // The result asks through its slot.
        ASSERT_TRUE(VerdictHooks::Get().showRatingRequest);
        VerdictHooks::Get().showRatingRequest(c.variant);
        world.Pass(0.5);
        EXPECT_TRUE(world.Shown(c.variant == 1 ? "popupRateStep1" : "popupRateQuick"));
        // The member holds the first popup of the layout in use, whatever its own name says: for
        // variant 2 it is popupRateQuick.
        EXPECT_EQ(world.rate->popupRateStep1,
                  eng::FindNamed(world.rate->node(),
                                 c.variant == 1 ? "popupRateStep1" : "popupRateQuick"));
        for (const char* tap : c.taps) world.Tap(tap);
        EXPECT_EQ(world.RateEvents(), c.events);
        EXPECT_EQ(world.fake.device.opened_urls,
                  c.storeOpened ? std::vector<std::string>{"https://store.example/glimmora"}
                                : std::vector<std::string>{});
        EXPECT_EQ(world.helpDesk.opened, c.feedbackOpened ? 1 : 0);
        // Every way ends with the whole flow closed, each of its popups too.
        EXPECT_FALSE(world.rate->IsShowing());
        // All four popups are looked up by name, so one belonging to the layout that was not shown
        // must be inactive as well.
        for (const char* popup :
             {"popupRateStep1", "popupRateStars", "popupFeedback", "popupRateQuick"})
            EXPECT_FALSE(eng::FindNamed(world.rate->node(), popup)->activeSelf()) << popup;
    }
}

// Show is called directly here, not through the result's slot. In the main menu
// rate_show_do_you_like is not logged, and the rating button logs rate_5star_setting where a match
// logs rate_5star.
TEST(RateUsController, OutsideAMatchTheFlowIsNotAnnouncedAndTheRatingHasItsOwnEvent) {
    RateWorld world(kSceneMainMenu);
    world.rate->Show(1);
    world.Pass(0.5);
    EXPECT_TRUE(world.Shown("popupRateStep1"));
    world.Tap("btnYesLike");
    world.Tap("btnRate5Star");
    EXPECT_EQ(world.RateEvents(),
              (std::vector<std::string>{"rate_yes_like", "rate_5star_setting"}));
}

}  // namespace
}  // namespace glim
