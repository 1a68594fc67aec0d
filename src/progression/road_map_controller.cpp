#include "progression/road_map_controller.h"

#include <algorithm>
#include <cstring>

#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/particle_effect.h"
#include "engine/screen_layout.h"
#include "engine/sprite_cache.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "match/new_item_popup.h"
#include "menus/home_hooks.h"
#include "menus/main_menu_controller.h"
#include "menus/panel_inset_layout.h"
#include "menus/ui_menu_controller.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "progression/daily_calls.h"
#include "progression/progression_keys.h"
#include "progression/road_map_calls.h"
#include "progression/road_map_element.h"
#include "progression/road_map_element_part.h"
#include "progression/road_map_panel.h"
#include "progression/road_map_rules.h"
#include "progression/road_map_view_controller.h"
#include "services/sound_controller.h"
#include "services/tracking_names.h"
#include "state/game_manager.h"
#include "state/keys.h"

namespace glim {

RoadMapController* RoadMapController::instance = nullptr;

namespace {

// After a match that reached a city the home screen waits this long, without taps, then opens
// the roadmap.
constexpr double kCityOpenDelay = 1.0;
// The trophy line fills by one hundredth a frame.
constexpr int kFillFrames = 100;
constexpr float kGrowSeconds = 0.4f;
constexpr float kShrinkSeconds = 0.25f;
constexpr float kFadeSeconds = 0.4f;
// Insets: a banner never reaches these bottoms; the list leaves this much room of its own.
constexpr int kNoBottomInset = 10000;
constexpr int kListBannerRoom = 60;
// The new items of a city show over the roadmap panel (its canvas is order 240).
constexpr int kNewItemsOrder = 245;

void PlayEffect(eng::Node* n) {
    if (auto* effect = n ? n->GetComponent<eng::ParticleEffect>() : nullptr) {
        n->SetActive(true);
        effect->Play();
    }
}

}  // namespace

RoadMapController::~RoadMapController() {
    if (instance != this) return;
    instance = nullptr;
    HomeHooks& hooks = HomeHooks::Get();
    hooks.showRoadmap = nullptr;
    hooks.reopenRoadmapIfMarked = nullptr;
    hooks.setDotRoadmap = nullptr;
    // The counters go with this screen; the home screen stops writing them (compared, not read:
    // the nodes are gone by now).
    if (MainMenuController* menu = MainMenuController::instance) {
        if (menu->softCurrencyTextRoadmap == softText_) menu->softCurrencyTextRoadmap = nullptr;
        if (menu->hardCurrencyTextRoadmap == hardText_) menu->hardCurrencyTextRoadmap = nullptr;
    }
}

void RoadMapController::Awake() {
    if (instance == nullptr) instance = this;
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    panelNode_ = eng::FindNamed(root, "roadMapPanel");
    closeArea_ =
        panelNode_->ChildCount() > 2 ? panelNode_->Child(2) : eng::FindNamed(root, "closeArea");
    confetiParticle = eng::FindNamed(root, "confetiParticle");
    congratulationPanel = eng::FindNamed(root, "congratulationPanel");
    roadmapDot = eng::FindNamed(root, "roadmapDot");
    roadMapPanel = panelNode_->AddComponent<RoadMapPanel>(services_);
    roadMapView = eng::FindNamed(root, "roadMapView")->AddComponent<RoadMapViewController>();
    newItemPopup = road_map_calls::AddNewItemPopup(root, services_, kNewItemsOrder);
    congratulationPanel->SetActive(false);
    roadmapDot->SetActive(false);
    // The panel's parts keep clear of the notch and, at the bottom, of the banner.
    eng::FindNamed(root, "header")->AddComponent<PanelInsetLayout>(true, kNoBottomInset);
    eng::FindNamed(root, "listArea")->AddComponent<PanelInsetLayout>(true, kListBannerRoom);
    closeArea_->AddComponent<PanelInsetLayout>(true, kNoBottomInset);
    eng::FindNamed(root, "premiumArea")->AddComponent<PanelInsetLayout>(false, 0);
    panelNode_->SetActive(false);
    if (instance != this) return;

    // The dot rides on the home screen's roadmap button.
    if (eng::Node* button = eng::FindNamed(root->Root(), "roadmapButton")) {
        roadmapDot->SetParent(button);
    }
    HomeHooks& hooks = HomeHooks::Get();
    hooks.showRoadmap = [this] { OpenRoadmapPanel(); };
    hooks.reopenRoadmapIfMarked = [this] {
        if (roadMapPanel->isReOpen) OpenRoadmapPanel();
    };
    hooks.setDotRoadmap = [this] { SetDotRoadmap(); };
    softText_ = eng::FindNamed(root, "softCurrencyTextRoadmap");
    hardText_ = eng::FindNamed(root, "hardCurrencyTextRoadmap");
    if (MainMenuController* menu = MainMenuController::instance) {
        menu->softCurrencyTextRoadmap = softText_;
        menu->hardCurrencyTextRoadmap = hardText_;
    }
    // Leaving the panel ends a city announcement where it stands: what was stored stays.
    subs_ += RoadMapPanel::OnCloseRoadmap.Connect([this] {
        if (!cityLevel_) return;
        panelNode_->StopAllSequences();
        cityQueue_.clear();
        EndCityUnlock();
        congratulationPanel->SetActive(false);
    });
}

void RoadMapController::Start() {
    if (services_.preferences == nullptr) return;
    // A claim a killed run left half-stored is finished before anything is shown.
    claims_.Recover();
    const RoadMapPrizeData& table = data();
    maxLevel = road_map::MaxLevel(table);
    currentLevelRoadmap = road_map::CurrentLevel(table, Trophies(), currentLevelRoadmap);
    plat::Preferences& prefs = *services_.preferences;
    if (prefs.GetBool(progression_keys::kIsUnlockNewCity, false)) {
        bool pending = false;
        for (const RoadMapPrize& prize : table.roadMapPrizes) {
            pending =
                pending || road_map::StateOf(road_map::Track{&prize, true}, Trophies(), IsVip(),
                                             prefs) == road_map::TrackState::CityPending;
        }
        if (pending) {
            road_map_calls::SetHomeInput(node(), false);
            node()->After(kCityOpenDelay, [this] {
                road_map_calls::SetHomeInput(node(), true);
                OpenRoadmapPanel();
            });
        } else {
            // No reached city waits: the mark would open the roadmap on every visit.
            plat::Log().info("Roadmap: no city waits for its announcement; clearing the mark");
            prefs.SetBool(progression_keys::kIsUnlockNewCity, false);
        }
    }
    SetDotRoadmap();
}

int RoadMapController::Trophies() const {
    return services_.preferences ? services_.preferences->GetInt(GameManager::WIN_COUNT, 0) : 0;
}

bool RoadMapController::IsVip() const {
    return services_.preferences && services_.preferences->GetBool(pref::kFullVersion, false);
}

const RoadMapPrizeData& RoadMapController::data() const {
    static const RoadMapPrizeData empty;
    return GameManager::instance ? GameManager::instance->roadMapData : empty;
}

void RoadMapController::OpenRoadmapPanel() {
    currentLevelRoadmap = road_map::CurrentLevel(data(), Trophies(), currentLevelRoadmap);
    if (auto* ui = UIMenuController::instance)
        ui->stateMenu = UIMenuController::STATE_MENU::Roadmap;
    roadMapPanel->Show();
}

void RoadMapController::SetDotRoadmap() {
    if (services_.preferences == nullptr) return;
    roadmapDot->SetActive(
        road_map::HasPendingTrack(data(), Trophies(), IsVip(), *services_.preferences));
}

void RoadMapController::StartCityUnlock(const RoadMapPrize& prize) {
    if (cityLevel_ == prize.level) return;
    if (cityLevel_) {
        const bool queued =
            std::any_of(cityQueue_.begin(), cityQueue_.end(),
                        [&](const RoadMapPrize& p) { return p.level == prize.level; });
        if (!queued) cityQueue_.push_back(prize);
        return;
    }
    if (!panelNode_->activeInHierarchy()) return;
    cityLevel_ = prize.level;
    cityProgress_ = 0.0f;
    cityHalfway_ = false;
    // While it plays the list stays put and the panel cannot be closed by its button.
    closeArea_->SetActive(false);
    roadMapView->TurnDrag(false);
    if (SoundController* sound = SoundController::instance) sound->PauseMusic();
    panelNode_->StartSequence(CityUnlock(prize));
}

eng::Sequence RoadMapController::CityUnlock(RoadMapPrize prize) {
    const int level = prize.level;
    // 1. The new items of this trophy count start loading.
    newItemPopup->InitPopupNewItem(Trophies());
    // 2. The row's segment fills, a hundredth a frame.
    co_await eng::Wait(0.5);
    if (RoadMapElement* row = roadMapView->RowFor(level)) {
        row->isAutoShow = true;
        row->PlayParticle(row->particlePrbressBar, true);
    }
    for (int step = 1; step <= kFillFrames; ++step) {
        co_await eng::WaitFrames(1);
        cityProgress_ = static_cast<float>(step) / kFillFrames;
        RoadMapElement* row = roadMapView->RowFor(level);
        if (!cityHalfway_ && step * 2 >= kFillFrames) {
            cityHalfway_ = true;
            if (row) {
                row->ShowTrophyPassed();
                row->particlePoint->SetActive(true);
            }
        }
        if (row) {
            row->progress = cityProgress_;
            row->SetProgress(cityProgress_);
        }
    }
    // 3. Full: the current-level marker, confetti.
    if (RoadMapElement* row = roadMapView->RowFor(level)) {
        row->ShowCurrentMarker(true);
        row->PlayParticle(row->particlePrbressBar, false);
        row->particlePoint->SetActive(false);
    }
    PlayEffect(confetiParticle);
    daily_calls::PlaySound(SoundController::confetti);
    co_await eng::Wait(1.0);

    // 4. The city's reward: credited with the claim key and the cleared mark in one stored
    // step, and shown.
    ShowCongratulation(prize);
    daily_calls::PlaySound(SoundController::unlock_new_city);
    const auto paid = claims_.Claim(road_map::ClaimKey(level, true), prize.free, true);
    if (paid && paid->cash > 0) daily_calls::LogSource(val::cash, placement::roadmap, paid->cash);
    co_await eng::Wait(1.0);
    for (const auto& child : congratulationPanel->children()) {
        child->RunTween(eng::tween::ScaleTo(0.0f, kShrinkSeconds));
    }
    eng::Node* panel = congratulationPanel;
    panel->RunTween(eng::tween::Chain(eng::tween::FadeTo(0.0f, kFadeSeconds),
                                      eng::tween::Call([panel] { panel->SetActive(false); })));

    // 5. The row reads "Unlocked" and the panel is the player's again; the city's new items
    // show once they are gathered (given up on after a while: they only announce).
    RestoreControls();
    SetDotRoadmap();
    if (RoadMapElement* row = roadMapView->RowFor(level)) {
        row->isAutoShow = false;
        row->partFree->UnlockCityDone();
    }
    const double began = eng::Time::time();
    const NewItemPopup* items = newItemPopup;
    co_await eng::WaitUntil([items, began] {
        return items->isLoadDone || eng::Time::time() - began >= kNewItemsWaitSeconds;
    });
    if (newItemPopup->isLoadDone) {
        newItemPopup->ShowPopupNewItem();
    } else {
        plat::Log().warn("Roadmap: the new items of level {} did not load in time", level);
    }
    cityLevel_.reset();
    StartNextCity();
}

void RoadMapController::ShowCongratulation(const RoadMapPrize& prize) {
    eng::Node* panel = congratulationPanel;
    // The city's welcome and its picture.
    eng::SetLabel(eng::FindNamed(panel, "congratulationText"), prize.text_free);
    const std::string& banner = prize.banner_free;
    const std::string city = banner.substr(std::min(banner.size(), std::strlen("UNLOCK_CITY_")));
    if (auto* image = eng::FindNamed(panel, "congratulationPicture")->GetComponent<eng::Image>()) {
        image->sprite = eng::SpriteCache::Default().Get("builtin/ui/cities/" + city + ".png");
    }
    panel->KillTweens();
    panel->SetActive(true);
    panel->SetAlpha(0.0f);
    panel->RunTween(eng::tween::FadeTo(1.0f, kFadeSeconds));
    // Child 1 is the one-currency layout, child 2 the two-currency one.
    if (panel->ChildCount() > 2) {
        RoadMapElementPart::FillRewardDisplays(panel->Child(1), panel->Child(2), prize.free, "+");
    }
    for (const auto& child : panel->children()) {
        child->SetScale(0.0f);
        child->RunTween(eng::tween::ScaleTo(1.0f, kGrowSeconds).WithEase(eng::Ease::OutBack));
    }
}

void RoadMapController::RestoreControls() {
    closeArea_->SetActive(true);
    roadMapView->TurnDrag(true);
    if (SoundController* sound = SoundController::instance) sound->ContinueMusic();
}

void RoadMapController::EndCityUnlock() {
    cityLevel_.reset();
    RestoreControls();
}

void RoadMapController::StartNextCity() {
    if (cityQueue_.empty()) return;
    const RoadMapPrize next = cityQueue_.front();
    cityQueue_.erase(cityQueue_.begin());
    if (!services_.preferences->GetBool(road_map::ClaimKey(next.level, true), false)) {
        StartCityUnlock(next);
    }
}

}  // namespace glim
