/*
 * Runs the consent exchange a game makes before asking for adverts, against a simulated service
 * set up from JSON. Exchange chains the calls: an info update, then the form if adverts are not
 * yet allowed, and it stores the final text, empty for success. Answers arrive as the tests call
 * Update, so the order of Update, Accept and the checks matters. Where an answer is saved, a new
 * object on the same path shows what was kept.
 */
#include "sdk/sim_consent.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/log.h"

namespace {

using Status = plat::PrivacyOptionsRequirementStatus;

// The loading screen's exchange: update, then the form when needed; the text it completes with.
struct Exchange {
    std::optional<std::string> result;  // set once, "" when all went well

    // The lambdas hold references to this object and to consent, so both must stay in place until
    // the exchange completes. The one Update at the end is enough to answer the info request and
    // put up a form; tests that check ShowingForm right after Run rely on that.
    void Run(sdk::SimConsent& consent) {
        consent.RequestConsentInfoUpdate({}, [&](const std::optional<plat::ConsentError>& e) {
            if (e) return Finish(e->message);
            if (consent.CanRequestAds()) return Finish("");
            consent.LoadAndShowConsentFormIfRequired(
                [&](const std::optional<plat::ConsentError>& fe) {
                    Finish(fe ? fe->message : "");
                });
        });
        consent.Update();
    }
    void Finish(const std::string& text) {
        EXPECT_FALSE(result.has_value()) << "completed twice";
        result = text;
    }
};

// Returns a path that does not exist yet: leftovers are removed and nothing is created, so a test
// that needs the folder beforehand makes it itself. The process id keeps parallel runs apart.
std::filesystem::path FreshDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("glimmora_consent_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

TEST(SimConsent, ExchangePaths) {
    struct Case {
        const char* name;
        nlohmann::json settings;
        bool form_shown;
        std::string result;
        bool can_request_ads;
        Status status;
    };
    // The two error rows differ in how far they get: a failed update leaves the status Unknown,
    // while a failed form comes after a good update, so the status is already Required. Neither
    // may request adverts.
    const Case cases[] = {
        {"no region", nlohmann::json::object(), false, "", true, Status::NotRequired},
        {"region outside the list", {{"region", "US"}}, false, "", true, Status::NotRequired},
        {"region with form", {{"region", "EEA"}}, true, "", true, Status::Required},
        {"update error",
         {{"region", "EEA"}, {"update_error", "Network unreachable"}},
         false,
         "Network unreachable",
         false,
         Status::Unknown},
        {"form error",
         {{"region", "UK"}, {"form_error", "Form unavailable"}},
         false,
         "Form unavailable",
         false,
         Status::Required},
    };
    for (const auto& c : cases) {
        sdk::SimConsent consent(sdk::SimConsentConfig::FromJson(c.settings));
        Exchange ex;
        ex.Run(consent);
        consent.Update();
        EXPECT_EQ(consent.ShowingForm() != sdk::SimConsent::Form::None, c.form_shown) << c.name;
        // With a form up, the exchange stays open until Accept, and the next Update hands over the
        // result.
        if (c.form_shown) {
            EXPECT_FALSE(ex.result.has_value()) << c.name << ": waits for the player";
            EXPECT_FALSE(consent.CanRequestAds()) << c.name;
            consent.Accept();
            consent.Update();
        }
        ASSERT_TRUE(ex.result.has_value()) << c.name;
        EXPECT_EQ(*ex.result, c.result) << c.name;
        EXPECT_EQ(consent.CanRequestAds(), c.can_request_ads) << c.name;
        EXPECT_EQ(consent.GetPrivacyOptionsRequirementStatus(), c.status) << c.name;
    }
    EXPECT_EQ(static_cast<int>(Status::Required), 2);
}

TEST(SimConsent, ServiceThatNeverAnswersLeavesTheExchangeOpen) {
    sdk::SimConsent consent(
        sdk::SimConsentConfig::FromJson({{"region", "EEA"}, {"never_answers", true}}));
    Exchange ex;
    ex.Run(consent);
    for (int frame = 0; frame < 10; ++frame) consent.Update();
    EXPECT_FALSE(ex.result.has_value()) << "the game has to give up on its own";
    EXPECT_EQ(consent.ShowingForm(), sdk::SimConsent::Form::None);
    EXPECT_FALSE(consent.CanRequestAds());
}

TEST(SimConsent, ManagedChoicesAreKeptAndTheFormIsNotAskedAgain) {
    const auto dir = FreshDir("manage");
    const auto file = dir / "consent.json";
    const auto config = sdk::SimConsentConfig::FromJson({{"region", "EEA"}});
    {
        // The inner scope ends the first object before the second is built, so the choice can only
        // come back through the file. It is read again before any exchange, which shows that
        // construction alone loads it.
        sdk::SimConsent consent(config, file);
        Exchange ex;
        ex.Run(consent);
        ASSERT_EQ(consent.ShowingForm(), sdk::SimConsent::Form::Main);
        consent.OpenManage();
        EXPECT_EQ(consent.ShowingForm(), sdk::SimConsent::Form::Manage);
        consent.SetPersonalisedAds(false);
        consent.SaveChoices();
        consent.Update();
        EXPECT_EQ(ex.result, std::optional<std::string>(""));
    }
    sdk::SimConsent again(config, file);
    EXPECT_FALSE(again.PersonalisedAds());
    Exchange ex;
    ex.Run(again);
    EXPECT_EQ(again.ShowingForm(), sdk::SimConsent::Form::None);
    EXPECT_EQ(ex.result, std::optional<std::string>(""));
    std::filesystem::remove_all(dir);
}

// The answer goes through the data directory's writer: atomic, and never through a link
// planted for its folder or its file.
TEST(SimConsent, AnswerIsNeverWrittenThroughALink) {
    const auto dir = FreshDir("linked");
    const auto foreign = dir / "foreign";
    std::filesystem::create_directories(foreign);
    std::filesystem::create_directory_symlink(foreign, dir / "simconsent");
    const auto config = sdk::SimConsentConfig::FromJson({{"region", "EEA"}});
    plat::LogCapture log;
    {
        sdk::SimConsent consent(config, dir / "simconsent" / "consent.json");
        Exchange ex;
        ex.Run(consent);
        consent.Accept();
        consent.Update();
    }
    EXPECT_TRUE(std::filesystem::is_empty(foreign));
    EXPECT_EQ(log.Count("Consent: could not keep the answer"), 1u);
    // Removes the link itself, not the folder it points to. The path is then free for a real
    // folder, and the second run has to make it, since the test does not.
    std::filesystem::remove(dir / "simconsent");
    {
        sdk::SimConsent consent(config, dir / "simconsent" / "consent.json");
        Exchange ex;
        ex.Run(consent);
        consent.Accept();
        consent.Update();
    }
    sdk::SimConsent again(config, dir / "simconsent" / "consent.json");
    EXPECT_TRUE(again.PersonalisedAds());
    Exchange ex;
    ex.Run(again);
    EXPECT_EQ(again.ShowingForm(), sdk::SimConsent::Form::None);
    std::filesystem::remove_all(dir);
}

TEST(SimConsent, PrivacyOptionsFormOnlyWhereRequired) {
    struct Case {
        nlohmann::json settings;
        bool shows;
        bool error;
    };
    const Case cases[] = {
        {{{"region", "EEA"}}, true, false},
        {{{"region", ""}}, false, true},
        {{{"region", "EEA"}, {"privacy_options_error", "Cannot show"}}, false, true},
    };
    for (const auto& c : cases) {
        sdk::SimConsent consent(sdk::SimConsentConfig::FromJson(c.settings));
        consent.RequestConsentInfoUpdate({}, nullptr);
        // Two layers keep two facts apart: the outer optional says whether the callback ran, the
        // inner one whether it carried an error. A successful close gives a set outer optional
        // with an empty inner one.
        std::optional<std::optional<plat::ConsentError>> done;
        consent.ShowPrivacyOptionsForm([&](const auto& e) { done = e; });
        consent.Update();
        EXPECT_EQ(consent.ShowingForm() == sdk::SimConsent::Form::Manage, c.shows) << c.settings;
        if (c.shows) consent.SaveChoices();
        consent.Update();
        ASSERT_TRUE(done.has_value()) << c.settings;
        EXPECT_EQ(done->has_value(), c.error) << c.settings;
    }
}

TEST(SimConsent, MalformedAnswerFileAsksAgain) {
    const auto dir = FreshDir("malformed");
    std::filesystem::create_directories(dir);
    // Unreadable JSON counts as no answer at all, so the main form comes up again.
    std::ofstream(dir / "consent.json") << "{not json";
    sdk::SimConsent consent(sdk::SimConsentConfig::FromJson({{"region", "EEA"}}),
                            dir / "consent.json");
    Exchange ex;
    ex.Run(consent);
    EXPECT_EQ(consent.ShowingForm(), sdk::SimConsent::Form::Main);
    std::filesystem::remove_all(dir);
}

}  // namespace
