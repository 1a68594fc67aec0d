/*
 * Runs the VIP offer popup: it shows three subscription plans, keeps one selected and sends that
 * one to the purchase controller. Awake loads the offer from the remote config, fixes the price
 * texts and wires the buttons; Start selects the preset plan, which relies on the frames and
 * prices Awake stored. Show records where the offer was opened from, and the analytics events sent
 * later for that visit read the same value. Closing plays an animation first, and the popup node
 * is switched off when it ends.
 */
#include "store/subcription_controller.h"

#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_animation.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "engine/sequence.h"
#include "engine/sprite_cache.h"
#include "engine/tween.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "services/tracking_names.h"
#include "state/remote_config_controller.h"
#include "store/iap_controller.h"
#include "store/store_context.h"
#include "store/store_seam.h"

namespace glim {

SubcriptionController* SubcriptionController::instance = nullptr;

namespace {

constexpr double kCloseButtonDelay = 1.5;
constexpr float kCloseButtonGrow = 0.3f;

const char* SubText(PACKAGE_TYPE type) {
    switch (type) {
        case PACKAGE_TYPE::week:
            return "week";
        case PACKAGE_TYPE::month:
            return "month";
        case PACKAGE_TYPE::year:
            return "year";
    }
    return "";
}

// The close button waits, then grows in with an overshoot: the offer cannot be dismissed at
// once.
eng::Sequence CloseButtonIntro(eng::Node* button) {
    co_await eng::Wait(kCloseButtonDelay);
    // Scaled to zero before it is activated, otherwise the button could be drawn at full size
    // before the tween starts.
    button->SetScale(0.0f);
    button->SetActive(true);
    button->RunTween(eng::tween::ScaleTo(1.0f, kCloseButtonGrow).WithEase(eng::Ease::OutBack));
}

}  // namespace

SubcriptionController::~SubcriptionController() {
    if (instance == this) instance = nullptr;
}

// The catalogue text is used in two cases: when store prices are switched off or the device is
// offline, and when the store does not know the product.
std::string SubcriptionController::DisplayPrice(const Services& services, const Package& plan) {
    // Before the store answers there is no localized price: the catalogue's text stands in.
    return store::UseStorePrices(services) ? store::LocalizedOr(plan.productID, plan.price)
                                           : plan.price;
}

void SubcriptionController::Awake() {
    // The first live controller keeps the role, and a later one leaves it alone; the destructor
    // and OnDestroy therefore clear the pointer only if it is their own.
    if (instance == nullptr) instance = this;
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    closeButton_ = eng::FindNamed(root, "closeButton");
    infoBig_ = eng::FindNamed(root, "textInfoBig");
    infoSmall_ = eng::FindNamed(root, "textInfoSmall");
    frames_ = {eng::FindNamed(root, "imgWeek"), eng::FindNamed(root, "imgMonth"),
               eng::FindNamed(root, "imgYear")};
    eng::FindNamed(root, "popupPremium")->SetActive(false);

    // With no remote config the offer keeps the default values of its own type.
    if (auto* remote = RemoteConfigController::instance)
        premiumPackage = remote->packageDetail.premium_access;
    const bool big = premiumPackage.info_type == "big";
    infoBig_->SetActive(big);
    infoSmall_->SetActive(!big);
    // Kept in members because SelectPackage writes the same texts into the info line, so the
    // plan's label and its terms agree.
    priceWeek = DisplayPrice(services_, premiumPackage.week);
    priceMonth = DisplayPrice(services_, premiumPackage.month);
    priceYear = DisplayPrice(services_, premiumPackage.year);
    eng::SetLabel(eng::FindNamed(root, "textPriceWeekly"), priceWeek);
    eng::SetLabel(eng::FindNamed(root, "textPriceMonthly"), priceMonth);
    eng::SetLabel(eng::FindNamed(root, "textPriceYearly"), priceYear);
    eng::SetLabel(eng::FindNamed(root, "textSubButton"), premiumPackage.text_sub_button);

    subs_ += eng::OnClick(frames_[0], [this] { OnClickPackageWeekly(); });
    subs_ += eng::OnClick(frames_[1], [this] { OnClickPackageMonthly(); });
    subs_ += eng::OnClick(frames_[2], [this] { OnClickPackageYearly(); });
    subs_ +=
        eng::OnClick(eng::FindNamed(root, "btnBuyFullVersion"), [this] { BuyFullVersionPakage(); });
    subs_ += eng::OnClick(eng::FindNamed(root, "btnRestore"), [this] { RestorePurchaser(); });
    subs_ += eng::OnClick(eng::FindNamed(root, "btnTermsOfUse"), [this] { OpenTermsOfUse(); });
    subs_ +=
        eng::OnClick(eng::FindNamed(root, "btnPrivacyPolicy"), [this] { OpenPrivacyPolicy(); });
    subs_ += eng::OnClick(closeButton_, [this] { ClosePanel(); });
    if (auto* iap = IAPController::instance) {
        subs_ += iap->onPremiumBought.Connect(
            [this](const std::string&) { LogBuySubsEvent(ev::premium_buy_success); });
    }
}

void SubcriptionController::Start() {
    RewardDailyVip reward;
    if (auto* remote = RemoteConfigController::instance) reward = remote->rewardDailyVip;
    eng::SetLabel(eng::FindNamed(node(), "textRewardCurrency"),
                  "+" + std::to_string(reward.rewardHardCurrency) + " gems and +" +
                      std::to_string(reward.rewardSoftCurrency) + " cash every day");
    const std::string& preset = premiumPackage.package_default;
    // An offer that names no plan starts on the weekly one, so the buy button always buys.
    SelectPackage(preset == "month"  ? PACKAGE_TYPE::month
                  : preset == "year" ? PACKAGE_TYPE::year
                                     : PACKAGE_TYPE::week);
}

void SubcriptionController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

const Package& SubcriptionController::PlanOf(PACKAGE_TYPE type) const {
    switch (type) {
        case PACKAGE_TYPE::month:
            return premiumPackage.month;
        case PACKAGE_TYPE::year:
            return premiumPackage.year;
        case PACKAGE_TYPE::week:
            break;
    }
    return premiumPackage.week;
}

// Finds the type by comparing whole packages, since only the package itself is stored. Week is
// tried first, so if week and month were identical the answer would be week.
std::optional<PACKAGE_TYPE> SubcriptionController::CurrentType() const {
    if (!currentProduct) return std::nullopt;
    for (PACKAGE_TYPE t : {PACKAGE_TYPE::week, PACKAGE_TYPE::month, PACKAGE_TYPE::year}) {
        if (*currentProduct == PlanOf(t)) return t;
    }
    return std::nullopt;
}

// Selecting the monthly plan at "$9.99" gives "3-day free trial; then $9.99/month. Cancel
// anytime". Both info labels get the text, though Awake left just one of them visible.
void SubcriptionController::SelectPackage(PACKAGE_TYPE type) {
    const std::string& price = type == PACKAGE_TYPE::week    ? priceWeek
                               : type == PACKAGE_TYPE::month ? priceMonth
                                                             : priceYear;
    const std::string info =
        "3-day free trial; then " + price + "/" + SubText(type) + ". Cancel anytime";
    eng::SetLabel(infoBig_, info);
    eng::SetLabel(infoSmall_, info);
    currentProduct = PlanOf(type);
    // The loop index is compared with the enum's number, so PACKAGE_TYPE has to count week, month,
    // year as 0, 1, 2, the order of frames_.
    for (int i = 0; i < 3; ++i) {
        if (auto* image = frames_[i]->GetComponent<eng::Image>()) {
            image->sprite = eng::SpriteCache::Default().Get(
                i == static_cast<int>(type) ? kFrameSelected : kFrame);
            image->SetNativeSize();
        }
    }
}

void SubcriptionController::Show(SubscriptionOpenAction action) {
    // Set before anything is logged, because AddContext and the later buy events read it.
    SetActionSource(action);
    eng::Node* popup = eng::FindNamed(node(), "popupPremium");
    store::seam::PlaySFX("open_popup");
    eng::ShowPanel(popup);
    closeButton_->SetActive(false);
    // A wait left over from an earlier Show would reveal the button too soon: reopened 1 second
    // after the first Show, the old sequence would fire 0.5 seconds into the new 1.5 second wait.
    if (closeIntro_) popup->StopSequence(closeIntro_);
    closeIntro_ = popup->StartSequence(CloseButtonIntro(closeButton_));
    std::vector<TrackingParameter> params{
        {param::action, SubscriptionActionName(actionSource, store::InEventMode())}};
    AddContext(params);
    store::seam::LogEvent(ev::premium_show, params);
}

// The topic is added during a match, and elsewhere only for the two open actions that concern a
// topic; the item is added only when buying an item led here.
void SubcriptionController::AddContext(std::vector<TrackingParameter>& params) const {
    const bool topic = store::InMatchScene(services_) ||
                       actionSource == SubscriptionOpenAction::ClickChangeTopic ||
                       actionSource == SubscriptionOpenAction::NotEnoughGemJoinEvent;
    store::AddTopicAndItem(params, topic, actionSource == SubscriptionOpenAction::ClickBuyItem);
}

// Shared by the buy click and the purchase success, so both carry the same fields. The value is
// the catalogue price, not the localized text on screen, which is why the currency can be fixed to
// USD. With no matching plan the sub field is empty.
void SubcriptionController::LogBuySubsEvent(const std::string& eventName) {
    const auto type = CurrentType();
    std::vector<TrackingParameter> params{
        {param::value, currentProduct ? currentProduct->price : std::string()},
        {param::currency, val::USD},
        {param::sub, type ? SubText(*type) : ""},
        {param::action, SubscriptionActionName(actionSource, store::InEventMode())}};
    AddContext(params);
    store::seam::LogEvent(eventName, params);
}

void SubcriptionController::BuyFullVersionPakage() {
    if (!currentProduct) return;
    // Logged before the store is asked, so the event counts attempts, whatever their outcome.
    LogBuySubsEvent(ev::premium_buy);
    if (auto* iap = IAPController::instance)
        iap->BuyFullVersion(currentProduct->productID, currentProduct->price);
}

void SubcriptionController::RestorePurchaser() {
    if (auto* iap = IAPController::instance) iap->RestorePurchases();
}

// A hidden popup returns here without sound or signal. That matters because the match part calls
// this on each VIP purchase, even when the offer was never opened.
void SubcriptionController::ClosePanel() {
    if (!eng::FindNamed(node(), "popupPremium")->activeSelf()) return;
    closeButton_->SetActive(false);
    store::seam::PlaySFX("close_popup");
    // Listeners hear this as the closing begins, while the popup is still active; DisablePanel
    // runs only after the animation.
    onClosing.Emit();
    eng::ClosePanel(eng::FindNamed(node(), "popupPremium"), [this] { DisablePanel(); });
}

void SubcriptionController::DisablePanel() {
    eng::FindNamed(node(), "popupPremium")->SetActive(false);
}

void SubcriptionController::OpenTermsOfUse() {
    if (services_.device && services_.settings)
        services_.device->OpenUrl(services_.settings->GetString("legal/terms_url"));
}

void SubcriptionController::OpenPrivacyPolicy() {
    if (services_.device && services_.settings)
        services_.device->OpenUrl(services_.settings->GetString("legal/privacy_url"));
}

}  // namespace glim
