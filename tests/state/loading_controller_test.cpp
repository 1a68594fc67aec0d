/*
 * Runs the loading scene in a simulated game and checks when it gives way to the main menu, what
 * it shows while it is up, and when the update notice appears. The scene tests build a fresh
 * world, set its fakes and stored values, start a scene, and then move time on with Run. The rules
 * for the country picture and for the update notice are also called directly over tables, which
 * covers their combinations without a scene. Later checks depend on that order, because the
 * screens read the prepared values once they are up.
 */
#include "state/loading_controller.h"

#include <gtest/gtest.h>

#include "../menus/home_world.h"
#include "engine/image.h"
#include "engine/sprite_cache.h"
#include "fakes/fake_consent.h"
#include "services/cmp_controller.h"
#include "state/model_loading.h"
#include "state/popup_update_require.h"
#include "state/remote_config_controller.h"

namespace glim {
namespace {

using test::HomeWorld;

struct Boot : HomeWorld {
    // The consent controller of the game, over a fake consent service (none when not asked).
    void WithConsent() {
        // Services is copied so that the consent pointer is set for this controller alone;
        // fake.services stays as it was for the rest of the world.
        Services s = fake.services;
        s.consent = &consent;
        engine.persistentRoot()->CreateChild("consent")->AddComponent<CMPController>(s);
    }
    // Call WithConsent and set the fakes before this. The times in the tests count from the end of
    // these two frames.
    void Start() {
        engine.scenes().LoadScene(kSceneLoading);
        engine.RunFrames(2);  // in place, then started
    }
    plat::FakeConsent consent;
};

// The main menu comes in once the animation has played and consent has reported, whatever it
// reported; consent that never answers is given up after a bounded wait.
TEST(LoadingController, ThreeGatesThenTheMainMenu) {
    struct Case {
        const char* name;
        bool controller, adsAllowed, holdForm, error;
        // The two times bracket the change of scene: the loading scene must still be up at
        // notYetAt, and the main menu must be in by homeBy.
        double homeBy;    // seconds after start the main menu is in by
        double notYetAt;  // and is not in yet at
    };
    // The 1.8 and 2.2 rows bracket the two seconds of the animation, which decide when consent
    // reports early or is absent. The last row brackets the bounded wait: still loading at 9.8,
    // given up by 10.3.
    const Case cases[] = {
        {"no consent controller", false, true, false, false, 2.2, 1.8},
        {"outside any consent region", true, true, false, false, 2.2, 1.8},
        {"an update error", true, true, false, true, 2.2, 1.8},
        {"the form answered after five seconds", true, false, true, false, 5.2, 4.9},
        {"a form never answered", true, false, true, false, 10.3, 9.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row, so no scene, clock or consent answer carries over.
        Boot w;
        if (c.controller) w.WithConsent();
        w.consent.can_request_ads = c.adsAllowed;
        w.consent.hold_form = c.holdForm;
        if (c.error) w.consent.update_error = plat::ConsentError{3, "no network"};
        w.Start();
        ASSERT_EQ(w.Scene(), kSceneLoading);
        EXPECT_TRUE(LoadingController::instance->isATTDone);
        // The row's name is used as data here: only a name containing "five" gets its form
        // dismissed, so renaming that row changes what is tested.
        const bool answersAtFive = std::string(c.name).find("five") != std::string::npos;
        w.Run(c.notYetAt);
        EXPECT_EQ(w.Scene(), kSceneLoading);
        if (answersAtFive) w.consent.DismissForm();
        // Runs only the remaining time. For the five second row that is 5.2 - 4.9 = 0.3 seconds
        // after the form is dismissed.
        w.Run(c.homeBy - c.notYetAt);
        EXPECT_EQ(w.Scene(), kSceneMainMenu);
    }
}

TEST(LoadingController, TipVersionAndLoadingText) {
    Boot w;
    w.Start();
    EXPECT_EQ(w.Text("description"), "Tip: Win more games to unlock more items");
    EXPECT_EQ(w.Text("ver"), "Version: 1.0.0_Glimmora/1.0.0");
    std::vector<std::string> seen;
    // The screen is up for two seconds: four steps of the dots.
    for (int i = 0; i < 4; ++i) {
        // Read before time moves, so the samples fall at 0, 0.5, 1.0 and 1.5 seconds, all while
        // the screen is still up.
        seen.push_back(w.Text("loadingText"));
        w.Run(0.5);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading..."}));
    // The remote configuration started with the load.
    EXPECT_TRUE(RemoteConfigController::instance->IsFetching());
}

TEST(ModelLoading, CountryPictureOnlyUnderAFilterForIndonesia) {
    struct Case {
        const char *filter, *stored;
        bool country;
    };
    // Both conditions are needed: a filter other than ALL and a stored country of ID. The filter
    // need not match the stored country, as VN with ID shows.
    for (const Case& c : {Case{"ALL", "ID", false}, Case{"VN", "ID", true}, Case{"ID", "ID", true},
                          Case{"VN", "", false}, Case{"VN", "VN", false}}) {
        EXPECT_EQ(ModelLoading::UsesCountryPicture(c.filter, c.stored), c.country)
            << c.filter << " " << c.stored;
    }
    // The filter may arrive while the screen shows: the picture changes then.
    Boot w;
    // Stored before the start, while the filter is not yet VN, so the first picture is the
    // ordinary one and the later change comes from the filter alone.
    w.fake.preferences.SetString("user_country", "ID");
    w.Start();
    auto* image = w.Find("modelLoading")->GetComponent<eng::Image>();
    const eng::SpritePtr first = image->sprite;
    RemoteConfigController::instance->country = "VN";
    w.Run(0.1);
    EXPECT_NE(image->sprite, first);
    EXPECT_EQ(image->sprite, eng::SpriteCache::Default().Get(LoadingController::kCountryModel));
}

TEST(PopupUpdateRequire, VersionsCompareAsNumbers) {
    using Notice = PopupUpdateRequire::Notice;
    struct Case {
        const char* remote;
        const char* app;
        Notice notice;
    };
    // In the first two rows 10 beats 9, where a comparison as text would say the opposite. 1.4.9
    // is below 1.5 because 4 < 5 settles it before the third part counts. An app equal to the
    // minimum is not forced, an empty minimum forces nobody, and an empty latest version hides the
    // notice even with a minimum of 9.0.
    const Case cases[] = {
        {R"({"lastestVersion":"1.10","minVersion":"1.0"})", "1.9", Notice::Optional},
        {R"({"lastestVersion":"1.9","minVersion":"1.0"})", "1.10", Notice::Hidden},
        {R"({"lastestVersion":"2.0","minVersion":"1.5"})", "1.4.9", Notice::Required},
        {R"({"lastestVersion":"2.0","minVersion":"1.5"})", "1.5", Notice::Optional},
        {R"({"lastestVersion":"2.0","minVersion":""})", "1.0", Notice::Optional},
        {R"({"lastestVersion":"","minVersion":"9.0"})", "1.0", Notice::Hidden},
        {R"({"lastestVersion":"1.0","minVersion":"1.0"})", "1.0", Notice::Hidden},
        {"", "1.0", Notice::Hidden},
        {"not json", "1.0", Notice::Hidden},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PopupUpdateRequire::Decide(c.remote, c.app), c.notice)
            << c.remote << " " << c.app;
    }
}

TEST(PopupUpdateRequire, ShownAtTheFirstHomeAfterAFinishedMatch) {
    struct Case {
        int firstTimePlayGame;
        const char* remote;
        bool shown, closeButton;
        const char* text;
    };
    const Case cases[] = {
        {0, R"({"lastestVersion":"2.0","minVersion":"0.1"})", false, false, ""},
        {1, R"({"lastestVersion":"2.0","minVersion":"0.1"})", true, true,
         PopupUpdateRequire::kOptionalText},
        {1, R"({"lastestVersion":"2.0","minVersion":"1.5"})", true, false,
         PopupUpdateRequire::kRequiredText},
        {1, R"({"lastestVersion":"1.0.0","minVersion":"1.0"})", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote);
        HomeWorld w;
        w.fake.settings.Merge(
            {{"store_listing_url",
              "https://play.google.com/store/apps/details?id=com.lumetra.glimmora"}});
        w.fake.preferences.SetInt("FIRST_TIME_PLAYGAME", c.firstTimePlayGame);
        w.fake.preferences.SetInt("START_MISSION_TIME", static_cast<int>(HomeWorld::kNow));
        // The order matters: the controller instance must exist before its document is set, and
        // the document must be there before the home scene decides on the notice.
        w.objects->CreateBootObjects();
        RemoteConfigController::instance->versionControl = c.remote;
        w.Home();
        EXPECT_EQ(w.Active("popupUpdateRequire"), c.shown);
        // A hidden notice has no button or text worth checking.
        if (!c.shown) continue;
        // A required update offers no way to close the notice; an optional one does.
        EXPECT_EQ(w.Active("updateCloseButton"), c.closeButton);
        EXPECT_EQ(w.Text("updateInfoText"), c.text);
        w.Tap("updateButton");
        // Stops here unless exactly one address was opened, since the next check indexes the list.
        ASSERT_EQ(w.fake.device.opened_urls.size(), 1u);
        EXPECT_EQ(w.fake.device.opened_urls[0],
                  "https://play.google.com/store/apps/details?id=com.lumetra.glimmora");
    }
}

}  // namespace
}  // namespace glim
