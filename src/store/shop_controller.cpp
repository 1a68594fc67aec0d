/*
 * Runs the shop panel: the currency packs, the free reward for an advert, the balance counters and
 * the way to the VIP offer. Awake copies the package data and builds the content once; each Show
 * then refreshes prices, reconnects the counters and arms the notice for a loaded advert. Close
 * starts the closing animation, and Deactive hides the panel when that ends. The source given to
 * Show decides the placements and names used in tracking until the next opening.
 */
#include "store/shop_controller.h"

#include "competition/currency_reward.h"
#include "competition/parabola_controller.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/particle_effect.h"
#include "engine/screen_layout.h"
#include "engine/scroll_list.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "services/tracking_names.h"
#include "state/game_manager.h"
#include "state/remote_config_controller.h"
#include "store/shop_events.h"
#include "store/shop_item_model.h"
#include "store/store_context.h"
#include "store/store_seam.h"
#include "store/subcription_controller.h"

namespace glim {

ShopController* ShopController::instance = nullptr;

namespace {

const PackageDetail& Packages() {
    // Static because the function returns a reference, which must stay valid after the call.
    static const PackageDetail none;
    auto* remote = RemoteConfigController::instance;
    return remote ? remote->packageDetail : none;
}

}  // namespace

ShopController::~ShopController() {
    // Cleared here as well as in OnDestroy, whichever comes first. The comparison keeps a shop
    // that never held the slot from emptying it for the one that does.
    if (instance == this) instance = nullptr;
}

void ShopController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ShopController::Awake() {
    if (instance == nullptr) instance = this;
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    panel_ = eng::FindNamed(root, "shopPanel");
    panel_->SetActive(false);
    freeBlock_ = eng::FindNamed(root, "objAdsFree");
    btnAdsFree_ = eng::FindNamed(root, "btnAdsFree");
    btnAdsFreeDisable_ = eng::FindNamed(root, "btnAdsFreeDisable");
    btnUpgrade_ = eng::FindNamed(root, "btnUpgrade");
    btnUpgradeText_ = eng::FindNamed(root, "btnUpgradeText");
    softCounter_ = eng::FindNamed(root, "shopSoftCurrencyText");
    hardCounter_ = eng::FindNamed(root, "shopHardCurrencyText");
    // Either list may turn out null; FillPacks and Show check for that.
    softList_ = eng::FindNamed(root, "softList")->GetComponent<eng::ScrollList>();
    hardList_ = eng::FindNamed(root, "hardList")->GetComponent<eng::ScrollList>();

    subs_ += eng::OnClick(btnAdsFree_, [this] { WatchAdGetFree(); });
    subs_ += eng::OnClick(btnUpgrade_, [this] { OpenPremiumPanel(); });
    subs_ += eng::OnClick(eng::FindNamed(root, "btnCloseShop"), [this] {
        // A listener takes over the closing entirely: the shop closes itself only when nobody is
        // connected.
        if (onCloseClicked.ListenerCount() > 0)
            onCloseClicked.Emit();
        else
            Close();
    });
    if (auto* animator = panel_->GetComponent<eng::Animator>()) {
        // The second half of Close: the "Close" trigger starts the animation, and the end of the
        // clip named "close" hides the panel.
        subs_ += animator->onClipEnd.Connect([this](const std::string& clip) {
            if (clip == "close") Deactive();
        });
    }
    for (const char* coin : {"coinSoft", "coinHard"})
        eng::FindNamed(root, coin)->AddComponent<ParabolaController>();
    // A copy held by the shop, taken before the lists are filled. The cell callbacks refer to its
    // vectors, so a later change of the remote config does not alter entries under them.
    packages_ = Packages();
    FillPacks(softList_, packages_.soft_data, "SOFT");
    FillPacks(hardList_, packages_.hard_data, "HARD");
    BuildFreeBlock();
    SyncCounters();
}

// The callback keeps a reference to entries, so pass a vector that belongs to the shop, never a
// temporary.
void ShopController::FillPacks(eng::ScrollList* list, const std::vector<ShopData>& entries,
                               const char* kind) {
    if (!list) return;
    // The list is part of the shop's tree, so it never outlives `entries`.
    list->fillCell = [this, &entries, kind](eng::Node* cell, int index) {
        // A cell can be filled more than once; the model is added the first time and reused
        // afterwards.
        auto* model = cell->GetComponent<ShopItemModel>();
        if (!model) model = cell->AddComponent<ShopItemModel>(services_);
        if (index >= 0 && index < static_cast<int>(entries.size()))
            model->Init(entries[index], kind);
    };
    // Set after fillCell, so the filler is in place by the time the list has cells to fill.
    list->SetCount(static_cast<int>(entries.size()));
}

void ShopController::BuildFreeBlock() {
    const auto& free = packages_.free_data;
    // Child 3 holds one currency (gem slot 0, cash slot 1, the amount as each slot's child 1);
    // child 4 both (cash amount at child 1, gem amount at child 3).
    eng::Node* one = freeBlock_->Child(3);
    eng::Node* two = freeBlock_->Child(4);
    if (!one || !two) return;
    // Only one or two rewards fit the layout. With none, or with three or more, the whole block is
    // hidden.
    const bool show = free.size() == 1 || free.size() == 2;
    freeBlock_->SetActive(show);
    one->SetActive(free.size() == 1);
    two->SetActive(free.size() == 2);
    if (free.size() == 2) {
        // The name picks the label, so the order of the two entries in the config does not matter.
        for (const auto& entry : free) {
            const std::string amount = "+" + std::to_string(entry.value);
            if (entry.name == "GEM") eng::SetLabel(two->Child(3), amount);
            if (entry.name == "CASH") eng::SetLabel(two->Child(1), amount);
        }
    } else if (free.size() == 1) {
        // A lone GEM entry of 5 shows the gem slot with "+5" and hides the cash slot. Any other
        // name uses the cash slot.
        const bool gem = free[0].name == "GEM";
        eng::Node* gemSlot = one->Child(0);
        eng::Node* cashSlot = one->Child(1);
        if (gemSlot) gemSlot->SetActive(gem);
        if (cashSlot) cashSlot->SetActive(!gem);
        if (eng::Node* slot = gem ? gemSlot : cashSlot)
            eng::SetLabel(slot->Child(1), "+" + std::to_string(free[0].value));
    }
}

// The balance is credited before the coin lands. With 1050 held and 50 of it in flight the counter
// reads 1000, then 1050 once nothing is flying.
void ShopController::SyncCounters() {
    auto* game = GameManager::instance;
    if (!game) return;
    // A free reward still flying counts in when its coin lands.
    eng::SetLabel(softCounter_,
                  std::to_string(game->softCurrency - ParabolaController::AmountInFlight("SOFT")));
    eng::SetLabel(hardCounter_,
                  std::to_string(game->hardCurrency - ParabolaController::AmountInFlight("HARD")));
}

bool ShopController::IsOpen() const {
    // False before Awake has found the panel. It stays true while the closing animation plays,
    // because the panel is only switched off at its end.
    return panel_ && panel_->activeSelf();
}

void ShopController::Show(PlacementOpenShop source) {
    // Comes first: the advert placement, the action name and the tracking context further down all
    // depend on the source.
    SetActionSource(source);
    store::seam::PlaySFX("open_popup");
    panel_->SetActive(true);
    if (auto* animator = panel_->GetComponent<eng::Animator>()) animator->Play("idle");
    // Prices are read at each opening: the store may have answered since the last one.
    if (softList_) softList_->Refresh();
    if (hardList_) hardList_->Refresh();
    // The player state may come after the shop was built (the home screen makes it first
    // thing when it starts): the counters listen from the opening on.
    counters_.Clear();
    if (auto* game = GameManager::instance) {
        // The new balance passed by the signal is ignored, since the label also has to leave out
        // what is still flying.
        counters_ += game->onSoftCurrencyChanged.Connect([this](int) { SyncCounters(); });
        counters_ += game->onHardCurrencyChanged.Connect([this](int) { SyncCounters(); });
    }
    // A landing needs its own listener, because the balance changed earlier, when the reward was
    // credited.
    counters_ += ParabolaController::landed.Connect([this](const std::string&) { SyncCounters(); });
    SyncCounters();
    SetButtonWatchAd();
    ArmRewardLoaded();
    std::vector<TrackingParameter> params{{param::action, GetShopActionName()}};
    AddShopContext(services_, actionSource, params);
    store::seam::LogEvent(ev::shop_open, params);
    // With no preferences the player counts as not upgraded.
    const bool vip = services_.preferences && services_.preferences->GetBool(pref::kFullVersion);
    eng::SetLabel(btnUpgradeText_, vip ? "Upgraded" : "Upgrade");
    if (auto* button = btnUpgrade_->GetComponent<eng::Button>()) button->interactable = !vip;
}

void ShopController::ArmRewardLoaded() {
    // The notice is one-shot: armed again while the shop stays open.
    rewardLoaded_ = store::seam::OnRewardLoaded([this] {
        // A notice that finds the shop closed returns without arming again, which ends the chain;
        // the next Show starts a new one.
        if (!IsOpen()) return;
        SetButtonWatchAd();
        ArmRewardLoaded();
    });
}

void ShopController::Close() {
    if (!IsOpen()) return;
    store::seam::PlaySFX("close_popup");
    // With an animator the panel is hidden later, by the clip-end handler from Awake. Without one
    // no such event would come, so it is hidden at once.
    if (auto* animator = panel_->GetComponent<eng::Animator>())
        animator->SetTrigger("Close");
    else
        Deactive();
}

void ShopController::Deactive() {
    // A closed shop has no advert button to update, so the notice is dropped.
    rewardLoaded_.Disconnect();
    panel_->SetActive(false);
}

std::string ShopController::GetShopActionName() const {
    return ShopActionName(actionSource, store::InEventMode());
}

// The prompt event and the advert request both take their placement from here, so they agree in
// tracking.
RewardedPlacementName ShopController::GetFreeCashPlacement() const {
    return FreeCashPlacement(actionSource);
}

void ShopController::SetButtonWatchAd() {
    const bool available = store::seam::RewardedVideoAvailable();
    // Each call that finds an advert ready logs one prompt, so extra calls to this method would
    // raise that count.
    if (available) store::seam::LogAdRewardPrompt(GetFreeCashPlacement());
    btnAdsFree_->SetActive(available);
    btnAdsFreeDisable_->SetActive(!available);
}

void ShopController::WatchAdGetFree() {
    // One request at a time: further taps are ignored until the reward or the end of the advert
    // clears the flag.
    if (isGetFreeCurrency) return;
    store::seam::PlaySFX("sfx_tap");
    // Set before the request, so a callback that runs during the call can clear it and have that
    // last.
    isGetFreeCurrency = true;
    // The shop can be destroyed while the advert plays. The callbacks capture this but use it only
    // while the token still exists.
    std::weak_ptr<char> alive = alive_;
    store::seam::ShowRewardedAd(
        RewardedState::Shop_Free_Cash, GetFreeCashPlacement(),
        [this, alive] {
            if (!alive.expired()) GetFreeCurrency();
        },
        // However the advert ends, the next one may be asked for.
        [this, alive](RewardedAdResult) {
            if (alive.expired()) return;
            isGetFreeCurrency = false;
            if (IsOpen()) SetButtonWatchAd();
        });
}

void ShopController::GetFreeCurrency() {
    store::seam::PlaySFX("claim_gem");
    isGetFreeCurrency = false;
    const std::string source = FreeCurrencySourceName(actionSource, store::InEventMode());
    eng::Node* from = freeBlock_->Child(3);
    for (const auto& entry : packages_.free_data) {
        // An unknown name would otherwise be paid as gems by the choice below.
        if (entry.name != "GEM" && entry.name != "CASH") continue;
        const char* type = entry.name == "CASH" ? "SOFT" : "HARD";
        // CASH maps to "SOFT" and GEM to "HARD". The coin carries the amount returned here, not
        // the configured one, so the flight matches what was paid.
        const int paid = CreditCurrency(type, entry.value, source);
        // The coin flies from the free block into the shop's own counter.
        const bool soft = entry.name == "CASH";
        auto* coin = eng::FindNamed(node(), soft ? "coinSoft" : "coinHard")
                         ->GetComponent<ParabolaController>();
        auto* landing = eng::FindNamed(node(), soft ? "landingSoft" : "landingHard")
                            ->GetComponent<eng::ParticleEffect>();
        // The reward is already credited at this point; a missing coin or a zero payment only
        // skips the flight.
        if (coin && paid > 0) {
            coin->SetStartPointEndPoint(from, landing);
            coin->FollowParabola(source, type, paid);
        }
    }
    // The credit may already have put the full balance on the counters. Syncing again after the
    // coins have started holds their amounts back until they land.
    SyncCounters();
    SetButtonWatchAd();
}

void ShopController::OpenPremiumPanel() {
    // Checked again here because the button's state was set when the shop opened, and the player
    // may have upgraded since.
    if (services_.preferences && services_.preferences->GetBool(pref::kFullVersion)) return;
    auto* offer = SubcriptionController::instance;
    if (!offer) {
        plat::Log().info("Shop: no VIP offer on this screen");
        return;
    }
    offer->Show(VipOpenAction(actionSource, store::InMatchScene(services_)));
}

}  // namespace glim
