/*
 * Picks at most one hint for a home-screen visit and keeps its hand pointed at the right button
 * until the player acts. Start weighs the win count, the current events and the stored flags, then
 * either raises the flags of one hint or hands control to the home screen's popups. Update turns
 * those flags into a target for each hand, and the Click methods lower them again. The spin hint
 * takes a separate route: a delayed coroutine raises it once no daily popup is in the way. Stored
 * bools keep a finished hint from coming back on later visits.
 */
#include "menus/feature_tut.h"

#include <algorithm>
#include <functional>

#include "engine/node.h"
#include "engine/screen_layout.h"
#include "match/hand_tut_anim.h"
#include "menus/home_hooks.h"
#include "menus/main_menu_controller.h"
#include "platform/preferences.h"
#include "state/game_manager.h"
#include "state/remote_config_controller.h"
#include "state/world_time.h"
#include "store/starter_pack_panel.h"

namespace glim {

FeatureTUT* FeatureTUT::instance = nullptr;

namespace {

// Where each hand's fingertip stands on its target, from the target's centre.
constexpr eng::Vec2 kOnHomeButton{-34.0f, -6.0f};
constexpr eng::Vec2 kOnEventIcon{0.0f, -24.0f};
constexpr eng::Vec2 kOnJoinButton{60.0f, 0.0f};

// The popups during which the spin hint waits.
constexpr std::array kDailyPopups{"popupDailyLogin", "starterPackPanel", "dailyMissionPanel"};
// The event panel's buttons that join (or play) the event.
constexpr std::array kJoinButtons{"unlockBtn", "unlockByAdsBtn", "playBtn", "playByAdsBtn"};

// Depth-first search that gives up on a branch as soon as its root is inactive, so a hidden node
// of the same name doesn't mask a visible one further on.
eng::Node* FindActive(eng::Node* node, const char* name) {
    if (node == nullptr || !node->activeInHierarchy()) return nullptr;
    if (node->name() == name) return node;
    for (size_t i = 0; i < node->ChildCount(); ++i) {
        if (eng::Node* found = FindActive(node->Child(i), name)) return found;
    }
    return nullptr;
}

}  // namespace

FeatureTUT::~FeatureTUT() {
    Release();
}

// A second instance still adopts its layout and hides its hands, but leaves the claimed instance
// alone; Start then returns early for it.
void FeatureTUT::Awake() {
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    handSpin = eng::FindNamed(root, "handSpin");
    handRoadmap = eng::FindNamed(root, "handRoadmap");
    handEvent = eng::FindNamed(root, "handEvent");
    handJoinEvent = eng::FindNamed(root, "handJoinEvent");
    for (eng::Node* hand : {handSpin, handRoadmap, handEvent, handJoinEvent}) {
        hand->SetActive(false);
    }
    if (instance != nullptr) return;
    instance = this;
    // MainMenuController::Start reads this flag to decide whether to run the popups itself, so it
    // has to be up before then.
    HomeHooks::Get().featureTutorialsDriveDailyPopups = true;
}

void FeatureTUT::OnDestroy() {
    Release();
}

// Runs from both OnDestroy and the destructor, so it must bear being called twice. The instance
// check keeps a duplicate from clearing the flag that the claimed instance still relies on.
void FeatureTUT::Release() {
    subs_.Clear();
    starterClosed_.Disconnect();
    if (instance != this) return;
    instance = nullptr;
    HomeHooks::Get().featureTutorialsDriveDailyPopups = false;
}

void FeatureTUT::Start() {
    if (instance != this) return;
    plat::Preferences* prefs = services_.preferences;
    const int wins = prefs->GetInt(GameManager::WIN_COUNT, 0);
    // 1. Every current event open to the player (only with the events and server time known).
    const RemoteConfigController* remote = RemoteConfigController::instance;
    const WorldTime* time = WorldTime::instance;
    if (remote != nullptr && !remote->eventModeData.current.empty() && time != nullptr &&
        time->currentState == WorldTime::State::Success) {
        const auto& events = remote->eventModeData.current;
        // all_of is true for an empty list, which is why emptiness is ruled out above. With 3
        // wins, unlock levels 1 and 3 give true, while 1 and 4 give false.
        isUnlockAllEvent = std::all_of(events.begin(), events.end(), [wins](const EventModel& e) {
            return e.level_unlock <= wins;
        });
    }
    // 2. The spin hint check.
    CheckDailySpinTutorial();
    // 3. At most one hint.
    if (wins > 0 && !prefs->GetBool(kDailySpinTutShow, false)) {
        // Uses up this visit's turn without showing a hand: SpinCheck, already started but still
        // waiting, reads the flag after its delay. A player first seen here at 2 wins gets the
        // roadmap hint on a later visit, if the count is still 2.
        prefs->SetBool(kDailySpinTutShow, true);
    } else if (wins == 2 && !prefs->GetBool(kRoadMapTut, false)) {
        isTutRoadmap = true;
        roadmapHand_ = true;
    } else if (isUnlockAllEvent && !prefs->GetBool(kEventTut, false)) {
        isEvent = true;
        eventHand_ = true;
        joinHand_ = true;
    }
    ConnectClicks();
    // 4. Nothing points at a button: the daily popups and the event of a won event match.
    if (!isTutRoadmap && !isTutDailySpin && !isEvent) {
        // The spin hint can't be up yet, since its check is still waiting. If a popup opens here,
        // that check finds it and backs off.
        if (MainMenuController* menu = MainMenuController::instance) {
            menu->CheckDailyShowPopup();
            menu->AutoOpenEventActivePanel();
        }
    }
}

void FeatureTUT::ConnectClicks() {
    eng::Node* scene = Scene();
    subs_ += eng::OnClick(eng::FindNamed(scene, "roadmapButton"), [this] { ClickRoadmap(); });
    subs_ += eng::OnClick(eng::FindNamed(scene, "spinButton"), [this] { ClickSpin(); });
    // The starter pack's close is one of the moments the spin hint looks again.
    if (StarterPackPanel* starter = StarterPackPanel::instance) {
        starterClosed_ = starter->onClosed.Connect([this] { CheckDailySpinTutorial(); });
    }
}

// Looks for the join buttons on each update until at least one is found, and connects those
// present in that pass. Targets are looked up afresh too, so a hand follows buttons that appear,
// hide or move.
void FeatureTUT::Update(float) {
    if (!joinConnected_ && joinHand_) {
        // The event panel's buttons, once its layout is in the scene.
        eng::Node* scene = Scene();
        for (const char* name : kJoinButtons) {
            eng::Node* button = eng::FindNamed(scene, name);
            if (button == nullptr) continue;
            subs_ += eng::OnClick(button, [this] { ClickJoinEvent(); });
            joinConnected_ = true;
        }
    }
    MainMenuController* menu = MainMenuController::instance;
    PointHandAt(handSpin, isTutDailySpin && menu ? menu->spinButton : nullptr, kOnHomeButton);
    PointHandAt(handRoadmap, roadmapHand_ ? eng::FindNamed(Scene(), "roadmapButton") : nullptr,
                kOnHomeButton);
    PointHandAt(handEvent, eventHand_ ? FirstActive("eventIcon") : nullptr, kOnEventIcon);
    PointHandAt(handJoinEvent, joinHand_ ? JoinTarget() : nullptr, kOnJoinButton);
}

void FeatureTUT::CheckDailySpinTutorial() {
    node()->StartSequence(SpinCheck());
}

// Returns without storing anything while a popup is up, so closing the starter pack can try again.
// The done flag is stored before the hand appears, so the hint counts as shown even if the player
// leaves without spinning.
eng::Sequence FeatureTUT::SpinCheck() {
    co_await eng::WaitRealtime(kSpinCheckDelay);
    plat::Preferences* prefs = services_.preferences;
    if (DailyPopupShowing() || !prefs->GetBool(kDailySpinTutShow, false) ||
        prefs->GetBool(kDailySpinTutDone, false)) {
        co_return;
    }
    prefs->SetBool(kDailySpinTutDone, true);
    isTutDailySpin = true;
}

bool FeatureTUT::DailyPopupShowing() const {
    return std::any_of(kDailyPopups.begin(), kDailyPopups.end(),
                       [this](const char* name) { return FirstActive(name) != nullptr; });
}

// Hides the hand but leaves isTutRoadmap set, because that hint runs on until OnClaimed.
void FeatureTUT::ClickRoadmap() {
    if (!isTutRoadmap) return;
    services_.preferences->SetBool(kRoadMapTut, true);
    roadmapHand_ = false;
}

// Stores the event hint as done, yet keeps isEvent set so that the join hand can still guide the
// player inside the panel.
void FeatureTUT::ClickEvent() {
    if (!isEvent) return;
    services_.preferences->SetBool(kEventTut, true);
    eventHand_ = false;
}

void FeatureTUT::ClickJoinEvent() {
    if (!isEvent) return;
    joinHand_ = false;
    isEvent = false;
}

void FeatureTUT::ClickSpin() {
    isTutDailySpin = false;
}

void FeatureTUT::OnClaimed() {
    isTutRoadmap = false;
    roadmapHand_ = false;
}

eng::Node* FeatureTUT::Scene() const {
    eng::Node* top = node();
    while (top->parent() != nullptr) top = top->parent();
    return top;
}

eng::Node* FeatureTUT::FirstActive(const char* name) const {
    return FindActive(Scene(), name);
}

// The ad variants of these buttons also end the hint when clicked, but get no hand.
eng::Node* FeatureTUT::JoinTarget() const {
    for (const char* name : {"unlockBtn", "playBtn"}) {
        if (eng::Node* button = FirstActive(name)) return button;
    }
    return nullptr;
}

}  // namespace glim
