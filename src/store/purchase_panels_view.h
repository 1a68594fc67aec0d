#pragma once
// The purchase panels of the screen the player is on (the home screen's or the match's): the
// loading overlay, the failure popup, the congratulation popup and the restore result. The
// screen that shows them registers with IAPController while it lives.
#include <string>

namespace glim {

class PurchasePanelsView {
  public:
    virtual ~PurchasePanelsView() = default;
    // "You got <value> cash" for "SOFT", "You got <value> gems" otherwise.
    virtual void ShowCongratulationPanel(int value, const std::string& typeCurrency) = 0;
    // Closes the loading overlay first.
    virtual void ShowFailedPanel() = 0;
    virtual void ShowLoadingPanel() = 0;
    virtual void CloseLoadingPanel() = 0;
    // Closes the loading overlay first.
    virtual void ShowRestoreResult(const std::string& text) = 0;
};

}  // namespace glim
