/*
 * Shows the daily missions panel and passes the player's taps on to model_, which holds the rows,
 * the special reward and the choice of panel. An action changes the model first; Sync or
 * SyncSpecial then copies the result into the nodes. Rows are costly to rebuild, so they are
 * remade only when the model's rowsRevision differs from the one last drawn. Awake must run before
 * the rest, since it finds the nodes and, for the object holding the instance slot, installs the
 * hooks that other screens use to open the panel. OnDestroy takes those hooks down again.
 */
#include "progression/daily_mission_controller.h"

#include <algorithm>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/layout.h"
#include "engine/node.h"
#include "engine/panel_animation.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "menus/button_back.h"
#include "menus/home_hooks.h"
#include "platform/log.h"
#include "progression/daily_calls.h"
#include "progression/mission_object.h"
#include "progression/progression_keys.h"
#include "services/sound_controller.h"
#include "services/tracking_names.h"
#include "state/hooks.h"

namespace glim {

DailyMissionController* DailyMissionController::instance = nullptr;

namespace {

// Rows are laid from the top of the group, one under the other.
constexpr float kRowPitch = 140.0f;

}  // namespace

DailyMissionController::DailyMissionController(const Services& services)
    : services_(services), model_(services) {}

void DailyMissionController::Awake() {
    if (instance == nullptr) instance = this;
    eng::Node* root = node();
    // The layout has to be in place before the lookups below can find its nodes.
    eng::AdoptLayout(root, kLayout, kNodes);
    panel_ = eng::FindNamed(root, "dailyMissionPanel");
    content_ = eng::FindNamed(root, "missionContent");
    missionPanel_ = eng::FindNamed(root, "missionPanel");
    noInternetPanel_ = eng::FindNamed(root, "noInternetPanel");
    missionContentGroup_ = eng::FindNamed(root, "missionContentGroup");
    remainTimeText_ = eng::FindNamed(root, "remainTimeText");
    remainTimeText2_ = eng::FindNamed(root, "remainTimeText2");
    newMissionInPanel_ = eng::FindNamed(root, "newMissionInPanel");
    specialReward_ = eng::FindNamed(root, "specialReward");
    specialProgress_ = eng::FindNamed(root, "specialProgress");
    specialProgressFill_ = eng::FindNamed(root, "specialProgressFill");
    specialProgressText_ = eng::FindNamed(root, "specialProgressText");
    claimSpecial_ = eng::FindNamed(root, "claimSpecial");
    specialRewardValue_ = eng::FindNamed(root, "specialRewardValue");
    panel_->SetActive(false);
    // The coins hang under the root and not under panel_, so closing the panel does not hide a
    // coin still in the air.
    flight_.Setup(root, "mission");
    clicks_ += eng::OnClick(claimSpecial_, [this] { ClaimSpecialMission(); });
    clicks_ += eng::OnClick(eng::FindNamed(root, "closePanelBtn"), [this] { ClosePanel(); });
    // The back key presses the close button.
    panel_->AddComponent<ButtonBack>(services_, eng::FindNamed(root, "closePanelBtn"));
    // The hooks capture this and there is one set for the whole game, so only the slot holder
    // installs them.
    if (instance == this) {
        // Server time arriving while the panel is up decides the day again.
        Hooks::Get().dailyMissionsRecheck = [this] {
            if (IsOpen()) CheckInternet();
        };
        HomeHooks& home = HomeHooks::Get();
        home.showDailyMissions = [this](const std::string& source) {
            SetActionSource(source);
            Show();
        };
        home.dailyMissionsOpen = [this] { return IsOpen(); };
        home.dailyMissionsInit = [this] { InitMission(); };
    }
}

void DailyMissionController::OnDestroy() {
    // An object that never held the slot must not clear the hooks, or it would cut off the one
    // that does. For the holder the clearing is essential, as the lambdas would otherwise point at
    // a destroyed object.
    if (instance != this) return;
    instance = nullptr;
    Hooks::Get().dailyMissionsRecheck = nullptr;
    HomeHooks& home = HomeHooks::Get();
    home.showDailyMissions = nullptr;
    home.dailyMissionsOpen = nullptr;
    home.dailyMissionsInit = nullptr;
}

void DailyMissionController::SetActionSource(const std::string& source) {
    model_.actionSource = source;
}

bool DailyMissionController::IsOpen() const {
    return panel_ != nullptr && panel_->activeSelf();
}

bool DailyMissionController::Show() {
    // The first opening makes the model decide which panel applies. Later openings reuse that
    // decision, which the recheck hook and Update keep current.
    if (!started_) {
        started_ = true;
        model_.CheckInternet();
    }
    if (model_.panel == DailyMissions::Panel::None) {
        plat::Log().info("Daily missions: the mission table is empty, the panel stays closed");
        return false;
    }
    eng::ShowPanel(panel_, content_);
    model_.OnShown();
    // Counters may have moved since the rows were built (a photo saved on this screen).
    if (model_.panel == DailyMissions::Panel::Missions) model_.InitMission();
    // Comes after the refresh above, so the nodes are drawn once, from the final state.
    Sync();
    return true;
}

void DailyMissionController::CheckInternet() {
    model_.CheckInternet();
    Sync();
}

void DailyMissionController::InitMission() {
    model_.InitMission();
    Sync();
}

void DailyMissionController::UpdateSpecialProgress() {
    model_.UpdateSpecialProgress();
    SyncSpecial();
}

void DailyMissionController::ClaimSpecialMission() {
    // A refused claim changes nothing on screen.
    if (model_.ClaimSpecialMission()) Sync();
}

void DailyMissionController::ClearDailyData() {
    model_.ClearDailyData();
}

void DailyMissionController::RefeshClock() {
    model_.RefeshClock();
    Sync();
}

void DailyMissionController::ClosePanel() {
    // The panel is switched off by DeactivePanel, handed over as the closing callback, rather than
    // directly here.
    eng::ClosePanel(
        panel_, [this] { DeactivePanel(); }, content_);
    daily_calls::OnOffCanvasGemsBar(false);
    SoundClosePanel();
    daily_calls::AutoShowPanel();
    daily_calls::CheckShowInterstitial("DailyTasks_Back",
                                       InterstitialPlacementName::DailyTaskClose);
    // The timer sits on the root node, not the panel being closed, and its lambda captures
    // nothing, so it needs no state from this object.
    node()->After(0.5, [] { daily_calls::CheckDailySpinTutorial(); });
}

void DailyMissionController::SoundClosePanel() {
    daily_calls::PlaySound(SoundController::close_popup);
}

void DailyMissionController::DeactivePanel() {
    panel_->SetActive(false);
}

void DailyMissionController::Update(float dt) {
    // The countdown runs while the panel is up, as the player sees it.
    if (!IsOpen()) return;
    // The revision and panel are noted before the model advances, to tell whether this frame
    // changed them. A full Sync runs only then; in other frames the two countdown labels are the
    // only nodes written.
    const int revision = model_.rowsRevision;
    const auto shown = model_.panel;
    model_.Update(dt);
    if (revision != model_.rowsRevision || shown != model_.panel) Sync();
    eng::SetLabel(remainTimeText_, "New missions in " + model_.RemainTimeText());
    eng::SetLabel(remainTimeText2_, model_.RemainTimeText());
}

void DailyMissionController::Claim(size_t row) {
    // The model decides whether the row can be claimed. When it refuses, no coin flies and the row
    // is left as it is.
    if (!model_.Claim(row)) return;
    if (row < missionObjects_.size()) {
        // Read after the claim, so the coin shows a reward the model has already accepted. The row
        // is then reloaded in place, without a rebuild.
        const Mission& mission = model_.rows[row].mission;
        flight_.Fly(missionObjects_[row]->RewardIcon(), mission.rewardType, mission.rewardValue,
                    placement::daily_mission);
        missionObjects_[row]->LoadData(model_.rows[row]);
    }
    // The special reward counts progress over the rows, so its bar and button are refreshed along
    // with the claimed row.
    SyncSpecial();
}

void DailyMissionController::RebuildRows() {
    for (size_t i = 0; i < missionContentGroup_->ChildCount(); ++i) {
        missionContentGroup_->Child(i)->Destroy();
    }
    // These are plain pointers to components on the rows just destroyed, so they must go before
    // new ones are added.
    missionObjects_.clear();
    // Positions are measured from the group's middle. In a group 700 high, top is 350 - 70 = 280,
    // and the rows sit at 280, 140, 0 and so on, each centred in its 140 strip.
    const float top = missionContentGroup_->RectSize().y / 2.0f - kRowPitch / 2.0f;
    for (size_t i = 0; i < model_.rows.size(); ++i) {
        auto loaded = eng::LoadLayout(MissionObject::kLayout);
        if (loaded == nullptr) continue;
        loaded->SetName("mission" + std::to_string(i));
        eng::Node* row = missionContentGroup_->AddChild(std::move(loaded));
        row->SetAnchoredPosition({0.0f, top - static_cast<float>(i) * kRowPitch});
        // The index is copied into the callback, so a tap claims the model row this object was
        // built from.
        auto* object = row->AddComponent<MissionObject>([this, i] { Claim(i); });
        object->LoadData(model_.rows[i]);
        missionObjects_.push_back(object);
    }
    // Marks this revision as drawn; without it each Sync would rebuild all the rows.
    shownRevision_ = model_.rowsRevision;
}

void DailyMissionController::SyncSpecial() {
    const bool visible = model_.panel == DailyMissions::Panel::Missions && model_.SpecialVisible();
    specialReward_->SetActive(visible);
    // Leaving here keeps specialShownUnlocked_ as it was, so a reward that was hidden and returns
    // still unlocked does not play its entrance again.
    if (!visible) return;
    // The reward display: child 1 the amount, child 2 the cash icon, child 3 the gem icon.
    const bool soft = model_.missionDayData.rewardType == progression_keys::kSoft;
    // Child(3) is read below, so at least four children are needed.
    if (specialRewardValue_->ChildCount() > 3) {
        eng::SetLabel(specialRewardValue_->Child(1),
                      std::to_string(model_.missionDayData.rewardValue));
        specialRewardValue_->Child(2)->SetActive(soft);
        specialRewardValue_->Child(3)->SetActive(!soft);
    }
    const int total = static_cast<int>(model_.rows.size());
    const bool unlocked = model_.SpecialUnlocked();
    specialProgress_->SetActive(!unlocked);
    if (auto* fill = specialProgressFill_->GetComponent<eng::Image>()) {
        // The maximum guards against dividing by zero when there are no rows. With 3 of 5 done the
        // fill is 0.6 and the label reads "3/5".
        fill->fillAmount = static_cast<float>(model_.currentSpecialProgress) /
                           static_cast<float>(std::max(total, 1));
    }
    eng::SetLabel(specialProgressText_,
                  std::to_string(model_.currentSpecialProgress) + "/" + std::to_string(total));
    auto* button = claimSpecial_->GetComponent<eng::Button>();
    if (button != nullptr) button->interactable = unlocked;
    // The button pops in only on the change from locked to unlocked. SyncSpecial runs often, and
    // without the remembered flag each call would shrink the button to nothing and start the tween
    // over.
    if (unlocked && !specialShownUnlocked_) {
        claimSpecial_->SetActive(true);
        claimSpecial_->SetScale(0.0f);
        claimSpecial_->RunTween(eng::tween::ScaleTo(1.0f, 0.4f).WithEase(eng::Ease::OutBack));
    }
    // The button and the progress bar take turns: while the reward is locked the bar shows, and
    // once it is unlocked the button replaces it.
    if (!unlocked) claimSpecial_->SetActive(false);
    specialShownUnlocked_ = unlocked;
}

// Brings the nodes in line with the model and can be called at any time after Awake, as repeating
// it with an unchanged model rebuilds nothing.
void DailyMissionController::Sync() {
    using Panel = DailyMissions::Panel;
    // Each panel is tested on its own, so a model set to Panel::None hides both.
    missionPanel_->SetActive(model_.panel == Panel::Missions);
    noInternetPanel_->SetActive(model_.panel == Panel::NoConnection);
    if (shownRevision_ != model_.rowsRevision) RebuildRows();
    newMissionInPanel_->SetActive(model_.newMissionInPanel);
    SyncSpecial();
    eng::SetLabel(remainTimeText_, "New missions in " + model_.RemainTimeText());
    eng::SetLabel(remainTimeText2_, model_.RemainTimeText());
}

}  // namespace glim
