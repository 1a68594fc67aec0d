#pragma once
// The daily-missions panel of the home screen: today's task rows, the countdown to the next
// mission day, the special reward and its bonus match, and the no-connection state. The rules
// live in DailyMissions; this screen shows them and passes the player's taps on.
#include <array>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/connection.h"
#include "progression/daily_flight.h"
#include "progression/daily_missions.h"
#include "state/services.h"

namespace eng {
class Node;
}

namespace glim {

class MissionObject;

class DailyMissionController : public eng::Component {
  public:
    // The panel on the current home screen; null when there is none.
    static DailyMissionController* instance;
    static constexpr const char* START_MISSION_TIME = "START_MISSION_TIME";
    static constexpr const char* MISSION_DAY_KEY = "MISSION_DAY";
    static constexpr const char* SPECIAL_DONE = "SPECIAL_MISSION_DONE";

    static constexpr const char* kLayout = "screens/progression/daily_missions.json";
    static constexpr std::array kNodes{
        "dailyMissionPanel",   "missionContent",     "missionPanel",        "noInternetPanel",
        "missionContentGroup", "remainTimeText",     "remainTimeText2",     "newMissionInPanel",
        "specialReward",       "specialProgress",    "specialProgressFill", "specialProgressText",
        "claimSpecial",        "specialRewardValue", "closePanelBtn"};

    explicit DailyMissionController(const Services& services);

    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

    // "auto_show" or "click_home", reported when the panel opens.
    void SetActionSource(const std::string& source);
    // Opens the panel; false (one log line) when there is no mission table to show.
    bool Show();
    bool IsOpen() const;
    void CheckInternet();
    void InitMission();
    void UpdateSpecialProgress();
    void ClaimSpecialMission();
    void ClearDailyData();
    void RefeshClock();
    void ClosePanel();
    void SoundClosePanel();
    // End of the close animation.
    void DeactivePanel();

    DailyMissions& missions() { return model_; }

  private:
    void Sync();
    void RebuildRows();
    void Claim(size_t row);
    void SyncSpecial();

    Services services_;
    DailyMissions model_;
    DailyFlight flight_;
    bool started_ = false;
    int shownRevision_ = -1;
    bool specialShownUnlocked_ = false;
    eng::Node* panel_ = nullptr;
    eng::Node* content_ = nullptr;
    eng::Node* missionPanel_ = nullptr;
    eng::Node* noInternetPanel_ = nullptr;
    eng::Node* missionContentGroup_ = nullptr;
    eng::Node* remainTimeText_ = nullptr;
    eng::Node* remainTimeText2_ = nullptr;
    eng::Node* newMissionInPanel_ = nullptr;
    eng::Node* specialReward_ = nullptr;
    eng::Node* specialProgress_ = nullptr;
    eng::Node* specialProgressFill_ = nullptr;
    eng::Node* specialProgressText_ = nullptr;
    eng::Node* claimSpecial_ = nullptr;
    eng::Node* specialRewardValue_ = nullptr;
    std::vector<MissionObject*> missionObjects_;
    eng::Subscriptions clicks_;
};

}  // namespace glim
