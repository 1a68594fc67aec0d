#pragma once
// The roadmap on the home screen: the current level, the red dot on the roadmap button, the
// roadmap panel with its list, and the city announcement: a reached city level plays its unlock
// in the list (the trophy line fills, confetti, the city's reward credited and shown), once.
// After a match that reached a city the roadmap opens by itself one second after the home
// screen comes up.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/connection.h"
#include "engine/sequence.h"
#include "progression/road_map_claims.h"
#include "state/records/road_map_prize.h"
#include "state/services.h"

namespace eng {
class Node;
}

namespace glim {

class NewItemPopup;
class RoadMapPanel;
class RoadMapViewController;

class RoadMapController : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/progression/road_map.json";
    static constexpr std::array kNodes{"roadMapLayer",
                                       "roadmapDot",
                                       "roadMapPanel",
                                       "header",
                                       "listArea",
                                       "rectTransformList",
                                       "roadMapView",
                                       "closeArea",
                                       "btnClose",
                                       "columnTitles",
                                       "premiumArea",
                                       "btnPremium",
                                       "ObjCurrency",
                                       "softCurrencyTextRoadmap",
                                       "hardCurrencyTextRoadmap",
                                       "roadmapCashLanding",
                                       "roadmapGemLanding",
                                       "coinCash",
                                       "coinGem",
                                       "confetiParticle",
                                       "congratulationPanel",
                                       "congratulationTitle",
                                       "congratulationText",
                                       "congratulationPicture",
                                       "congratulationOne",
                                       "congratulationTwo"};
    static constexpr const char* claimRoadmapFreeLevel = "CLAIM_ROADMAP_FREE_LEVEL_";
    static constexpr const char* claimRoadmapPremiumLevel = "CLAIM_ROADMAP_PREMIUM_LEVEL_";
    // How long a city's unlock waits for its new items to be gathered.
    static constexpr double kNewItemsWaitSeconds = 60.0;

    static RoadMapController* instance;

    explicit RoadMapController(const Services& services) : services_(services), claims_(services) {}
    ~RoadMapController() override;

    RoadMapPanel* roadMapPanel = nullptr;
    RoadMapViewController* roadMapView = nullptr;
    eng::Node* confetiParticle = nullptr;
    eng::Node* congratulationPanel = nullptr;
    // The new items of the city level just unlocked.
    NewItemPopup* newItemPopup = nullptr;
    eng::Node* roadmapDot = nullptr;
    int currentLevelRoadmap = 0;
    int maxLevel = 0;

    void Awake() override;
    void Start() override;

    void OpenRoadmapPanel();
    void SetDotRoadmap();

    // What the rows bind with.
    int Trophies() const;
    bool IsVip() const;
    const plat::Preferences& prefs() const { return *services_.preferences; }
    const Services& services() const { return services_; }
    RoadMapClaims& claims() { return claims_; }
    const RoadMapPrizeData& data() const;

    // A reached city row is bound: its announcement starts, unless one is already under way
    // for that level (a row bound again shows it) or for another (this one waits its turn).
    void StartCityUnlock(const RoadMapPrize& prize);
    // The level whose city announcement is playing, and how far its line has filled.
    std::optional<int> cityLevel() const { return cityLevel_; }
    float cityProgress() const { return cityProgress_; }
    bool cityHalfway() const { return cityHalfway_; }

  private:
    eng::Sequence CityUnlock(RoadMapPrize prize);
    void ShowCongratulation(const RoadMapPrize& prize);
    // The close button, the list's dragging and the music, as before the unlock.
    void RestoreControls();
    void EndCityUnlock();
    void StartNextCity();

    Services services_;
    RoadMapClaims claims_;
    eng::Node* panelNode_ = nullptr;
    // The panel's third child: the close button's area, away while a city unlock plays.
    eng::Node* closeArea_ = nullptr;
    eng::Node* softText_ = nullptr;
    eng::Node* hardText_ = nullptr;
    std::optional<int> cityLevel_;
    float cityProgress_ = 0.0f;
    bool cityHalfway_ = false;
    std::vector<RoadMapPrize> cityQueue_;
    eng::Subscriptions subs_;
};

}  // namespace glim
