#pragma once
// The purchase panels of a screen: the loading overlay while the store works, the failure
// popup, the congratulation popup of a currency pack, and the restore result. Registers itself
// as the purchase controller's panels while it is enabled, so the screen the player is on
// shows them.
#include <array>

#include "engine/component.h"
#include "engine/connection.h"
#include "store/purchase_panels_view.h"

namespace eng {
class Node;
}

namespace glim {

class PurchasePanels : public eng::Component, public PurchasePanelsView {
  public:
    static constexpr const char* kLayout = "screens/store/purchase_panels.json";
    static constexpr std::array kNodes{"loadingPurchasePanel",
                                       "loadingPurchaseSpinner",
                                       "congratulationPanel",
                                       "textContentPopupRewardPurchase",
                                       "objIconSoftPopupRewardPurchase",
                                       "objIconHardPopupRewardPurchase",
                                       "btnCloseCongratulation",
                                       "failedPanel",
                                       "btnCloseFailed",
                                       "successRestorePurchase",
                                       "btnCloseRestore"};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

    void ShowCongratulationPanel(int value, const std::string& typeCurrency) override;
    void CloseCongratulationPanel();
    void ShowFailedPanel() override;
    void CloseFailedPanel();
    void ShowLoadingPanel() override;
    void CloseLoadingPanel() override;
    void ShowRestoreResult(const std::string& text) override;

  private:
    eng::Node* loading_ = nullptr;
    eng::Node* spinner_ = nullptr;
    eng::Node* congratulation_ = nullptr;
    eng::Node* congratulationText_ = nullptr;
    eng::Node* softIcon_ = nullptr;
    eng::Node* hardIcon_ = nullptr;
    eng::Node* failed_ = nullptr;
    eng::Node* restore_ = nullptr;
    eng::Subscriptions clicks_;
    eng::Connection registration_;
};

}  // namespace glim
