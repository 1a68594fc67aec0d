#pragma once
// The VIP offer (one per screen: the home screen's and the match's popupPremium): the three
// plans with their prices, the daily VIP reward, choosing a plan and buying it through the
// purchase controller, restore, and the terms and privacy pages.
#include <array>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/connection.h"
#include "engine/signal.h"
#include "state/records/package_detail.h"
#include "state/services.h"
#include "state/tracking_parameter.h"
#include "store/subscription_open_action.h"

namespace eng {
class Node;
}

namespace glim {

enum class PACKAGE_TYPE { week = 0, month = 1, year = 2 };

class SubcriptionController : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/store/premium.json";
    static constexpr std::array kNodes{
        "popupPremium",      "closeButton",   "textRewardCurrency", "textSubButton",
        "textInfoBig",       "textInfoSmall", "textPriceWeekly",    "textPriceMonthly",
        "textPriceYearly",   "imgWeek",       "imgMonth",           "imgYear",
        "btnBuyFullVersion", "btnRestore",    "btnTermsOfUse",      "btnPrivacyPolicy"};
    static constexpr const char* kFrame = "builtin/ui/store/plan_frame.png";
    static constexpr const char* kFrameSelected = "builtin/ui/store/plan_frame_selected.png";

    // The offer of the screen that exists (home or match); released when it goes.
    static SubcriptionController* instance;

    explicit SubcriptionController(const Services& services) : services_(services) {}
    ~SubcriptionController() override;

    std::string priceWeek, priceMonth, priceYear;
    std::optional<Package> currentProduct;
    PremiumAccess premiumPackage;
    SubscriptionOpenAction actionSource = SubscriptionOpenAction::None;

    // Heard while the offer closes (the roadmap reopens itself when it asked to).
    eng::Signal<> onClosing;

    void SetActionSource(SubscriptionOpenAction action) { actionSource = action; }
    // Sets where it was opened from and shows it with the common popup animation.
    void Show(SubscriptionOpenAction action);

    void OnClickPackageWeekly() { SelectPackage(PACKAGE_TYPE::week); }
    void OnClickPackageMonthly() { SelectPackage(PACKAGE_TYPE::month); }
    void OnClickPackageYearly() { SelectPackage(PACKAGE_TYPE::year); }
    void SelectPackage(PACKAGE_TYPE type);
    void BuyFullVersionPakage();
    void RestorePurchaser();
    void ClosePanel();
    void DisablePanel();
    void OpenTermsOfUse();
    void OpenPrivacyPolicy();
    // "value", "currency", "sub", "action", then "topic_value" and "item" when they apply.
    void LogBuySubsEvent(const std::string& eventName);

    // The price a plan shows: the store's localized price when asked for and known, else the
    // catalogue's text.
    static std::string DisplayPrice(const Services& services, const Package& plan);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void AddContext(std::vector<TrackingParameter>& params) const;
    std::optional<PACKAGE_TYPE> CurrentType() const;
    const Package& PlanOf(PACKAGE_TYPE type) const;

    Services services_;
    eng::Node* closeButton_ = nullptr;
    eng::Node* infoBig_ = nullptr;
    eng::Node* infoSmall_ = nullptr;
    std::array<eng::Node*, 3> frames_{};
    eng::Subscriptions subs_;
    uint64_t closeIntro_ = 0;
};

}  // namespace glim
