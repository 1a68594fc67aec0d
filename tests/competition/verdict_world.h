#pragma once
// The verdict's end of a match for the result and gift-box tests: the match world (real
// content, remote defaults, state controllers), the match controller with its prize, a graded
// scorekeeper, the game services over fakes (adverts through the real advert controller and
// a fake network, analytics, attribution) and the result screen built from its layout.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "competition/parabola_controller.h"
#include "competition/popup_gift_box.h"
#include "competition/popup_result.h"
#include "competition/score_controller.h"
#include "competition/verdict_hooks.h"
#include "engine/button.h"
#include "engine/node.h"
#include "engine/screen_layout.h"
#include "engine/text.h"
#include "fakes/fake_ad_mediation.h"
#include "fakes/fake_attribution.h"
#include "fakes/fake_haptics.h"
#include "match/game_controller.h"
#include "match/match_world.h"
#include "platform/ad_mediation.h"
#include "services/ad_controller.h"
#include "services/attribution_manager.h"
#include "services/haptic_manager.h"
#include "services/log_tracking_event.h"

namespace glim::test {

class VerdictWorld {
  public:
    // A match won (or lost) with these totals, its prize the task row's (task 21: 100 cash).
    VerdictWorld(float playerScore, float competitorScore, int wins = 10) {
        world.prefs.SetInt(GameManager::WIN_COUNT, wins);
        world.prefs.SetInt("SOFT_CURRENCY_VALUE", 1000);
        world.prefs.SetInt("HARD_CURRENCY_VALUE", 10);
        world.game->GetValue();
        world.services.ads = &ads;
        world.services.attribution = &attribution;
        world.services.haptics = &haptics;
        tracking = std::make_unique<LogTrackingEvent>(world.services);
        attributionManager = std::make_unique<AttributionManager>(world.services);
        hapticManager = std::make_unique<HapticManager>(world.services);
        eng::Node* services = world.engine.persistentRoot()->CreateChild("services");
        ad = services->AddComponent<AdController>(world.services);
        world.engine.RunFor(1.2);
        ads.listener->OnInitializationCompleted();

        eng::Node* match = world.engine.sceneRoot()->CreateChild("match");
        controller = match->AddComponent<GameController>(world.services);
        controller->FixPrize();
        score = match->AddComponent<ScoreController>(world.services);
        score->playerScore = playerScore;
        score->competitorScore = competitorScore;
        popup = world.engine.sceneRoot()->CreateUIChild("verdict")->AddComponent<PopupResult>(
            world.services);
        VerdictHooks::Get().showBottomButton = [this] { ++bottomButtons; };
    }
    ~VerdictWorld() { VerdictHooks::Get() = VerdictHooks{}; }
    VerdictWorld(const VerdictWorld&) = delete;

    eng::Node* Part(const char* name) const { return eng::FindNamed(popup->node(), name); }
    std::string Text(const char* name) const {
        eng::Node* n = Part(name);
        auto* text = n ? n->GetComponentInChildren<eng::Text>(true) : nullptr;
        return text ? text->text() : "<none>";
    }
    void Tap(const char* name) {
        eng::Node* n = Part(name);
        ASSERT_NE(n, nullptr) << name;
        ASSERT_TRUE(n->activeInHierarchy()) << name << " is hidden";
        eng::ButtonOf(n)->onClick.Emit();
    }
    // Opens the result and lets the prize count up to the buttons.
    void OpenToButtons() {
        popup->Show();
        world.engine.RunFor(1.7);
    }
    int Soft() const { return world.prefs.GetInt("SOFT_CURRENCY_VALUE", 0); }
    int Hard() const { return world.prefs.GetInt("HARD_CURRENCY_VALUE", 0); }
    // How many events of a name were logged.
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& event : world.analytics.events) n += event.name == name ? 1 : 0;
        return n;
    }
    // The "source" events logged so far, as (amount, placement).
    std::vector<std::pair<int64_t, std::string>> Sources() const {
        std::vector<std::pair<int64_t, std::string>> out;
        for (const auto& event : world.analytics.events) {
            if (event.name != "source") continue;
            out.emplace_back(std::get<int64_t>(*event.Param("amount")),
                             std::get<std::string>(*event.Param("placement")));
        }
        return out;
    }
    // The network plays a rewarded advert to its end: rewarded or closed early.
    void FinishAdvert(bool rewarded) {
        const auto info = plat::FakeAdMediation::Info(plat::kAdUnitRewardedVideo);
        ads.listener->OnRewardedOpened(info);
        if (rewarded) ads.listener->OnRewardedRewarded("X_Cash", info);
        ads.listener->OnRewardedClosed(info);
    }

    // The fakes outlive the world, whose engine ends the advert controller.
    plat::FakeAdMediation ads;
    plat::FakeAttribution attribution;
    plat::FakeHaptics haptics;
    MatchWorld world{21};
    std::unique_ptr<LogTrackingEvent> tracking;
    std::unique_ptr<AttributionManager> attributionManager;
    std::unique_ptr<HapticManager> hapticManager;
    AdController* ad = nullptr;
    GameController* controller = nullptr;
    ScoreController* score = nullptr;
    PopupResult* popup = nullptr;
    int bottomButtons = 0;
};

}  // namespace glim::test
