/*
 * Runs the roadmap panel from opening to closing and shows claimed currency arriving. Show resets
 * what the last session left, fits the list to the VIP status and fills the counters. ClosePanel
 * raises OnCloseRoadmap and starts the close animation, whose end triggers the interstitial check
 * and hides the node; without an animation controller that happens at once. Claims call
 * ShowCurrency and then FlyCurrency, sharing one timer and the isClaiming flag. Awake must run
 * before Show, because it finds the nodes and measures the list.
 */
#include "progression/road_map_panel.h"

#include <utility>

#include "competition/parabola_controller.h"
#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/particle_effect.h"
#include "engine/rect_transform.h"
#include "engine/screen_layout.h"
#include "engine/tween.h"
#include "menus/button_back.h"
#include "menus/ui_menu_controller.h"
#include "platform/preferences.h"
#include "progression/daily_calls.h"
#include "progression/progression_keys.h"
#include "progression/road_map_calls.h"
#include "services/sound_controller.h"
#include "services/tracking_names.h"
#include "state/game_manager.h"
#include "state/keys.h"

namespace glim {

RoadMapPanel* RoadMapPanel::instance = nullptr;
eng::Signal<> RoadMapPanel::OnCloseRoadmap;

namespace {

constexpr float kSlideSeconds = 0.2f;
// Where the close button and the counters stand at rest and while a claim's currency shows.
constexpr float kCloseAtRest = -40.0f;
constexpr float kCloseAside = 40.0f;
constexpr float kCurrencyIn = -65.0f;
constexpr float kCurrencyAtRest = 100.0f;
// A VIP player has neither the offer button nor the banner under it: the list reaches down over
// both, to a small margin above the bottom.
constexpr float kVipListExtension = 250.0f;

// Changes x only; the node's current height on the screen is kept.
void SlideX(eng::Node* n, float x) {
    if (n == nullptr) return;
    n->RunTween(eng::tween::AnchorMoveTo({x, n->anchoredPosition().y}, kSlideSeconds));
}

// Bottom edge relative to the anchor. With y 100, sizeDelta.y 400 and pivot 0.5 it gives 100 - 200
// = -100.
float BottomEdge(const eng::Node* n) {
    const eng::RectTransform* r = n->rect();
    return r->anchoredPosition.y - r->sizeDelta.y * r->pivot.y;
}

// Moves the bottom edge of a stretched rect, keeping its top edge.
void SetBottomEdge(eng::Node* n, float bottom) {
    // The top must be read before the size changes. Continuing the example, the top is 100 + 200 =
    // 300; a new bottom of -350 gives size 650 and y = -350 + 325 = -25, which leaves the top at
    // 300.
    eng::RectTransform* r = n->rect();
    const float top = r->anchoredPosition.y + r->sizeDelta.y * (1.0f - r->pivot.y);
    r->sizeDelta.y = top - bottom;
    r->anchoredPosition.y = bottom + r->sizeDelta.y * r->pivot.y;
}

}  // namespace

// The back handler captures this object, so it is removed here; the engine may already be gone at
// shutdown.
RoadMapPanel::~RoadMapPanel() {
    if (instance == this) instance = nullptr;
    if (auto* engine = eng::Engine::Current(); engine && backHandler_) {
        engine->input().RemoveBackHandler(backHandler_);
    }
}

void RoadMapPanel::Awake() {
    // The first panel to wake keeps the role, and only that one clears it in the destructor.
    if (instance == nullptr) instance = this;
    eng::Node* root = node();
    btnPremium = eng::FindNamed(root, "btnPremium");
    btnClose = eng::FindNamed(root, "btnClose");
    ObjCurrency = eng::FindNamed(root, "ObjCurrency");
    rectTransformList = eng::FindNamed(root, "rectTransformList");
    animator = root->GetComponent<eng::Animator>();
    // Measured once, before ApplyVipLayout moves the edge. Later layouts start from this value, so
    // repeated openings do not add the VIP extension again and again.
    if (rectTransformList->rect()) listBottom_ = BottomEdge(rectTransformList);
    subs_ += eng::OnClick(btnClose, [this] { ClosePanel(); });
    subs_ += eng::OnClick(btnPremium, [this] { OnlickButtonPremium(); });
    if (animator != nullptr) {
        subs_ += animator->onClipEnd.Connect([this](const std::string& clip) {
            // closing_ is checked because Show may reopen the panel while "Close" is still
            // playing; that clip's end must not hide it.
            if (clip != "Close" || !closing_) return;
            CheckShowInterstitial();
            Disable();
        });
    }
    // The back key closes the roadmap while no popup that handles it is up.
    if (auto* engine = eng::Engine::Current()) {
        // The handler only notes the request, and the next Update does the closing, outside the
        // input callback.
        backHandler_ = engine->input().AddBackHandler(root, [this] {
            if (IsOpen() && !closing_ && !ButtonBack::AnyActive()) backPending_ = true;
        });
    }
}

void RoadMapPanel::OnEnable() {
    // A back press left over from before the panel was hidden must not close it on reopening.
    backPending_ = false;
}

void RoadMapPanel::Update(float) {
    if (!backPending_) return;
    backPending_ = false;
    ClosePanel();
}

bool RoadMapPanel::IsOpen() const {
    return node()->activeSelf();
}

// Also works on a panel that is still closing: clearing closing_ first cancels the pending hide.
// Timer, tweens and flags are reset before the counters are filled.
void RoadMapPanel::Show() {
    closing_ = false;
    node()->SetActive(true);
    if (animator != nullptr) animator->SetTrigger("Open");
    daily_calls::PlaySound(SoundController::open_popup);
    isReOpen = false;
    isShowHandTut = false;
    // A claim's counters left showing when the panel last closed go back to rest.
    if (currencyTimer_ != 0) node()->CancelTimer(std::exchange(currencyTimer_, 0));
    isClaiming = false;
    for (auto [n, x] :
         {std::pair{btnClose, kCloseAtRest}, std::pair{ObjCurrency, kCurrencyAtRest}}) {
        // A slide still running would otherwise pull the node away from the rest position set
        // next.
        n->KillTweens();
        n->SetAnchoredPosition({x, n->anchoredPosition().y});
    }
    // Checked at each opening, so a VIP purchase made since the last one takes effect here.
    ApplyVipLayout();
    if (GameManager* gm = GameManager::instance) {
        eng::SetLabel(eng::FindNamed(node(), "softCurrencyTextRoadmap"),
                      std::to_string(gm->softCurrencyChanged()));
        eng::SetLabel(eng::FindNamed(node(), "hardCurrencyTextRoadmap"),
                      std::to_string(gm->hardCurrencyChanged()));
    }
    daily_calls::LogEvent(ev::roadmap_open);
}

// Missing preferences count as not VIP, which keeps the offer button. For a VIP with a measured
// bottom of -100, the list's bottom goes to -100 - 250 = -350.
void RoadMapPanel::ApplyVipLayout() {
    const bool vip =
        services_.preferences != nullptr && services_.preferences->GetBool(pref::kFullVersion);
    btnPremium->SetActive(!vip);
    if (rectTransformList->rect()) {
        SetBottomEdge(rectTransformList, vip ? listBottom_ - kVipListExtension : listBottom_);
    }
}

void RoadMapPanel::ClosePanel() {
    // Keeps a second tap or back press from raising OnCloseRoadmap and playing the sound twice.
    if (closing_ || !IsOpen()) return;
    closing_ = true;
    daily_calls::PlaySound(SoundController::close_popup);
    OnCloseRoadmap.Emit();
    if (auto* ui = UIMenuController::instance) ui->stateMenu = UIMenuController::STATE_MENU::Menu;
    // With a controller the rest waits for the "Close" clip to end; without one that event would
    // not come, so both steps run here.
    if (animator != nullptr && animator->controller != nullptr) {
        animator->SetTrigger("Close");
    } else {
        CheckShowInterstitial();
        Disable();
    }
}

void RoadMapPanel::CheckShowInterstitial() {
    daily_calls::CheckShowInterstitial("Roadmap_Back", InterstitialPlacementName::RoadmapBack);
}

void RoadMapPanel::Disable() {
    closing_ = false;
    node()->SetActive(false);
}

void RoadMapPanel::OnlickButtonPremium() {
    if (isClaiming) return;
    // Set before ClosePanel, so OnCloseRoadmap listeners can already see that the panel wants to
    // come back. Show clears it.
    isReOpen = true;
    road_map_calls::ShowPopupPremium(kClickRoadmap);
    ClosePanel();
}

// Purely visual, and it does nothing if the coin, the landing or the start is missing. A type
// other than kSoft is treated as gems.
void RoadMapPanel::FlyCurrency(eng::Node* from, const std::string& type, int amount) {
    const bool cash = type == progression_keys::kSoft;
    eng::Node* coin = eng::FindNamed(node(), cash ? "coinCash" : "coinGem");
    eng::Node* landing = eng::FindNamed(node(), cash ? "roadmapCashLanding" : "roadmapGemLanding");
    if (coin == nullptr || landing == nullptr || from == nullptr) return;
    auto* flight = coin->GetComponent<ParabolaController>();
    // Each coin node keeps its ParabolaController, so later flights of that currency reuse it.
    if (flight == nullptr) flight = coin->AddComponent<ParabolaController>();
    flight->SetStartPointEndPoint(from, landing->GetComponent<eng::ParticleEffect>());
    flight->FollowParabola(placement::roadmap_reward, type, amount);
}

// A claim made while the counters are in restarts the wait: claims at 0 s and 1.5 s send them back
// at 3.5 s. Until then isClaiming blocks the VIP offer button.
void RoadMapPanel::ShowCurrency() {
    SlideX(btnClose, kCloseAside);
    SlideX(ObjCurrency, kCurrencyIn);
    isClaiming = true;
    if (currencyTimer_ != 0) node()->CancelTimer(currencyTimer_);
    currencyTimer_ = node()->After(kCurrencySeconds, [this] {
        currencyTimer_ = 0;
        SlideX(btnClose, kCloseAtRest);
        SlideX(ObjCurrency, kCurrencyAtRest);
        isClaiming = false;
    });
}

}  // namespace glim
