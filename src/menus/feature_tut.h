#pragma once
// One-time hints of the home screen: a hand on the daily spin once the first match is won, on
// the roadmap at two wins, on the event icon and the event's join button once every current
// event is open to the player. When no hint points at a button it runs the home screen's daily
// popups itself (HomeHooks::featureTutorialsDriveDailyPopups).
#include <array>

#include "engine/component.h"
#include "engine/connection.h"
#include "engine/sequence.h"
#include "state/services.h"

namespace eng {
class Node;
}

namespace glim {

class FeatureTUT : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/menus/feature_tut.json";
    static constexpr std::array kNodes{"featureTut", "handSpin", "handRoadmap", "handEvent",
                                       "handJoinEvent"};
    // Bools: the spin hint may show; the spin hint was shown; the roadmap and event hints done.
    static constexpr const char* kDailySpinTutShow = "DAILY_SPIN_TUT_SHOW";
    static constexpr const char* kDailySpinTutDone = "DAILY_SPIN_TUT_DONE";
    static constexpr const char* kRoadMapTut = "ROAD_MAP_TUT";
    static constexpr const char* kEventTut = "EVENT_TUT";
    // Real seconds before the spin hint looks whether a daily popup is up.
    static constexpr double kSpinCheckDelay = 0.5;

    static FeatureTUT* instance;
    explicit FeatureTUT(const Services& services) : services_(services) {}
    ~FeatureTUT() override;

    eng::Node* handSpin = nullptr;
    eng::Node* handRoadmap = nullptr;
    eng::Node* handEvent = nullptr;
    eng::Node* handJoinEvent = nullptr;
    bool isTutDailySpin = false;
    // The roadmap hint runs until a roadmap reward is claimed (the roadmap places its own hand
    // on a claim button meanwhile).
    bool isTutRoadmap = false;
    bool isEvent = false;
    bool isUnlockAllEvent = false;

    void ClickRoadmap();
    void ClickEvent();
    void ClickJoinEvent();
    void ClickSpin();
    // A roadmap reward was claimed.
    void OnClaimed();
    // The spin hint check: half a second later, unless a daily popup is up.
    void CheckDailySpinTutorial();

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

  private:
    eng::Sequence SpinCheck();
    bool DailyPopupShowing() const;
    eng::Node* Scene() const;
    // The first node of that name that is active in the scene.
    eng::Node* FirstActive(const char* name) const;
    eng::Node* JoinTarget() const;
    void ConnectClicks();
    void Release();

    Services services_;
    bool roadmapHand_ = false;
    bool eventHand_ = false;
    bool joinHand_ = false;
    bool joinConnected_ = false;
    eng::Subscriptions subs_;
    eng::Connection starterClosed_;
};

}  // namespace glim
