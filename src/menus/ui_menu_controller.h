#pragma once
// The home screen's panel manager: the common popup animation with its sounds, which area is
// open (`stateMenu`), the back key (the exit popup on the bare home screen), the shared
// purchase panels, the interstitial check when an area closes, and the safe-area insets. It
// rides on the home screen's layout and on the popups the scene adds.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/connection.h"
#include "state/interstitial_placement_name.h"
#include "state/services.h"

namespace eng {
class Node;
}

namespace glim {

class LoadingAdPanel;

class UIMenuController : public eng::Component {
  public:
    enum class STATE_MENU { None = 0, Menu = 1, Shop = 2, Roadmap = 3, Event = 4, ListEvent = 5 };
    // Where the shop was opened from (ShopController.PlacementOpenShop values).
    static constexpr int kShopHome = 2;
    static constexpr int kAddGemHome = 3;
    static constexpr int kAddCashHome = 4;

    static UIMenuController* instance;

    explicit UIMenuController(const Services& services) : services_(services) {}
    ~UIMenuController() override;

    eng::Node* homeScreen = nullptr;
    eng::Node* softCurrencyBar = nullptr;
    eng::Node* hardCurrencyBar = nullptr;
    eng::Node* topBar = nullptr;
    // Every picture showing the player's avatar.
    std::vector<eng::Node*> playerAvatar;
    eng::Node* popupConfirmChangeTopic = nullptr;
    eng::Node* popupExitGame = nullptr;
    eng::Node* findCompetitorPanel = nullptr;
    // The short overlay before an interstitial.
    LoadingAdPanel* loadingAdPanel = nullptr;
    STATE_MENU stateMenu = STATE_MENU::Menu;

    // Finds the popups the scene has added (called once they are all in place).
    void BindPanels();

    // The common popup animation, with the open sound (the search sound for the topic
    // selection) and the close sound.
    void ShowPanel(eng::Node* panel);
    void ClosePanel(eng::Node* panel);
    // The same through the live home screen, or the bare animation without it (a panel
    // made outside the home scene).
    static void OpenPopup(eng::Node* panel);
    static void ClosePopup(eng::Node* panel);

    void ShowShopPanel(int actionSource);
    void CloseShopPanel();
    void AddGemOnClick() { ShowShopPanel(kAddGemHome); }
    void AddCashOnClick() { ShowShopPanel(kAddCashHome); }
    void ShopBottomButtonOnClick() { ShowShopPanel(kShopHome); }

    // "You got N cash" (typeCurrency "SOFT") or "You got N gems".
    void ShowCongratulationPanel(int value, const std::string& typeCurrency);
    void CloseCongratulationPanel();
    // The purchase loading overlay goes before the failure shows.
    void ShowFailedPanel();
    void CloseFailedPanel();
    void ShowLoadingPanel();
    void CloseLoadingPanel();
    void ShowRestoreResult(const std::string& text);

    // An interstitial when an area closes: never for VIP, only with interstitials switched on
    // remotely and one ready for `placementName`.
    void CheckShowInterstitial(const std::string& placementName,
                               InterstitialPlacementName placement);
    void CloseLoadingAds();
    // Every PanelInsetLayout of the scene, shown or not, fits the notch and the banner again.
    void ApplySafeArea();
    void ClickFeedback();
    // The currency bars above every panel (true) or back in their place.
    void SetCurrencyBarsOnTop(bool onTop);

    void Awake() override;
    void Start() override;
    void Update(float dt) override;

  private:
    void BackKey();

    Services services_;
    eng::Subscriptions subs_;
    uint64_t backHandler_ = 0;
    bool exitPending_ = false;
};

}  // namespace glim
