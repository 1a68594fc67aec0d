/*
 * Checks how the consent controller gathers consent and passes the result to the adverts. An
 * exchange first asks for an update, shows a form if adverts still may not be requested, and ends
 * with one callback carrying an error text. Each exchange also tells the ad network whether
 * personalised adverts are allowed. The fake consent service is set up before each exchange, since
 * its answers decide the path taken.
 */
#include "services/cmp_controller.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "platform/log.h"
#include "services/change_cmp_button.h"
#include "services/services_test_support.h"

namespace glim {
namespace {

using plat::ConsentError;

// The adverts are started in the constructor, so each test begins with a running controller.
class CMPControllerTest : public ::testing::Test {
  protected:
    CMPControllerTest() { world.StartAds(); }
    void Gather() {
        // Answers are appended rather than overwritten, so a callback that runs twice is noticed.
        world.cmp->GatherConsent([this](const std::string& error) { answers.push_back(error); });
    }
    test::ServicesWorld world;
    std::vector<std::string> answers;
};

TEST_F(CMPControllerTest, ExchangeEndsOnceWithTheServicesWordOrEmptyText) {
    struct Case {
        const char* what;
        std::optional<ConsentError> updateError;
        bool canRequestAds;
        std::optional<ConsentError> formError;
        std::string answer;
        int forms;
        bool personalised;
    };
    const Case cases[] = {
        {"outside any consent region", std::nullopt, true, std::nullopt, "", 0, true},
        {"update failed", ConsentError{2, "Network error"}, false, std::nullopt, "Network error", 0,
         false},
        {"form answered", std::nullopt, false, std::nullopt, "", 1, false},
        {"form failed", std::nullopt, false, ConsentError{3, "Form unavailable"},
         "Form unavailable", 1, false},
    };
    for (const Case& c : cases) {
        // All rows use the same controller, so the answers, the fake and the recorded choices are
        // cleared before each exchange.
        answers.clear();
        world.consent = plat::FakeConsent{};
        world.ads.personalised.clear();
        world.consent.update_error = c.updateError;
        world.consent.can_request_ads = c.canRequestAds;
        world.consent.form_error = c.formError;
        Gather();
        EXPECT_EQ(answers, std::vector<std::string>{c.answer}) << c.what;
        // A form is requested only if the update succeeded and adverts may not be requested yet,
        // which holds for the last two rows.
        EXPECT_EQ(world.consent.form_requests, c.forms) << c.what;
        EXPECT_FALSE(world.consent.last_under_age_tag) << c.what;
        EXPECT_EQ(world.ads.personalised, std::vector<bool>{c.personalised}) << c.what;
        // Waits a second beyond the time limit, so a timeout still running would add a second
        // answer.
        world.Pass(CMPController::kConsentWaitSeconds + 1.0);
        EXPECT_EQ(answers.size(), 1u) << c.what << ": the wait ends with the exchange";
    }
}

TEST_F(CMPControllerTest, SilentFormIsGivenUpAfterTenSecondsAndALateAnswerIsIgnored) {
    world.consent.can_request_ads = false;
    // The fake keeps the form open without answering, so only the time limit can end the exchange.
    world.consent.hold_form = true;
    plat::LogCapture log;
    Gather();
    world.Pass(9.98);
    EXPECT_TRUE(answers.empty()) << "the player may still be reading the form";
    // Brings the wait to 10.02 s, just over the limit of ten.
    world.Pass(0.04);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].empty());
    EXPECT_EQ(log.Count("without personalised adverts"), 1u);
    EXPECT_EQ(world.ads.personalised, std::vector<bool>{false});
    world.consent.DismissForm();
    EXPECT_EQ(answers.size(), 1u) << "exactly once";
}

TEST_F(CMPControllerTest, LaterCopyRemovesItself) {
    eng::Node* other = world.engine.persistentRoot()->CreateChild("secondCmp");
    other->AddComponent<CMPController>(world.fake.services);
    // The removal is checked after one frame, and the search by name shows that the whole node is
    // gone, not just the component.
    world.engine.RunFrames(1);
    EXPECT_EQ(CMPController::instance, world.cmp);
    EXPECT_EQ(world.engine.persistentRoot()->FindDeep("secondCmp"), nullptr);
}

TEST_F(CMPControllerTest, PrivacyOptionsButtonShowsOnlyWhereRequiredAndOpensTheForm) {
    using Status = plat::PrivacyOptionsRequirementStatus;
    for (Status status : {Status::Unknown, Status::NotRequired}) {
        world.consent.status = status;
        eng::Node* button = world.engine.sceneRoot()->CreateUIChild("CMPButton");
        button->AddComponent<eng::Button>();
        // The status is read when this component is added, so it must be set beforehand. The
        // button is hidden at once, without a frame.
        button->AddComponent<ChangeCMPButton>();
        EXPECT_FALSE(button->activeSelf()) << static_cast<int>(status);
    }
    world.consent.status = Status::Required;
    // With an error prepared, a single tap covers both the opening message and the failure
    // message.
    world.consent.privacy_form_error = ConsentError{7, "Form gone"};
    eng::Node* button = world.engine.sceneRoot()->CreateUIChild("CMPButton");
    // The button needs an area for the tap at its centre to hit.
    button->SetSizeDelta({200.0f, 80.0f});
    button->AddComponent<eng::Button>();
    button->AddComponent<ChangeCMPButton>();
    world.engine.RunFrames(1);
    ASSERT_TRUE(button->activeInHierarchy());
    plat::LogCapture log;
    world.engine.input().Tap(button->ScreenCentre());
    world.engine.RunFrames(1);
    EXPECT_EQ(world.consent.privacy_forms, 1);
    EXPECT_EQ(log.Count("Showing privacy options form."), 1u);
    EXPECT_EQ(log.Count("Error showing privacy options form with error: Form gone"), 1u);
}

}  // namespace
}  // namespace glim
