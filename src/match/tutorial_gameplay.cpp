/*
 * Runs the guided match as one coroutine sequence that shows a hint, waits until a condition
 * holds, and moves on. Button callbacks and the match hooks only set flags; the sequence polls
 * those flags along with the live state of the item and screen controllers. Update places the hand
 * on the current hint's target while the sequence waits. Awake must find the nodes and Start the
 * screen's widgets before StartTutorial launches the steps. Confirming the submit ends everything
 * through Finish, wherever the sequence stands.
 */
#include "match/tutorial_gameplay.h"

#include "engine/animator.h"
#include "engine/node.h"
#include "engine/screen_layout.h"
#include "engine/scroll_list.h"
#include "match/hand_tut_anim.h"
#include "match/item_controller.h"
#include "match/match_hooks.h"
#include "match/type_controller.h"
#include "match/type_index.h"
#include "match/type_makeup_controller.h"
#include "match/ui_controller.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "state/keys.h"

namespace glim {

TutorialGameplay* TutorialGameplay::instance = nullptr;

namespace {

// The hand from below (lists, tabs), or from the right where below is the banner's band.
constexpr float kFromRight = 90.0f;

// Accepts null, so callers can pass a widget that was not found and get no list back.
eng::ScrollList* ListOf(eng::Node* node) {
    return node != nullptr ? node->GetComponent<eng::ScrollList>() : nullptr;
}

}  // namespace

TutorialGameplay::~TutorialGameplay() {
    Release();
}

void TutorialGameplay::Awake() {
    eng::AdoptLayout(node(), kLayout, kNodes);
    root_ = eng::FindNamed(node(), "tutorialGameplay");
    overlay = eng::FindNamed(node(), "overlay");
    handTUT = eng::FindNamed(node(), "handTUT");
    root_->SetActive(false);
    // A second instance still has its nodes but leaves the hooks with the first one.
    if (instance != nullptr) return;
    instance = this;
    MatchHooks& hooks = MatchHooks::Get();
    hooks.showTutorial = [this] { ShowTutorial(); };
    hooks.startTutorial = [this] { StartTutorial(); };
    hooks.tutorialTypeClick = [this](int position) { TypeClick(position); };
    hooks.tutorialStepDone = [this](const std::string& step) { StepDone(step); };
}

void TutorialGameplay::OnDestroy() {
    Release();
}

// Runs from both OnDestroy and the destructor; the second run stops at the instance check. An
// instance that never took the hooks drops only its own click subscriptions, so it cannot unhook
// the active one.
void TutorialGameplay::Release() {
    clicks_.Clear();
    if (instance != this) return;
    instance = nullptr;
    MatchHooks& hooks = MatchHooks::Get();
    hooks.showTutorial = nullptr;
    hooks.startTutorial = nullptr;
    hooks.tutorialTypeClick = nullptr;
    hooks.tutorialStepDone = nullptr;
}

void TutorialGameplay::Start() {
    UIController* ui = UIController::instance;
    if (ui == nullptr) return;
    objItemDress = ui->Widget("itemList");
    objTypeList = ui->Widget("typeList");
    objToolMakeup = ui->Widget("makeupButton");
    objItemMakeup = ui->Widget("makeupList");
    objTypeMakeupList = ui->Widget("makeupTypeList");
    objBackMakeup = ui->Widget("makeupBackButton");
    objSubmit = ui->Widget("submitButton");
    // The screen's own actions run first; these only tell the tutorial.
    clicks_ += eng::OnClick(objToolMakeup, [this] { MakeUpClick(); });
    clicks_ += eng::OnClick(objBackMakeup, [this] { BackMakeupClick(); });
    clicks_ += eng::OnClick(objSubmit, [this] { SubmitClick(); });
    clicks_ += eng::OnClick(ui->Widget("btnConfirmSubmit"), [this] { ConfirmSubmitClick(); });
}

bool TutorialGameplay::TutorialDone() const {
    return services_.preferences->GetBool(pref::kIsTutDone, false);
}

// True from StartTutorial until Finish, including the pauses in which no hint is up.
bool TutorialGameplay::IsRunning() const {
    return started_ && !finished_;
}

void TutorialGameplay::ShowTutorial() {
    if (TutorialDone()) return;
    root_->SetActive(true);
}

void TutorialGameplay::StartTutorial() {
    // The started_ check keeps a repeated call from launching a second sequence that would fight
    // over the same hint and hand.
    if (started_ || TutorialDone()) return;
    started_ = true;
    root_->SetActive(true);
    // The holder stays active: hiding the panel never cuts the sequence.
    node()->StartSequence(Steps());
}

// ---- what the player does ----------------------------------------------------------------

void TutorialGameplay::TypeClick(int position) {
    if (TutorialDone()) return;
    // Other positions set no flag; their steps end on the selected type index or on a worn item.
    if (position == TypeIndex::Lens) clickLens = true;
    if (position == TypeIndex::Hair) clickHair = true;
    if (position == TypeIndex::Shoes) clickShoes = true;
}

void TutorialGameplay::MakeUpClick() {
    if (!TutorialDone()) clickMakeUp = true;
}

void TutorialGameplay::BackMakeupClick() {
    if (!TutorialDone()) clickBackMakeup = true;
}

void TutorialGameplay::SubmitClick() {
    if (!TutorialDone()) clickSubmit = true;
}

void TutorialGameplay::ConfirmSubmitClick() {
    if (TutorialDone()) return;
    clickConfirmSubmit = true;
    // The submitted look is what finishes it, whichever hint was up.
    Finish();
}

void TutorialGameplay::StepDone(const std::string& step) {
    if (TutorialDone()) return;
    // The names must match exactly; an unknown step changes nothing.
    if (step == "doneDressSet") doneDressSet = true;
    if (step == "doneShoes") doneShoes = true;
    if (step == "doneHair") doneHair = true;
    if (step == "doneLips") doneLips = true;
    if (step == "doneLens") doneLens = true;
}

void TutorialGameplay::Finish() {
    if (finished_) return;
    finished_ = true;
    // Once this is stored, TutorialDone makes the click and step handlers ignore further input.
    services_.preferences->SetBool(pref::kIsTutDone, true);
    services_.preferences->SetInt(pref::kFirstTimePlayGame, 1);
    // The sequence can be stopped in the middle of any step, so whatever that step would have
    // undone is undone here: the hint, a tab bar held still, and the blocking overlay.
    node()->StopAllSequences();
    HideHint();
    ReleaseBars();
    overlay->SetActive(false);
    root_->SetActive(false);
}

// ---- the steps -----------------------------------------------------------------------------

eng::Sequence TutorialGameplay::Steps() {
    co_await eng::Wait(kFirstHintDelay);
    co_await DressStep();
    // Each category is checked when its turn comes, not once at the start.
    if (Offered(TypeIndex::Shoes)) {
        co_await TabThenItem(TypeIndex::Shoes, eng::FindNamed(root_, "hintShoesTab"), clickShoes,
                             doneShoes);
    }
    if (Offered(TypeIndex::Hair)) {
        co_await TabThenItem(TypeIndex::Hair, eng::FindNamed(root_, "hintHairTab"), clickHair,
                             doneHair);
    }
    // One of the four is enough to enter makeup mode. With only eyebrows offered, the player is
    // still led in, shown an eyebrow item and led back out.
    const bool makeup = Offered(TypeIndex::Lips) || Offered(TypeIndex::Lens) ||
                        Offered(TypeIndex::Eyes) || Offered(TypeIndex::Eyebrows);
    if (makeup) co_await MakeupSteps();
    co_await SubmitStep();
}

eng::Sequence TutorialGameplay::DressStep() {
    eng::Node* itemHint = eng::FindNamed(root_, "hintDress");
    // The dress needs no tab hint, and its step ends only on the doneDressSet report, not on Worn.
    if (Offered(TypeIndex::DressSet)) {
        co_await Hint(
            itemHint, [this] { return ItemCell(objItemDress); }, "Item", {},
            [this] { return doneDressSet; });
        co_return;
    }
    // No dress in this task: a top and a bottom make the look instead.
    for (const int position : {TypeIndex::Top, TypeIndex::Bottom}) {
        if (!Offered(position)) continue;
        // Nothing outside sets these two locals, so both waits end through the controller's state:
        // the selected type index for the tab, Worn for the item. They are passed by reference and
        // stay alive because this coroutine is suspended until TabThenItem returns.
        bool clicked = false;
        bool done = false;
        co_await TabThenItem(position, eng::FindNamed(root_, "hintTab"), clicked, done);
    }
}

eng::Sequence TutorialGameplay::TabThenItem(int position, eng::Node* tabHint, bool& clicked,
                                            bool& done) {
    // A tab that is already selected counts as tapped, so its hint is skipped.
    const auto onTab = [this, position, &clicked] {
        const ItemController* items = ItemController::instance;
        return clicked || (items != nullptr && items->typeIndex == position);
    };
    // Something already worn in this category skips the item hint in the same way.
    const auto putOn = [this, position, &done] { return done || Worn(position); };
    co_await Pause(kStepPause);
    // This comes after the pause and before the hint: the hand needs a visible cell to point at,
    // and the bar must not slide away while the hint waits. ReleaseBars gives the bar back as soon
    // as the tab is chosen.
    BringTabIntoView(position);
    co_await Hint(
        tabHint, [this, position] { return TabCell(position); }, "Tool1", {}, onTab);
    ReleaseBars();
    co_await Pause(kStepPause);
    // Decides which list and hint box the second half uses. Without an item controller the
    // dress-up list is taken.
    const bool makeupTab =
        ItemController::instance != nullptr && ItemController::instance->IsMakeupPosition(position);
    eng::Node* list = makeupTab ? objItemMakeup : objItemDress;
    eng::Node* itemHint = eng::FindNamed(root_, makeupTab ? "hintLensItem" : "hintItem");
    // The default pose is unturned with the offset (0, -8); makeup items get a 90 degree turn and
    // the offset (20, 0).
    const Pose pose = makeupTab ? Pose{kFromRight, {20.0f, 0.0f}} : Pose{};
    co_await Hint(
        itemHint, [this, list] { return ItemCell(list); }, makeupTab ? "makeup" : "Item", pose,
        putOn);
}

eng::Sequence TutorialGameplay::MakeupSteps() {
    // Without a screen controller this reports Makeup, so the loop below ends instead of waiting
    // for a mode that cannot come.
    const auto state = [] {
        const UIController* ui = UIController::instance;
        return ui != nullptr ? ui->state_gameplay : STATE_GAMEPLAY::Makeup;
    };
    // Until the camera is on the face: a tap the screen ignored (a list still sliding) asks again.
    while (state() != STATE_GAMEPLAY::Makeup) {
        // Cleared on every round; a tap left from the previous round would end the next hint at
        // once.
        clickMakeUp = false;
        co_await Pause(kStepPause);
        co_await Hint(
            eng::FindNamed(root_, "hintMakeupButton"), [this] { return objToolMakeup; }, "Tool1",
            {kFromRight, {30.0f, 0.0f}},
            [this, state] { return clickMakeUp || state() == STATE_GAMEPLAY::Makeup; });
        co_await Pause(kStepPause);
        // None is waited out so that the loop condition tests a settled mode. If that turns out to
        // be DressUp, the button hint comes back.
        co_await eng::WaitUntil([state] { return state() != STATE_GAMEPLAY::None; });
    }
    // Makeup items are put on from the makeup list; away from makeup mode the hand shows the
    // way back in.
    const auto makeupItem = [this] {
        const UIController* ui = UIController::instance;
        if (ui != nullptr && ui->state_gameplay == STATE_GAMEPLAY::DressUp) return objToolMakeup;
        return ItemCell(objItemMakeup);
    };
    // The tab of `position` is selected by the tutorial itself while in makeup mode.
    const auto selectTab = [this](int position) {
        return [this, position] {
            const UIController* ui = UIController::instance;
            TypeController* tab = TabOf(position).tab;
            if (ui == nullptr || tab == nullptr || ui->state_gameplay != STATE_GAMEPLAY::Makeup)
                return;
            // This runs on every frame of the hint, so only an unselected tab is clicked; once
            // selected, it is left alone.
            if (tab->status == STATUS_TYPE::unselect) tab->OnClick(true);
        };
    };
    bool any = false;
    if (Offered(TypeIndex::Lips)) {
        any = true;
        co_await Hint(
            eng::FindNamed(root_, "hintLips"), makeupItem, "makeup", {kFromRight, {20.0f, 0.0f}},
            [this] { return doneLips || Worn(TypeIndex::Lips); }, selectTab(TypeIndex::Lips));
    }
    if (Offered(TypeIndex::Lens)) {
        any = true;
        co_await TabThenItem(TypeIndex::Lens, eng::FindNamed(root_, "hintLensTab"), clickLens,
                             doneLens);
    }
    // Neither lips nor lens here: the eyes or the eyebrows make the look complete.
    for (const int position : {TypeIndex::Eyes, TypeIndex::Eyebrows}) {
        // At most one of the two is shown, eyes first. If both are offered without lips or lens,
        // eyes sets any and eyebrows is skipped.
        if (any || !Offered(position)) continue;
        any = true;
        co_await Pause(kStepPause);
        co_await Hint(
            eng::FindNamed(root_, "hintLensItem"), makeupItem, "makeup",
            {kFromRight, {20.0f, 0.0f}}, [this, position] { return Worn(position); },
            selectTab(position));
    }
    co_await Pause(kStepPause);
    co_await Hint(
        eng::FindNamed(root_, "hintBackButton"), [this] { return objBackMakeup; }, "Tap",
        {kFromRight, {30.0f, 0.0f}},
        [this] {
            const UIController* ui = UIController::instance;
            // Any of these ends the hint: the tap, a missing screen controller, or dress-up mode
            // reached some other way.
            return clickBackMakeup || ui == nullptr ||
                   ui->state_gameplay == STATE_GAMEPLAY::DressUp;
        });
}

eng::Sequence TutorialGameplay::SubmitStep() {
    co_await Pause(kSubmitPause);
    eng::Node* hint = eng::FindNamed(root_, "hintSubmitButton");
    UIController* ui = UIController::instance;
    eng::Node* confirm = ui != nullptr ? ui->Widget("confirmSubmitPanel") : nullptr;
    while (!clickConfirmSubmit) {
        // Without this reset, the tap that opened a cancelled confirmation would satisfy the next
        // hint immediately.
        clickSubmit = false;
        co_await Hint(
            hint, [this] { return objSubmit; }, "Tap", {kFromRight, {70.0f, 0.0f}},
            [this] { return clickSubmit; });
        // The hand waits while the confirmation is up; a notice instead, or a cancel, brings it
        // back to the submit button.
        co_await eng::WaitFrames(1);
        // With no confirmation panel the wait ends at once and the submit hint returns.
        co_await eng::WaitUntil([this, confirm] {
            return clickConfirmSubmit || confirm == nullptr || !confirm->activeSelf();
        });
    }
}

// Only one hint is up at a time, since the shared hand, target and offset describe just the
// current one. The hint is hidden again before control returns to the step.
eng::Sequence TutorialGameplay::Hint(eng::Node* hint, Target target, const char* clip, Pose pose,
                                     std::function<bool()> done, std::function<void()> tend) {
    HideHint();
    // A condition that already holds ends the step before its box is shown, so nothing flashes up.
    if (done()) co_return;
    shownHint_ = hint;
    hint->SetActive(true);
    target_ = std::move(target);
    targetOffset_ = pose.offset;
    handTUT->SetRotation(pose.rotation);
    if (auto* animator = handTUT->GetComponent<eng::Animator>()) animator->Play(clip);
    while (!done()) {
        // Runs before the first wait too, so a tab that has to be selected is clicked in the frame
        // the hint appears.
        if (tend) tend();
        co_await eng::WaitFrames(1);
    }
    HideHint();
}

// The overlay is up only for the wait itself; if the sequence is stopped meanwhile, Finish takes
// it down.
eng::Sequence TutorialGameplay::Pause(double seconds) {
    HideHint();
    overlay->SetActive(true);
    co_await eng::Wait(seconds);
    overlay->SetActive(false);
}

void TutorialGameplay::HideHint() {
    if (shownHint_ != nullptr) shownHint_->SetActive(false);
    shownHint_ = nullptr;
    // Dropping the target stops Update from moving the hand after the hint has gone.
    target_ = nullptr;
    if (handTUT != nullptr) handTUT->SetActive(false);
}

void TutorialGameplay::Update(float) {
    if (shownHint_ == nullptr || !target_) return;
    PointHandAt(handTUT, target_(), targetOffset_);
}

// ---- the screen ----------------------------------------------------------------------------

bool TutorialGameplay::Offered(int position) const {
    const ItemController* items = ItemController::instance;
    // An offered category still needs its tab on the screen (and one that opens).
    const TypeController* tab = TabOf(position).tab;
    // Without a screen controller TabOf returns an empty Tab, so nothing counts as offered and the
    // steps go straight to the submit.
    return items != nullptr && items->Offered(position) && tab != nullptr &&
           tab->status != STATUS_TYPE::unlock;
}

bool TutorialGameplay::Worn(int position) const {
    const ItemController* items = ItemController::instance;
    if (items == nullptr) return false;
    // The selection is keyed by type id, not by position, hence the translation. A missing entry
    // and an id of 0 both mean nothing is worn: 0 gives false, 42 gives true.
    auto it = items->idItemSelected.find(items->TypeIdAt(position));
    return it != items->idItemSelected.end() && it->second != 0;
}

TutorialGameplay::Tab TutorialGameplay::TabOf(int position) const {
    UIController* ui = UIController::instance;
    if (ui == nullptr) return {};
    // The dress-up tabs are searched first. The index counts from 0 within its own bar, so it only
    // makes sense together with the bar returned beside it.
    for (size_t i = 0; i < ui->typeButton.size(); ++i) {
        if (ui->typeButton[i]->typeIndex == position)
            return {ui->typeButton[i].get(), static_cast<int>(i), ListOf(objTypeList)};
    }
    for (size_t i = 0; i < ui->typeMakeupButton.size(); ++i) {
        if (ui->typeMakeupButton[i]->typeIndex == position)
            return {ui->typeMakeupButton[i].get(), static_cast<int>(i), ListOf(objTypeMakeupList)};
    }
    return {};
}

eng::Node* TutorialGameplay::TabCell(int position) const {
    const Tab tab = TabOf(position);
    // Null also when the bar has no cell for that tab at the moment; BringTabIntoView relies on
    // this to decide whether to jump.
    return tab.bar != nullptr ? tab.bar->CellAt(tab.index) : nullptr;
}

eng::Node* TutorialGameplay::ItemCell(eng::Node* list) const {
    eng::ScrollList* scroll = ListOf(list);
    const ItemController* items = ItemController::instance;
    if (scroll == nullptr || items == nullptr || !list->activeInHierarchy()) return nullptr;
    // Compares the visible cells with the item selected in the current category. If cells 4, 5 and
    // 6 are visible and 4 is worn, cell 5 is returned; if every visible cell is worn, there is no
    // target. Without entries or a selection, the first visible cell is taken.
    const std::vector<Item>* entries = items->ItemsOf(items->typeID);
    auto worn = items->idItemSelected.find(items->typeID);
    for (const int index : scroll->VisibleIndices()) {
        const bool isWorn = entries != nullptr && index < static_cast<int>(entries->size()) &&
                            worn != items->idItemSelected.end() &&
                            (*entries)[static_cast<size_t>(index)].id == worn->second;
        if (!isWorn) return scroll->CellAt(index);
    }
    return nullptr;
}

void TutorialGameplay::BringTabIntoView(int position) {
    const Tab tab = TabOf(position);
    if (tab.bar == nullptr) return;
    // Jumps only when the tab has no cell, so a bar that already shows it stays where it is.
    if (tab.bar->CellAt(tab.index) == nullptr) tab.bar->JumpTo(tab.index, 0.5f);
    tab.bar->draggable = false;
}

void TutorialGameplay::ReleaseBars() {
    // Frees both bars, so the caller need not know which one was held.
    for (eng::Node* bar : {objTypeList, objTypeMakeupList}) {
        if (eng::ScrollList* list = ListOf(bar)) list->draggable = true;
    }
}

}  // namespace glim
