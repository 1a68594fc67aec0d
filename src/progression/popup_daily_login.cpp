#include "progression/popup_daily_login.h"

#include "engine/panel_animation.h"
#include "engine/screen_layout.h"
#include "menus/button_back.h"
#include "menus/home_hooks.h"
#include "platform/log.h"
#include "progression/daily_calls.h"
#include "progression/daily_login_controller.h"
#include "progression/day_element.h"
#include "progression/popup_claim_reward.h"
#include "services/sound_controller.h"

namespace glim {

const PopupDailyLogin* PopupDailyLogin::openHookOwner_ = nullptr;

void PopupDailyLogin::Awake() {
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    button_ = eng::FindNamed(root, "btnDailyReward");
    // The button stands with the home screen's own, across from the lookbook: under the home
    // popups and clear of the banner like them.
    if (eng::Node* home = eng::FindNamed(root->Root(), "homeUI")) button_->SetParent(home);
    popup_ = eng::FindNamed(root, "popupDailyLogin");
    content_ = eng::FindNamed(root, "loginContent");
    popup_->SetActive(false);
    button_->SetActive(false);
    // The newest calendar answers for the home screen (a reloaded screen's replaces the old).
    HomeHooks::Get().dailyLoginOpen = [this] { return IsOpen(); };
    openHookOwner_ = this;
    for (int day = 1; day <= 7; ++day) {
        eng::Node* view = eng::FindNamed(root, "day" + std::to_string(day));
        const int index = day - 1;
        dayElements.push_back(view->AddComponent<DayElement>(
            day == 7, [this, index](const RewardDailyLogin&) { OpenClaim(index); }));
    }
    // The claim popup sits above the calendar.
    eng::Node* claimHost =
        eng::FindNamed(root, "dailyLoginLayer")->CreateUIChild("claimRewardHost");
    claimHost->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    claimHost->SetSizeDelta({0.0f, 0.0f});
    claim_ = claimHost->AddComponent<PopupClaimReward>([this] { Init(); });
    clicks_ += eng::OnClick(button_, [this] { Show(); });
    eng::Node* close = eng::FindNamed(root, "closePopupBtn");
    clicks_ += eng::OnClick(close, [this] { ClosePopup(); });
    popup_->AddComponent<ButtonBack>(services_, close);
    // Each visit checks once, as soon as the campaign and server time are known.
    if (!CheckVisit()) {
        poll_ = root->Every(kReadyPollSeconds, [this] {
            if (CheckVisit()) node()->CancelTimer(poll_);
        });
    }
}

void PopupDailyLogin::OnDestroy() {
    if (openHookOwner_ == this) {
        HomeHooks::Get().dailyLoginOpen = nullptr;
        openHookOwner_ = nullptr;
    }
    if (poll_ != 0 && node() != nullptr) node()->CancelTimer(poll_);
}

bool PopupDailyLogin::CheckVisit() {
    auto* login = DailyLoginController::instance;
    if (login == nullptr || !login->Ready()) return false;
    const auto check = login->CheckReward(static_cast<int>(dayElements.size()));
    button_->SetActive(check.showButton);
    // The missions panel that opened by itself goes first: the calendar waits for its close
    // rather than opening over it.
    const HomeHooks& home = HomeHooks::Get();
    if (check.open && home.dailyMissionsOpen && home.dailyMissionsOpen()) return false;
    if (check.open) Show();
    return true;
}

bool PopupDailyLogin::IsOpen() const {
    return popup_ != nullptr && popup_->activeSelf();
}

void PopupDailyLogin::Show() {
    daily_calls::PlaySound(SoundController::open_popup);
    eng::ShowPanel(popup_, content_);
    Init();
}

void PopupDailyLogin::Init() {
    auto* login = DailyLoginController::instance;
    if (login == nullptr) return;
    const auto statuses = login->Statuses(static_cast<int>(dayElements.size()));
    const auto& rewards = login->Campaign().rewards;
    for (size_t i = 0; i < dayElements.size(); ++i) {
        // A campaign shorter than the calendar leaves the extra days out.
        dayElements[i]->node()->SetActive(i < statuses.size());
        if (i < statuses.size()) dayElements[i]->Init(rewards[i], statuses[i]);
    }
}

void PopupDailyLogin::OpenClaim(int dayIndex) {
    auto* login = DailyLoginController::instance;
    const auto reward = login != nullptr ? login->NextReward() : std::nullopt;
    // Only the next day of the campaign can be claimed.
    if (!reward || dayIndex != login->NumDayGetGift()) {
        plat::Log().warn("Daily login: day {} is not the one to claim", dayIndex + 1);
        Init();
        return;
    }
    claim_->Init(*reward);
}

void PopupDailyLogin::ClosePopup() {
    daily_calls::PlaySound(SoundController::close_popup);
    eng::ClosePanel(popup_, {}, content_);
    node()->After(0.5, [] { daily_calls::CheckDailySpinTutorial(); });
}

}  // namespace glim
