/*
 * Presents the sale-off campaign with a countdown and two ways to its discount: buying it or
 * watching adverts. Awake builds the panel and requests the campaign pictures; each Show calls
 * Init, which reads the status from SaleoffController and either shows the ended notice or starts
 * a one-second timer. The controller keeps the count of watched videos, and its onDiscountUnlocked
 * signal closes the popup. Close drops both the advert listener and the timer.
 */
#include "store/popup_saleoff.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_animation.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "platform/log.h"
#include "state/load_data_controller.h"
#include "store/iap_controller.h"
#include "store/saleoff_controller.h"
#include "store/store_seam.h"

namespace glim {

PopupSaleoff* PopupSaleoff::instance = nullptr;

PopupSaleoff::~PopupSaleoff() {
    if (instance == this) instance = nullptr;
}

void PopupSaleoff::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PopupSaleoff::Awake() {
    if (instance == nullptr) instance = this;
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    popup_ = eng::FindNamed(root, "popupSaleoff");
    popup_->SetActive(false);
    area_ = eng::FindNamed(root, "button");
    btnWatch_ = eng::FindNamed(root, "btnWatch");
    btnWatchDisable_ = eng::FindNamed(root, "btnWatchDisable");
    message_ = eng::FindNamed(root, "textMessage");
    subs_ += eng::OnClick(eng::FindNamed(root, "btnBuyDiscount"), [this] { BuyIAP(); });
    subs_ += eng::OnClick(btnWatch_, [this] { WatchVideo(); });
    subs_ += eng::OnClick(eng::FindNamed(root, "btnClose"), [this] { Close(); });
    if (auto* saleoff = SaleoffController::instance)
        subs_ += saleoff->onDiscountUnlocked.Connect([this] { Close(); });

    const auto campaign = SaleoffController::Campaign();
    if (!campaign) return;
    // A ratio of 0.5 gives 50%. Rounding matters because 0.29 * 100.0 comes out slightly below 29
    // and would be cut to 28.
    eng::SetLabel(eng::FindNamed(root, "textRatio"),
                  std::to_string(std::lround(campaign->discount_ratio * 100.0)) + "%");
    eng::SetLabel(eng::FindNamed(root, "textTime"), std::to_string(campaign->minutes_off));
    LoadPicture(campaign->url_frame, "saleoffFrame", false);
    LoadPicture(campaign->url_title, "saleoffTitle", true);
    LoadPicture(campaign->url_rope, "saleoffRopeLeft", false);
    LoadPicture(campaign->url_rope, "saleoffRopeRight", false);
}

void PopupSaleoff::LoadPicture(const std::string& url, const char* nodeName, bool nativeSize) {
    auto* loader = LoadDataController::instance;
    if (!loader || url.empty()) return;
    eng::Node* target = eng::FindNamed(node(), nodeName);
    std::weak_ptr<char> alive = alive_;
    // The picture may arrive after the popup is destroyed, so the callback tests alive before it
    // uses the raw target pointer.
    loader->LoadSprite(
        url, 1,
        [alive, target, nativeSize, url](Picture picture) {
            if (alive.expired()) return;
            if (!picture) {
                plat::Log().debug("Not Exits {}", url);
                return;
            }
            if (auto* image = target->GetComponent<eng::Image>()) {
                image->sprite = picture;
                if (nativeSize) image->SetNativeSize();
            }
        },
        100.0f);
}

void PopupSaleoff::Show() {
    eng::ShowPanel(popup_);
    Init();
}

void PopupSaleoff::Close() {
    rewardLoaded_.Disconnect();
    if (timer_) node()->CancelTimer(timer_);
    timer_ = 0;
    if (popup_->activeSelf()) eng::ClosePanel(popup_);
}

void PopupSaleoff::Init() {
    auto* saleoff = SaleoffController::instance;
    // A missing controller counts as 4, which is neither 1 nor 2 and so leads to ShowEnded.
    const int status = saleoff ? saleoff->GetDataSaleoff().status : 4;
    if (status != 1 && status != 2) {
        ShowEnded();
        return;
    }
    // Status 1 shows the countdown without the button area; the area and its watch counter belong
    // to status 2.
    area_->SetActive(status == 2);
    if (status == 2) SetWatchButtons();
    ShowTimeLeft();
    // Zero means no timer, so calling Init again while one runs does not start a second.
    if (!timer_) timer_ = node()->Every(1.0, [this] { ShowTimeLeft(); });
}

void PopupSaleoff::ShowEnded() {
    eng::SetLabel(message_, kEnded);
    area_->SetActive(false);
    // This may run inside the timer's own tick, when the time has just run out, and it stops
    // further ticks.
    if (timer_) node()->CancelTimer(timer_);
    timer_ = 0;
}

// Answers -1 for a missing campaign or controller, which ShowTimeLeft treats like time that has
// run out.
int PopupSaleoff::GetEndInTime() const {
    const auto campaign = SaleoffController::Campaign();
    auto* saleoff = SaleoffController::instance;
    return campaign && saleoff ? saleoff->GetRemainTime(campaign->end_date) : -1;
}

void PopupSaleoff::ShowTimeLeft() {
    const int left = GetEndInTime();
    if (left < 0) {
        ShowEnded();
        return;
    }
    auto two = [](int v) { return fmt::format("{:02}", v); };
    // For example, 93784 seconds show as 01 days, 02 hours, 03 minutes and 04 seconds. Hours and
    // minutes wrap, but days do not; two digits is a minimum width, so 100 days prints in full.
    eng::SetLabel(eng::FindNamed(node(), "textDays"), two(left / 86400));
    eng::SetLabel(eng::FindNamed(node(), "textHours"), two(left / 3600 % 24));
    eng::SetLabel(eng::FindNamed(node(), "textMinutes"), two(left / 60 % 60));
    eng::SetLabel(eng::FindNamed(node(), "textSeconds"), two(left % 60));
}

void PopupSaleoff::SetWatchButtons() {
    const auto campaign = SaleoffController::Campaign();
    auto* saleoff = SaleoffController::instance;
    const int needed = campaign ? campaign->video_number : 0;
    const int watched = saleoff ? saleoff->VideosWatched() : 0;
    const std::string title = "Watch " + std::to_string(needed) + " videos to join";
    const std::string count = std::to_string(watched) + "/" + std::to_string(needed);
    // The enabled and greyed buttons have labels of their own, so both are written whichever one
    // is visible.
    for (const char* name : {"textTitleWatchVideo", "textTitleWatchVideoDisable"})
        eng::SetLabel(eng::FindNamed(node(), name), title);
    for (const char* name : {"textVideoWatched", "textVideoWatchedDisable"})
        eng::SetLabel(eng::FindNamed(node(), name), count);
    const bool available = !watching_ && store::seam::RewardedVideoAvailable();
    if (available) store::seam::LogAdRewardPrompt(RewardedPlacementName::SaleOff);
    btnWatch_->SetActive(available);
    btnWatchDisable_->SetActive(!available);
    if (!available) {
        rewardLoaded_ = store::seam::OnRewardLoaded([this] {
            if (popup_->activeSelf() && area_->activeSelf()) SetWatchButtons();
        });
    }
}

void PopupSaleoff::BuyIAP() {
    store::seam::PlaySFX("sfx_tap");
    // The last argument marks this as no shop currency pack, so the shop's "shop_buy" is not
    // logged for it.
    if (auto* iap = IAPController::instance)
        iap->BuyPackage(IAPController::SALE_OFF_DISCOUNT, "0.99", false);
}

void PopupSaleoff::WatchVideo() {
    if (watching_) return;
    watching_ = true;
    store::seam::PlaySFX("sfx_tap");
    std::weak_ptr<char> alive = alive_;
    store::seam::ShowRewardedAd(
        RewardedState::Get_Pack_Saleoff, RewardedPlacementName::SaleOff,
        [this, alive] {
            if (!alive.expired()) WatchAdsDone();
        },
        [this, alive](RewardedAdResult) {
            if (alive.expired()) return;
            // Any result clears the flag, a rewarded one too, so the player can go on to the next
            // video when the campaign asks for several.
            watching_ = false;
            if (popup_->activeSelf() && area_->activeSelf()) SetWatchButtons();
        });
}

// If watching_ is still set at this point, the refresh moves the count on but keeps the watch
// button greyed; the result callback then clears the flag and refreshes again.
void PopupSaleoff::WatchAdsDone() {
    if (auto* saleoff = SaleoffController::instance) saleoff->WatchAdsDone();
    // Unlocking closes the popup; otherwise the counter moves on.
    if (popup_->activeSelf() && area_->activeSelf()) SetWatchButtons();
}

void PopupSaleoff::BuySuccess() {
    if (auto* saleoff = SaleoffController::instance) saleoff->BuySuccess();
}

}  // namespace glim
