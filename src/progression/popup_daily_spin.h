#pragma once
// The daily spin popup: the wheel of eight sectors, the spin button (the free spin of the day),
// the advert offer for one more spin, and the prize shown when the wheel stops. The rules live
// in DailySpin; this screen turns the wheel and shows them.
#include <array>

#include "engine/component.h"
#include "engine/connection.h"
#include "engine/geometry.h"
#include "progression/daily_spin.h"
#include "state/services.h"

namespace eng {
class Node;
}

namespace glim {

class PopupDailySpin : public eng::Component {
  public:
    // The popup on the current home screen; null when there is none.
    static PopupDailySpin* instance;
    static constexpr const char* LAST_SPIN = "LAST_SPIN";
    static constexpr const char* SPIN_KEY = "isSpin";
    static constexpr const char* SPIN_ADS_KEY = "isSpinAds";

    static constexpr const char* kLayout = "screens/progression/daily_spin.json";
    static constexpr std::array kNodes{"popupDailySpin",
                                       "title",
                                       "guide",
                                       "wheelFrame",
                                       "wheel",
                                       "sector0",
                                       "sector1",
                                       "sector2",
                                       "sector3",
                                       "sector4",
                                       "sector5",
                                       "sector6",
                                       "sector7",
                                       "jackpot",
                                       "spinBtn",
                                       "spinAdsBtn",
                                       "spinAdsBtnDisable",
                                       "closeBtn",
                                       "ComebackText",
                                       "congratulationPanel",
                                       "rewardImage",
                                       "value",
                                       "particle1",
                                       "particle2"};

    explicit PopupDailySpin(const Services& services);

    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

    // Opens the popup: the day's flags, the wheel built, then presented.
    void Open();
    bool IsOpen() const;
    void Init();
    void ShowDailyWheel();
    void StartWheel();
    void ShowCongratulationPanel();
    void SpinAdsShow();
    void Get1MoreSpin();
    void PopupClose();

    DailySpin& spin() { return spin_; }

  private:
    void Grow(eng::Node* n, float seconds);
    void Shrink(eng::Node* n, float seconds, bool hide);
    void SetInteractable(eng::Node* n, bool on);

    Services services_;
    DailySpin spin_;
    eng::Node* popup_ = nullptr;
    eng::Node* title_ = nullptr;
    eng::Node* guide_ = nullptr;
    eng::Node* wheelFrame_ = nullptr;
    eng::Node* wheel_ = nullptr;
    eng::Node* spinBtn_ = nullptr;
    eng::Node* spinAdsBtn_ = nullptr;
    eng::Node* spinAdsBtnDisable_ = nullptr;
    eng::Node* closeBtn_ = nullptr;
    eng::Node* comebackText_ = nullptr;
    eng::Node* congratulationPanel_ = nullptr;
    eng::Node* rewardImage_ = nullptr;
    eng::Node* value_ = nullptr;
    eng::Node* particle1_ = nullptr;
    eng::Node* particle2_ = nullptr;
    std::array<eng::Node*, DailySpin::kSectors> sectors_{};
    eng::Vec2 titleHome_{};
    eng::Vec2 guideHome_{};
    bool advertPending_ = false;
    eng::Subscriptions clicks_;
};

}  // namespace glim
