/*
 * Runs the screen of a dressing match: it adopts the layout, builds the category tabs, wires the
 * buttons to the game, item and advert controllers, and moves lists, sheets and popups. Awake
 * gathers the named nodes into a map that the rest reads through Widget, so it must come before
 * Start, which builds the tabs and hands the lists to ItemController. From then on callbacks drive
 * the screen, with state_gameplay, isMotion, previewState and the open-sheet flags deciding what a
 * click may do. A submitted look ends in a countdown that FixedUpdate turns into the score count.
 */
#include "match/ui_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "competition/counting.h"
#include "competition/score_controller.h"
#include "competition/verdict_hooks.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_animation.h"
#include "engine/random.h"
#include "engine/screen.h"
#include "engine/screen_layout.h"
#include "engine/scroll_list.h"
#include "engine/sprite_cache.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "match/confirm_item_vip.h"
#include "match/drag_item_controller.h"
#include "match/game_controller.h"
#include "match/hide_on_first_play.h"
#include "match/item_controller.h"
#include "match/item_make_up_scroll_view.h"
#include "match/item_scroll_view.h"
#include "match/match_hooks.h"
#include "match/match_keys.h"
#include "match/popup_ads_makeup.h"
#include "match/popup_confirm_upgrade_vip_member.h"
#include "match/type_index.h"
#include "match/type_makeup_controller.h"
#include "platform/analytics.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "progression/progression_keys.h"
#include "services/ad_controller.h"
#include "services/attribution_manager.h"
#include "services/loading_ad_panel.h"
#include "services/log_tracking_event.h"
#include "services/tracking_names.h"
#include "state/game_manager.h"
#include "state/keys.h"
#include "state/load_data_controller.h"
#include "state/remote_config_controller.h"
#include "store/iap_controller.h"

namespace glim {

UIController* UIController::instance = nullptr;

namespace {

// The tab a cell of a tab bar shows is bound once per draw.
class TabCell : public eng::Component {
  public:
    // Kept on the cell, so that filling it for another tab overwrites the old handler and one tap
    // does not click two tabs.
    eng::Connection click;
};

// A missing node, or one without a Text, is passed over silently.
void SetText(eng::Node* node, const std::string& text) {
    if (auto* t = node ? node->GetComponent<eng::Text>() : nullptr) t->SetText(text);
}

// Where the screen's moving parts go, in reference units.
constexpr float kListShownX = -150.0f;
constexpr float kListHiddenX = 200.0f;
constexpr float kSubmitShownY = 65.0f;
constexpr float kSubmitHiddenY = -100.0f;
constexpr float kMakeupBarShownY = 115.0f;
constexpr float kMakeupBarHiddenY = -320.0f;
// A bottom sheet rests on the bottom edge, whatever its height, and hides just below it.
float SheetShownY(const eng::Node* sheet) {
    return sheet->RectSize().y * 0.5f;
}
// A sheet 300 high is shown at 150 and hidden at -155; the extra 5 units take its top edge clear
// of the screen.
float SheetHiddenY(const eng::Node* sheet) {
    return -SheetShownY(sheet) - 5.0f;
}
constexpr float kBackdropWithList = -100.0f;
// The submit confirmation's confirm button beside its cancel (layout units).
constexpr float kConfirmSubmitX = 120.0f;
// Fixed ticks per second of the waiting countdown.
constexpr int kTicksPerSecond = 50;

}  // namespace

// Emitted by UpgradeVipMemberSuccess when the offer came from a dress-up tab; the tabs listen
// through TypeController::Upgrades.
eng::Signal<>& UIController::OnUpgradeVipMembeSucessAtCategoryDressup() {
    static eng::Signal<> signal;
    return signal;
}
eng::Signal<>& UIController::OnUpgradeVipMembeSucessAtCategoryMakeup() {
    static eng::Signal<> signal;
    return signal;
}
eng::Signal<>& UIController::OnUpgradeVipMembeSucessAtItemMakeUp() {
    static eng::Signal<> signal;
    return signal;
}

UIController::UIController(const Services& services) : services_(services) {
    // Only the first controller becomes the instance and takes the verdict hook. A second one
    // touches neither, and the destructor makes the same test before it clears them.
    if (instance == nullptr) {
        instance = this;
        VerdictHooks::Get().showBottomButton = [this] { ShowBottomButton(); };
    }
    state_gameplay = STATE_GAMEPLAY::DressUp;
}

UIController::~UIController() {
    if (instance != this) return;
    instance = nullptr;
    VerdictHooks::Get().showBottomButton = nullptr;
}

// The fill callbacks reach into this controller's tab vectors, so they are taken off the bars
// before those vectors go away.
void UIController::OnDestroy() {
    for (eng::ScrollList* bar : {typeBar_, makeupBar_}) {
        if (bar) bar->fillCell = nullptr;
    }
    typeBar_ = makeupBar_ = nullptr;
}

// A name that is not in kNodes gives null, and so does a listed one whose node was not found.
eng::Node* UIController::Widget(const char* name) const {
    auto it = widgets_.find(name);
    return it == widgets_.end() ? nullptr : it->second;
}

// ---- set-up ----------------------------------------------------------------------------------

void UIController::Awake() {
    eng::Node* root = node();
    // The layout comes first, because the names below are looked up among the nodes it brings in.
    eng::AdoptLayout(root, kLayout, kNodes);
    for (const char* name : kNodes) widgets_[name] = eng::FindNamed(root, name);

    auto listOf = [this](const char* name) {
        eng::Node* n = Widget(name);
        return n ? n->GetComponent<eng::ScrollList>() : nullptr;
    };
    dressList_ = Widget("itemList")->AddComponent<ItemScrollView>(services_, listOf("itemList"));
    makeupList_ = Widget("makeupList")
                      ->AddComponent<ItemMakeUpScrollView>(services_, listOf("makeupList"), root);
    eng::SpriteCache& sprites = eng::SpriteCache::Default();
    dressList_->bgNormal = sprites.Get("builtin/ui/panels/cell_normal.png");
    dressList_->bgSelect = sprites.Get("builtin/ui/panels/cell_selected.png");
    // Both lists raise the same no-connection popup and the same lock tip, so the shared base
    // holds the pointers.
    for (ItemScrollBase* list :
         {static_cast<ItemScrollBase*>(dressList_), static_cast<ItemScrollBase*>(makeupList_)}) {
        list->popupNoConnection = Widget("popupNoConnection");
        list->lockItemToolTips = Widget("lockItemToolTips");
    }
    typeBar_ = listOf("typeList");
    makeupBar_ = listOf("makeupTypeList");
    upgradeOffer_ =
        Widget("popupConfirmUpgradeVipMember")->AddComponent<PopupConfirmUpgradeVipMember>();
    // The two names differ by one letter and belong to separate nodes; ShowConfirmItemVip opens
    // the first.
    Widget("popupComfirmItemVip")->AddComponent<ConfirmItemVip>();
    Widget("popupConfirmItemVip")->AddComponent<ConfirmItemVip>();
    Widget("popupAds")->AddComponent<PopupAdsMakeup>();
    dragItem_ = Widget("dragCursor")->AddComponent<DragItemController>();
    // Start finds these Counting components again on each panel's first child and passes them to
    // ScoreController.
    for (const char* side : {"leftScore", "rightScore"}) {
        eng::Node* panel = Widget(side);
        if (panel && panel->ChildCount() > 0) panel->Child(0)->AddComponent<Counting>();
    }
    // The overlay that tells an advert is loading covers the whole screen.
    loadingAdPanel_ = LoadingAdPanel::Create(Widget("objBackground")->parent()->parent());
    // A new player's trophy count waits for her first win.
    if (eng::Node* trophies = eng::FindNamed(root, "trophyPill"))
        trophies->AddComponent<HideOnFirstPlay>(services_.preferences);
    BindButtons();
}

// Looks the controllers up when a button is pressed and does not capture them, so a handler that
// needs an absent one skips that call. The connections are gathered in subs_, a member, since many
// handlers capture `this`.
void UIController::BindButtons() {
    auto on = [this](const char* name, std::function<void()> fn) {
        subs_ += eng::OnClick(Widget(name), std::move(fn));
    };
    on("exitButton", [] {
        if (GameController::instance) GameController::instance->PrepareBackHome();
    });
    on("btnAddCash", [this] { AddCashOnClick(); });
    on("btnAddGem", [this] { AddGemOnClick(); });
    on("infoButton", [this] { ShowTaskCard(); });
    on("previewButton", [this] { PreviewModel(); });
    // MakeupModeOnClick does no more than offer an interstitial; the zoom is a separate request to
    // GameController.
    on("makeupButton", [this] {
        MakeupModeOnClick();
        if (GameController::instance) GameController::instance->ZoomToFace(false);
    });
    on("makeupBackButton", [this] {
        BackMakeupOnClick();
        if (GameController::instance) GameController::instance->ZoomOutFace(false);
    });
    on("submitButton", [this] { PrepareForSubmit(); });
    for (const char* removeAll : {"btnRemoveAll", "btnRemoveAllMakeup"}) {
        on(removeAll, [] {
            if (ItemController::instance) {
                ItemController::instance->RemoveItem(true, 0, false, false, false);
            }
        });
    }
    on("btnCloseTask", [this] { ClosePanel(Widget("popupTask")); });
    on("btnConfirmSubmit", [] {
        if (GameController::instance) GameController::instance->Submit();
    });
    on("btnCancelSubmit", [this] { CancelSubmit(); });
    on("btnCloseSubmit", [this] { CancelSubmit(); });
    on("btnCloseNotice", [this] { CancelSubmit(); });
    // CancelSubmit closes only the confirmation and the notice, so this popup has to be closed
    // here before the submit button is brought back.
    on("btnCloseNoMakeup", [this] {
        ClosePanel(Widget("notHaveMakeupPopup"));
        CancelSubmit();
    });
    on("btnLeaveMatch", [] {
        if (GameController::instance) GameController::instance->ReturnHome(true);
    });
    on("btnStayMatch", [this] { ClosePanel(Widget("comfirmBackPopup")); });
    on("buyHireButton", [this] {
        if (GameController::instance) GameController::instance->WatchAds("clothes");
        eng::ButtonOf(Widget("buyHireButton"))->interactable = false;
        CloseComfirmAdsBuyPopup();
    });
    on("buyCashButton", [this] { BuyFromPopup(true); });
    on("buyGemButton", [this] { BuyFromPopup(false); });
    on("btnCloseBuy", [this] { CloseComfirmAdsBuyPopup(); });
    on("btnUpgradeItemVip", [this] { ShowPopupPremiumItemVip(); });
    on("btnCloseItemVip", [this] { CloseConfirmItemvip(); });
    on("btnCloseUpgradeVip", [this] { ClosePanel(Widget("popupConfirmUpgradeVipMember")); });
    on("btnCloseNoConnection", [this] { Widget("popupNoConnection")->SetActive(false); });
    on("lockItemToolTips", [this] { Widget("lockItemToolTips")->SetActive(false); });
    on("btnBackHome", [] {
        if (GameController::instance) GameController::instance->ReturnHome(false);
    });
    on("btnShare", [] { CallHook(MatchHooks::Get().shareLook, "ShareController"); });
    on("btnCamera", [] { CallHook(MatchHooks::Get().takePhoto, "ShareController"); });
    // The purchase service's VIP grant and its expiry.
    subs_ += IAPController::OnBuyFullVersion.Connect([this] { UpgradeVipMemberSuccess(); });
    if (IAPController* iap = IAPController::instance) {
        // The banner advert comes back when VIP ends, so the insets have to be worked out again
        // before the category is redrawn.
        subs_ += iap->onFullVersionExpired.Connect([this] {
            Layout();
            // The current category is shown again under the ordinary rules.
            if (ItemController* items = ItemController::instance)
                items->ChangeType(items->typeIndex);
        });
    }
    if (GameManager* game = GameManager::instance) {
        // The amount in the signal is ignored: SyncCounters reads all the counters afresh, so the
        // same handler serves cash, gems and trophies.
        subs_ += game->onSoftCurrencyChanged.Connect([this](int) { SyncCounters(); });
        subs_ += game->onHardCurrencyChanged.Connect([this](int) { SyncCounters(); });
        subs_ += game->onTrophiesChanged.Connect([this](int) { SyncCounters(); });
    }
}

void UIController::Start() {
    // Tabs are built here and not in Awake, and hand their pointers to ItemController, which gets
    // the screen and both lists just below.
    BuildTabs();
    Layout();
    state_gameplay = STATE_GAMEPLAY::DressUp;
    if (ItemController* items = ItemController::instance) {
        items->screen = this;
        items->OSAItem = dressList_;
        items->OSAMakeUp = makeupList_;
    }
    if (ScoreController* score = ScoreController::instance) {
        // `slot` is a pointer to the ScoreController's own field, so the assignment in the loop
        // stores the counter there directly.
        for (auto [side, slot] : {std::pair{"leftScore", &score->playerScoreText},
                                  std::pair{"rightScore", &score->competitorScoreText}}) {
            eng::Node* panel = Widget(side);
            if (panel && panel->ChildCount() > 0) *slot = panel->Child(0)->GetComponent<Counting>();
        }
    }
    SyncCounters();
}

// Makes one tab for each category the task allows, ordered by order_num, while each tab keeps its
// original place in the type list as its typeIndex.
void UIController::BuildTabs() {
    const LoadDataController* data = LoadDataController::instance;
    if (data == nullptr) return;
    std::vector<int> positions;
    for (size_t k = 0; k < data->taskData.types.size(); ++k)
        positions.push_back(static_cast<int>(k));
    // Positions are sorted and not the records, because a position is how the match addresses a
    // category. Order numbers 3, 1, 2 give the positions 1, 2, 0; equal numbers keep their order
    // in the list.
    std::stable_sort(positions.begin(), positions.end(), [&](int a, int b) {
        return data->taskData.types[static_cast<size_t>(a)].order_num <
               data->taskData.types[static_cast<size_t>(b)].order_num;
    });
    const auto& filter = data->task.filter_types;
    eng::SpriteCache& sprites = eng::SpriteCache::Default();
    const Picture selected = sprites.Get("builtin/ui/panels/tab_selected.png");
    const Picture unselected = sprites.Get("builtin/ui/panels/tab_unselected.png");
    for (int position : positions) {
        const Types& types = data->taskData.types[static_cast<size_t>(position)];
        // A category missing from the task's filter gets no tab, so an empty filter leaves both
        // bars empty.
        if (std::find(filter.begin(), filter.end(), types.id) == filter.end()) continue;
        std::unique_ptr<TypeController> tab;
        if (types.category == "dress_up") {
            typeButton.push_back(std::make_unique<TypeController>(services_));
            tab.reset();
            TypeController& t = *typeButton.back();
            t.spriteSelected = selected;
            t.spriteUnselect = unselected;
            // onChanged is not set yet, so a picture that arrives during Init triggers no redraw;
            // it shows when the bar first fills its cells.
            t.Init(types, position);
        } else {
            // Any category text other than "dress_up" lands in the makeup bar.
            typeMakeupButton.push_back(std::make_unique<TypeMakeupController>(services_));
            TypeMakeupController& t = *typeMakeupButton.back();
            t.spriteSelected = selected;
            t.spriteUnselect = unselected;
            t.Init(types, position);
        }
    }
    // The bars are bound after both vectors are complete, because BindTabBar takes its cell count
    // from their size.
    BindTabBar(typeBar_, false);
    BindTabBar(makeupBar_, true);
    if (ItemController* items = ItemController::instance) {
        // Cleared first so that no pointers from an earlier fill remain. The tabs stay owned by
        // the vectors here; ItemController only borrows them.
        items->dressupTypes.clear();
        for (auto& t : typeButton) items->dressupTypes.push_back(t.get());
        items->makeupTypes.clear();
        for (auto& t : typeMakeupButton) items->makeupTypes.push_back(t.get());
    }
}

void UIController::BindTabBar(eng::ScrollList* bar, bool makeup) {
    if (bar == nullptr) return;
    // Finds the tab at the moment of the call and gives null past the end, so a cell filled with a
    // stale index is left untouched.
    auto tabAt = [this, makeup](int index) -> TypeController* {
        if (makeup) {
            return index < static_cast<int>(typeMakeupButton.size())
                       ? typeMakeupButton[static_cast<size_t>(index)].get()
                       : nullptr;
        }
        return index < static_cast<int>(typeButton.size())
                   ? typeButton[static_cast<size_t>(index)].get()
                   : nullptr;
    };
    // The bar's own factory is kept and wrapped, so cells look as the layout designed them and
    // also carry a TabCell. A bare node stands in when there was no factory.
    auto make = bar->cellFactory;
    bar->cellFactory = [make]() -> std::unique_ptr<eng::Node> {
        std::unique_ptr<eng::Node> cell = make ? make() : std::make_unique<eng::Node>("tab");
        cell->AddComponent<TabCell>();
        return cell;
    };
    bar->fillCell = [tabAt](eng::Node* cell, int index) {
        TypeController* tab = tabAt(index);
        if (tab == nullptr) return;
        tab->Draw(cell);
        // A cell without a TabCell would still be drawn but could not be clicked.
        if (auto* holder = cell->GetComponent<TabCell>()) {
            holder->click = eng::OnClick(cell, [tab] { tab->OnClick(false); });
        }
    };
    const int count =
        makeup ? static_cast<int>(typeMakeupButton.size()) : static_cast<int>(typeButton.size());
    for (int i = 0; i < count; ++i) {
        // `i` counts places in the bar and is not the tab's typeIndex: the second tab refreshes
        // cell 1 whatever its category.
        tabAt(i)->onChanged = [bar, i] { bar->RefreshCell(i); };
    }
    // Set last, so that the wrapped factory and the fill callback are in place when the bar needs
    // its cells.
    bar->SetCount(count);
}

void UIController::Layout() {
    // The screen keeps clear of the notch and of the banner advert (none for a VIP member).
    eng::Screen::SetSafeInsets(GameManager::GetNotchHeight(), GameManager::GetBannerAdsHeight());
    // The backdrop keeps clear of the banner advert.
    if (eng::Node* backdrop = Widget("objBackground")) {
        // Only y follows the banner. x is read back and kept, because PreviewModel slides the
        // backdrop sideways.
        const eng::Vec2 at = backdrop->anchoredPosition();
        backdrop->SetAnchoredPosition({at.x, GameManager::GetBannerAdsHeight()});
    }
}

void UIController::SyncCounters() {
    const GameManager* game = GameManager::instance;
    if (game == nullptr) return;
    // softCurrencyChanged() and hardCurrencyChanged() return the current balances, though their
    // names read like events.
    SetText(Widget("txtCash"), std::to_string(game->softCurrencyChanged()));
    SetText(Widget("txtGem"), std::to_string(game->hardCurrencyChanged()));
    // Trophies are the stored win count, the same value TypeController::Init compares with a
    // category's level.
    SetText(Widget("txtTrophy"),
            std::to_string(services_.preferences->GetInt(GameManager::WIN_COUNT, 0)));
}

// ---- per frame -------------------------------------------------------------------------------

void UIController::Update(float) {
    eng::Engine* engine = eng::Engine::Current();
    if (engine == nullptr || !engine->input().GetBackDown()) return;
    // Until the tutorial is done the back key does nothing, so the first match cannot be left or
    // its makeup mode closed this way.
    if (!TutorialDone()) return;
    // A popup of the screen is up: the key is its own.
    for (const char* popup :
         {"popupTask", "confirmSubmitPanel", "noticePopup", "notHaveMakeupPopup",
          "comfirmBackPopup", "waittingPanel", "popupConfirmUpgradeVipMember", "popupNoConnection",
          "popupAds", "popupConfirmItemVip"}) {
        if (eng::Node* p = Widget(popup); p && p->activeSelf()) return;
    }
    GameController* games = GameController::instance;
    if (games == nullptr) return;
    // In makeup the key goes back to dressing, and in dressing it starts the way home. In any
    // other state, such as Submit, it is ignored.
    if (state_gameplay == STATE_GAMEPLAY::Makeup) {
        games->ZoomOutFace(false);
    } else if (state_gameplay == STATE_GAMEPLAY::DressUp) {
        games->PrepareBackHome();
    }
}

void UIController::FixedUpdate(float) {
    if (!isWaiting) return;
    // With 50 fixed steps a second the remainder is 0 on every fiftieth step, so the code below
    // runs once a second. A waitingTime of 3 shows 0:02, 0:01 and 0:00, and the third pass starts
    // the scoring.
    if (++waitingTicks_ % kTicksPerSecond != 0) return;
    waitingTime -= 1.0f;
    char text[16];
    std::snprintf(text, sizeof text, "0:%02d", std::max(0, static_cast<int>(waitingTime)));
    SetText(Widget("txtWaiting"), text);
    if (waitingTime <= 0.0f) {
        // Cleared before ScoreCounting, so that the next step returns at the top and the scoring
        // is started once.
        isWaiting = false;
        if (GameController::instance) GameController::instance->ScoreCounting();
    }
}

// ---- list, preview, makeup bar ---------------------------------------------------------------

void UIController::SlideTo(eng::Node* n, eng::Vec2 anchored, float seconds,
                           std::function<void()> done) {
    // With no node nothing moves and `done` is dropped, so a flag that `done` would clear stays as
    // it was.
    if (n == nullptr) return;
    // A slide replaces the one still running (a popup closed and opened again at once).
    n->KillTweens();
    n->RunTween(eng::tween::AnchorMoveTo(anchored, seconds).OnDone(std::move(done)));
}

void UIController::ShowTapList() {
    // isMotion guards both directions: a show or a hide asked for during a slide is ignored, not
    // queued.
    if (isMotion) return;
    isMotion = true;
    eng::Node* list = Widget("listPanel");
    list->SetActive(true);
    // Only x changes; y is read back so that the panel keeps its height from the layout.
    SlideTo(list, {kListShownX, list->anchoredPosition().y}, 0.4f);
    Widget("makeupButton")->RunTween(eng::tween::ScaleTo(1.0f, 0.4f));
    eng::Node* submit = Widget("submitButton");
    submit->SetActive(true);
    // The submit button's slide is the longest of the three, 0.5 against 0.4 seconds, so its end
    // is what releases isMotion.
    SlideTo(submit, {submit->anchoredPosition().x, kSubmitShownY}, 0.5f,
            [this] { isMotion = false; });
}

// Reverses ShowTapList. With isSubmit set, the top bar is also slid to the notch height once the
// submit button has gone.
void UIController::HideListItem(bool isSubmit) {
    if (isMotion) return;
    isMotion = true;
    eng::Node* list = Widget("listPanel");
    // The callback runs half a second later; the reference can be tested then, while a raw pointer
    // would not tell whether the panel still exists.
    eng::NodeRef listRef = list->Ref();
    // The panel is switched off at the end of the slide; doing it at once would make it vanish
    // without moving.
    SlideTo(list, {kListHiddenX, list->anchoredPosition().y}, 0.5f, [listRef] {
        if (listRef) listRef->SetActive(false);
    });
    Widget("makeupButton")->RunTween(eng::tween::ScaleTo(0.0f, 0.4f));
    eng::Node* submit = Widget("submitButton");
    SlideTo(submit, {submit->anchoredPosition().x, kSubmitHiddenY}, 0.5f, [this, isSubmit] {
        isMotion = false;
        if (isSubmit) {
            eng::Node* top = Widget("topBar");
            SlideTo(top, {top->anchoredPosition().x, GameManager::GetNotchHeight()}, 0.3f);
        }
    });
}

// previewState is 1 while the list is shown, 2 while the model is shown without it, and 0 while a
// slide runs or the preview is blocked. A click at 0 does nothing, so quick taps cannot start both
// slides. The end of each slide sets the state that allows the way back.
void UIController::PreviewModel() {
    eng::Node* backdrop = Widget("objBackground");
    const float y = backdrop->anchoredPosition().y;
    if (previewState == 2) {
        previewState = 0;
        ShowTapList();
        SlideTo(backdrop, {kBackdropWithList, y}, 0.5f, [this] { previewState = 1; });
    } else if (previewState == 1) {
        previewState = 0;
        HideListItem(false);
        SlideTo(backdrop, {0.0f, y}, 0.5f, [this] { previewState = 2; });
    }
}

void UIController::ShowMakeUpTab() {
    // The whole-model preview belongs to dressing.
    Widget("previewButton")->SetActive(false);
    eng::Node* bar = Widget("makeupPanel");
    bar->SetActive(true);
    SlideTo(bar, {bar->anchoredPosition().x, kMakeupBarShownY}, 0.5f);
    Widget("makeupButton")->RunTween(eng::tween::ScaleTo(0.0f, 0.3f));
    // Blocks PreviewModel for as long as makeup mode is open; HideMakeUpTab sets it to 1 again.
    previewState = 0;
}

void UIController::HideMakeUpTab() {
    eng::Node* bar = Widget("makeupPanel");
    eng::NodeRef barRef = bar->Ref();
    SlideTo(bar, {bar->anchoredPosition().x, kMakeupBarHiddenY}, 0.5f, [this, barRef] {
        if (barRef) barRef->SetActive(false);
        // Before the tutorial is done the state stays as it is, normally 0 from ShowMakeUpTab, and
        // the preview button then has no effect.
        if (TutorialDone()) previewState = 1;
    });
    if (makeupList_) makeupList_->ClosePopupAds(false);
    CloseMakeupVipPopup();
    Widget("previewButton")->SetActive(true);
    ShowTapList();
    // Goes through the tab's ordinary click with isAuto set, so returning to dressing does not add
    // a category interstitial.
    AutoOnClickType();
    if (GameController* games = GameController::instance) games->FrameModelForDressUp();
}

void UIController::MakeupModeOnClick() {
    CheckShowInterstitial("Makeup_Selected", InterstitialPlacementName::EnterMakeupMode);
}

void UIController::BackMakeupOnClick() {
    CheckShowInterstitial("Makeup_Complete", InterstitialPlacementName::ExitMakeupMode);
}

void UIController::AutoOnClickType() {
    if (TutorialDone()) {
        // The first tab that opens (a locked first tab would leave no category shown).
        for (auto& tab : typeButton) {
            if (tab->status != STATUS_TYPE::unlock) {
                tab->OnClick(true);
                return;
            }
        }
        return;
    }
    // In the first match the dresses tab is picked by its position, wherever order_num has placed
    // it in the bar.
    for (auto& tab : typeButton) {
        if (tab->typeIndex == TypeIndex::DressSet) tab->OnClick(true);
    }
}

// Uses the tabs' own reaction to another click, so pending VIP requests are forgotten as well,
// while locked tabs stay locked.
void UIController::ResetAllTypeButton() {
    for (auto& tab : typeButton) tab->OtherTypeClick();
    for (auto& tab : typeMakeupButton) tab->OtherTypeClick();
}

// ---- submit ----------------------------------------------------------------------------------

void UIController::SetSubmitLocked(bool locked, const std::string& message) {
    eng::Node* submit = Widget("submitButton");
    if (submit == nullptr) return;
    eng::ButtonOf(submit)->interactable = !locked;
    // The lock mark is the submit button's second child.
    if (submit->ChildCount() > 1) submit->Child(1)->SetActive(locked);
    // An empty message keeps the last text, and unlocking leaves it alone because the lock mark is
    // hidden by then.
    if (locked && !message.empty()) SetText(Widget("lockText"), message);
}

void UIController::PrepareForSubmit() {
    PlaySound("sfx_tap");
    ItemController* items = ItemController::instance;
    if (items == nullptr) return;
    // The checks run in a fixed order and return at the first failure, so the player is told of
    // one obstacle at a time: required items, then makeup, then ownership.
    if (!items->CheckRequireItem()) {
        NotFullDressedNotice();
        return;
    }
    if (!items->CheckHaveMakeup()) {
        ShowPanel(Widget("notHaveMakeupPopup"));
        return;
    }
    // Only what is owned or hired can be submitted.
    if (!items->CheckWornItemsOwned()) {
        // The button stays disabled after this until something calls SetSubmitLocked(false), as
        // UpgradeVipMemberSuccess does for a dress-up item.
        SetSubmitLocked(true, "You need to purchase the item to proceed!");
        return;
    }
    ShowPanel(Widget("confirmSubmitPanel"));
    // The first match cannot call its submit off: no close, no cancel, the confirm alone.
    const bool canCancel = TutorialDone();
    // Set on each opening in both directions, because the same panel serves the first match and
    // the later ones.
    for (const char* name : {"btnCloseSubmit", "btnCancelSubmit"}) {
        if (eng::Node* button = Widget(name)) button->SetActive(canCancel);
    }
    if (eng::Node* confirm = Widget("btnConfirmSubmit")) {
        // With the cancel hidden the confirm button stands alone at x 0; otherwise it goes to 120
        // to leave room.
        confirm->SetAnchoredPosition(
            {canCancel ? kConfirmSubmitX : 0.0f, confirm->anchoredPosition().y});
    }
    eng::Node* submit = Widget("submitButton");
    eng::NodeRef ref = submit->Ref();
    submit->RunTween(eng::tween::ScaleTo(0.0f, 0.2f).OnDone([ref] {
        if (ref) ref->SetActive(false);
    }));
    // The confirmation is opened before this, so it is already in place when an advert closes.
    CheckShowInterstitial("Submit_Item", InterstitialPlacementName::SubmitItem);
}

void UIController::NotFullDressedNotice() {
    ShowPanel(Widget("noticePopup"));
}

void UIController::CancelSubmit() {
    for (const char* panel : {"confirmSubmitPanel", "noticePopup"}) {
        // ClosePanel plays a sound, so a panel that is not open is skipped.
        if (eng::Node* p = Widget(panel); p && p->activeSelf()) ClosePanel(p);
    }
    eng::Node* submit = Widget("submitButton");
    // After the look has been handed in, the submit button must not come back.
    if (state_gameplay == STATE_GAMEPLAY::Submit) return;
    submit->SetActive(true);
    // The shrinking started by PrepareForSubmit may still be running, and its end would switch the
    // button off again.
    submit->KillTweens();
    submit->SetScale(0.0f);
    submit->RunTween(eng::tween::ScaleTo(1.0f, 0.2f));
}

void UIController::SubmitScene() {
    // The lambda captures nothing and gets `self` as an argument. A coroutine copies its
    // parameters into its frame, while captures live in the lambda object, which is a temporary
    // here and would be gone after the first wait.
    node()->StartSequence([](UIController* self) -> eng::Sequence {
        const GameManager* game = GameManager::instance;
        auto picture = [](eng::Node* n, const Picture& p) {
            // An empty picture is skipped, so the image keeps the sprite it already had.
            if (auto* image = n ? n->GetComponent<eng::Image>() : nullptr; image && p)
                image->sprite = p;
        };
        if (game) {
            picture(self->Widget("competitorAvatar"), game->competitorAvatar);
            SetText(self->Widget("competitorName"), game->competitorName);
            picture(self->Widget("playerAvatar"), game->playerAvatar);
            SetText(self->Widget("playerName"), game->playerName);
        }
        co_await eng::Wait(1.0);
        for (const char* card : {"infoCardPlayer", "infoCardCompetitor"}) {
            eng::Node* n = self->Widget(card);
            // Scaled to zero before it is switched on, so the card does not flash at full size
            // before growing.
            n->SetScale(0.0f);
            n->SetActive(true);
            n->RunTween(eng::tween::ScaleTo(1.0f, 0.5f));
        }
        // A generator supplied through the services is preferred, which lets the owner control the
        // draw; the engine's default is the fallback.
        eng::Random& random =
            self->services_.random ? *self->services_.random : eng::Random::Default();
        self->waitingTime = static_cast<float>(random.Range(2, 4));
        char text[16];
        // Written here because FixedUpdate changes the text only after the first full second.
        std::snprintf(text, sizeof text, "0:%02d", static_cast<int>(self->waitingTime));
        SetText(self->Widget("txtWaiting"), text);
        self->ShowPanel(self->Widget("waittingPanel"));
        CallHook(MatchHooks::Get().readGradingValues, "GradingScoreAnim");
        if (GameController::instance) GameController::instance->ShowCompetitor();
        // Starting the ticks at zero gives the first second its full length. isWaiting is set
        // last, since it is what lets FixedUpdate count.
        self->waitingTicks_ = 0;
        self->isWaiting = true;
    }(this));
}

// ---- popups ----------------------------------------------------------------------------------

void UIController::ShowComfirmBuyPopup(int id, const Item& item) {
    OpenSheet("popupComfirm");
    isShowComfirmBuyPopup = true;
    if (GameManager::instance) GameManager::instance->currentItemID = std::to_string(item.id);
    if (ItemController::instance) ItemController::instance->currentID = id;
    // The buy buttons pass no item of their own, so BuyFromPopup later reads the index and this
    // copy.
    buyIndex_ = id;
    buyItem_ = item;
    const RemoteConfigController* remote = RemoteConfigController::instance;
    // A price_unit of "1" means cash, and any other value is treated as gems.
    const bool cash = item.price_unit == "1";
    Widget("buyCash")->SetActive(cash);
    Widget("buyGem")->SetActive(!cash);
    if (cash) {
        SetText(Widget("buyText"), "This item costs " + std::to_string(item.price) + " cash");
        SetText(Widget("buyCashPrice"), std::to_string(item.price));
        SetText(Widget("buyHireText"),
                "Use For " + fmt::format("{}", remote ? remote->hireTime : 12.0f) + " Hours");
        // Hiring has three looks: not offered, where text, button and disabled mark are all
        // hidden; offered with an advert ready, where the button shows; and offered without one,
        // where the disabled mark takes its place.
        const bool rent = remote && remote->enable_rent_item_by_reward != 0;
        const bool ready =
            rent && AdController::instance && AdController::instance->RewardedVideoAvailable();
        Widget("buyHireText")->SetActive(rent);
        Widget("buyHireButton")->SetActive(ready);
        eng::ButtonOf(Widget("buyHireButton"))->interactable = true;
        Widget("buyHireDisabled")->SetActive(rent && !ready);
        // Logged only when the hire button can be used, so a popup without a ready advert is not
        // counted as a prompt.
        if (ready && LogTrackingEvent::instance) {
            LogTrackingEvent::instance->LogAdRewardPrompt(RewardedPlacementName::HireItem);
        }
        // Beside the hire button or alone in the middle, at the layout's height.
        eng::Node* buy = Widget("buyCashButton");
        buy->SetAnchoredPosition({rent ? 90.0f : 0.0f, buy->anchoredPosition().y});
    } else {
        SetText(Widget("buyText"), "This item costs " + std::to_string(item.price) + " gems.");
        SetText(Widget("buyGemPrice"), std::to_string(item.price));
        eng::ButtonOf(Widget("buyGemButton"))->interactable = true;
    }
}

void UIController::BuyFromPopup(bool cash) {
    GameManager* game = GameManager::instance;
    GameController* games = GameController::instance;
    if (game == nullptr || games == nullptr) return;
    // Copied, so that the reports below still name this item if the purchase or the closing popup
    // changes buyItem_.
    const Item item = buyItem_;
    const int balance = cash ? game->softCurrencyChanged() : game->hardCurrencyChanged();
    // A balance equal to the price is enough: 500 buys an item at 500, while 499 opens the store.
    if (balance < item.price) {
        // Too little: the store opens and the popup stays.
        if (cash) {
            ShowFreeCash(0);
        } else {
            ShowShopPanel(kBuyItemGem);
        }
        return;
    }
    games->BuyItem(buyIndex_, item, "clothes", item.price_unit);
    CloseComfirmAdsBuyPopup();
    // ReportPurchase is called for cash only; the attribution push after it covers both
    // currencies.
    if (cash) {
        ReportPurchase(IsEventMatch() ? ev::event_buy_item_cash : ev::normal_buy_item_cash,
                       item.id);
    }
    PushPurchaseAttribution(cash, item.id);
}

void UIController::CloseComfirmAdsBuyPopup() {
    // Category changes call this whether or not the popup is open. Without the test each of them
    // would play the sound and switch the submit and preview buttons on.
    if (!isShowComfirmBuyPopup) return;
    isShowComfirmBuyPopup = false;
    PlaySound("close_popup");
    eng::ButtonOf(Widget("buyHireButton"))->interactable = true;
    CloseSheet("popupComfirm");
}

void UIController::ShowConfirmItemVip(int /*id*/, const Item& /*item*/) {
    // Remembered for UpgradeVipMemberSuccess, which uses it to choose what to refresh after a
    // purchase.
    cur_type = TYPE_UPGRADE::itemDressUp;
    OpenSheet("popupComfirmItemVip");
    isShowConfirmItemVip = true;
}

void UIController::CloseConfirmItemvip() {
    if (!isShowConfirmItemVip) return;
    isShowConfirmItemVip = false;
    PlaySound("close_popup");
    CloseSheet("popupComfirmItemVip");
}

// Submit and preview are hidden while a sheet is up. CloseSheet shows them again, so the two calls
// have to come in pairs.
void UIController::OpenSheet(const char* name) {
    eng::Node* popup = Widget(name);
    popup->SetActive(true);
    SlideTo(popup, {popup->anchoredPosition().x, SheetShownY(popup)}, 0.5f);
    Widget("submitButton")->SetActive(false);
    Widget("previewButton")->SetActive(false);
}

void UIController::CloseSheet(const char* name) {
    eng::Node* popup = Widget(name);
    // Kept for the end of the slide, when the sheet is switched off if it still exists.
    eng::NodeRef ref = popup->Ref();
    SlideTo(popup, {popup->anchoredPosition().x, SheetHiddenY(popup)}, 0.5f, [ref] {
        if (ref) ref->SetActive(false);
    });
    // A sheet closed after the look was handed in must not bring these buttons back.
    if (state_gameplay != STATE_GAMEPLAY::Submit) {
        Widget("submitButton")->SetActive(true);
        Widget("previewButton")->SetActive(true);
    }
}

void UIController::CloseMakeupVipPopup() {
    if (makeupList_) makeupList_->ClosePopupConfirmVipItem(false);
}

void UIController::ShowComfirmUpgradeVipMember(const Picture& picture, TYPE_UPGRADE type) {
    cur_type = type;
    // The offer gets its picture and kind before the panel opens, so it does not appear with those
    // of the last offer.
    if (upgradeOffer_) upgradeOffer_->Init(picture, type);
    ShowPanel(Widget("popupConfirmUpgradeVipMember"));
}

void UIController::ShowPopupPremium(int openAction) {
    CallHook(MatchHooks::Get().showPremium, "SubcriptionController", openAction);
}

void UIController::ShowPopupPremiumItemVip() {
    ShowPopupPremium(kOpenFromItemVip);
}

void UIController::UpgradeVipMemberSuccess() {
    // A VIP member has no banner advert, so the space kept for it is given back at once.
    Layout();
    CallHook(MatchHooks::Get().hidePremium, "SubcriptionController");
    if (IAPController::instance && IAPController::instance->isFirst && TutorialDone()) {
        CallHook(MatchHooks::Get().showVipWelcome, "PopupVipmember");
    }
    // cur_type still holds the place the last offer was opened from, and only that part is
    // refreshed; with `none` nothing is.
    switch (cur_type) {
        case TYPE_UPGRADE::itemDressUp:
            CloseConfirmItemvip();
            // Lifts the lock that PrepareForSubmit may have set over an item that was not owned.
            SetSubmitLocked(false);
            if (ItemController* items = ItemController::instance; items && dressList_) {
                dressList_->RedrawRemembered(items->typeID, false);
            }
            break;
        case TYPE_UPGRADE::itemMakeUp:
            OnUpgradeVipMembeSucessAtItemMakeUp().Emit();
            if (ItemController* items = ItemController::instance; items && makeupList_) {
                makeupList_->RedrawRemembered(items->typeID, false);
            }
            break;
        case TYPE_UPGRADE::categoryDressup:
            // All tabs of the bar hear this, but only the one with isCurTypeWhenUpgradeVimMember
            // set repeats its click.
            OnUpgradeVipMembeSucessAtCategoryDressup().Emit();
            break;
        case TYPE_UPGRADE::categoryMakeup:
            OnUpgradeVipMembeSucessAtCategoryMakeup().Emit();
            break;
        case TYPE_UPGRADE::none:
            break;
    }
}

void UIController::ShowShopPanel(int placement) {
    PlaySound("open_popup");
    CallHook(MatchHooks::Get().showShop, "ShopController", placement);
}

void UIController::ShowFreeCash(int actionSource) {
    CallHook(MatchHooks::Get().showFreeCash, "PopupFreeCash", actionSource);
}

// The gem and cash buttons open the same shop and differ only in the placement they pass.
void UIController::AddGemOnClick() {
    ShowShopPanel(kAddGemGameplay);
}
void UIController::AddCashOnClick() {
    ShowShopPanel(kAddCashGameplay);
}

void UIController::CheckShowInterstitial(const std::string& placementName,
                                         InterstitialPlacementName actionSource) {
    // Any failed test leaves the screen as it was and the player goes on without an advert: a VIP
    // member, a missing or switched-off config, or no advert ready for this placement.
    if (services_.preferences->GetInt(pref::kFullVersion, 0) == 1) return;
    const RemoteConfigController* remote = RemoteConfigController::instance;
    if (remote == nullptr || remote->activeInterstitial != 1) return;
    AdController* ads = AdController::instance;
    if (ads == nullptr || !ads->InterstitialAdAvailable(placementName)) return;
    if (placementName == "Submit_Item" && GameManager::instance) {
        // 2 stands for an event match and 1 for an ordinary one; it is set only for the submit
        // placement, once an advert is known to be available.
        GameManager::instance->currentPlacementImpression = IsEventMatch() ? 2 : 1;
    }
    if (loadingAdPanel_) loadingAdPanel_->ShowPanel(actionSource);
}

// Makes none of CheckShowInterstitial's tests; a caller that needs them has to run them first.
void UIController::ShowLoadingAd(InterstitialPlacementName placement) {
    if (loadingAdPanel_) loadingAdPanel_->ShowPanel(placement);
}

void UIController::ShowPanel(eng::Node* panel) {
    if (panel == nullptr) return;
    PlaySound("open_popup");
    // The eng:: prefix is needed: without it the name would find this method and call it without
    // end.
    eng::ShowPanel(panel);
}

void UIController::ClosePanel(eng::Node* panel) {
    if (panel == nullptr) return;
    PlaySound("close_popup");
    eng::ClosePanel(panel);
}

void UIController::ShowTaskCard() {
    ShowPanel(Widget("popupTask"));
}

// Called from the verdict through the hook the constructor installs.
void UIController::ShowBottomButton() {
    eng::Node* bar = Widget("bottomButtons");
    bar->SetActive(true);
    bar->SetScale(0.0f);
    bar->RunTween(eng::tween::ScaleTo(1.0f, 0.3f));
}

// Swaps two buttons one after the other: `out` slides to x 75 and is switched off, and only then
// does `in` appear and slide to -75, so they do not cross.
void UIController::ItemButtonMove(eng::Node* in, eng::Node* out) {
    if (in == nullptr || out == nullptr) return;
    eng::NodeRef inRef = in->Ref(), outRef = out->Ref();
    SlideTo(out, {75.0f, out->anchoredPosition().y}, 0.5f, [this, inRef, outRef] {
        if (outRef) outRef->SetActive(false);
        // Either button may have gone during the half second, so each reference is tested before
        // use.
        if (eng::Node* shown = inRef.get()) {
            shown->SetActive(true);
            SlideTo(shown, {-75.0f, shown->anchoredPosition().y}, 0.5f);
        }
    });
}

void UIController::ReportPurchase(const char* event, int itemId) const {
    // Without a loader the event is still sent, with an empty topic.
    const std::string topic =
        LoadDataController::instance ? LoadDataController::instance->topic.name : "";
    MatchReport(event, {TrackingParameter(param::item, std::to_string(itemId)),
                        TrackingParameter(param::topic_value, topic)});
}

void UIController::PushPurchaseAttribution(bool cash, int itemId) const {
    const std::string topic =
        LoadDataController::instance ? LoadDataController::instance->topic.name : "";
    AttributionManager* attribution = AttributionManager::instance;
    if (attribution == nullptr) return;
    const std::string item = std::to_string(itemId);
    // The kind of match and the currency together pick one of four events.
    if (IsEventMatch()) {
        cash ? attribution->PushEvent_Event_buy_item_cash(topic, item)
             : attribution->PushEvent_Event_buy_item_gem(topic, item);
    } else {
        cash ? attribution->PushEvent_Normal_buy_item_cash(topic, item)
             : attribution->PushEvent_Normal_buy_item_gem(topic, item);
    }
}

void UIController::PlaySound(const char* clip) const {
    MatchSfx(clip);
}

bool UIController::TutorialDone() const {
    // A missing key counts as not done, so a new player gets the first-match rules: no back key,
    // no way to cancel a submit, and the dresses tab chosen for her.
    return services_.preferences->GetBool(progression_keys::kIsTutDone, false);
}

bool UIController::IsEventMatch() const {
    // With no loader the match counts as an ordinary one.
    return LoadDataController::instance && LoadDataController::instance->isEventMode;
}

}  // namespace glim
