#pragma once
// The result of a match: both scores, names and avatars, the win or lose banner and the trophy
// strip; the prize counts up, may be multiplied (free a few times, then by a rewarded advert)
// by the arrow's multiplier, and on collect flies into the currency bar. The prize is paid when
// it is fixed (collect, or the multiplier granted); the coins only show it. A won match goes on
// to the gift box; the end shows the rating request, the roadmap prize or the bottom buttons.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "competition/result_reward.h"
#include "engine/component.h"
#include "engine/connection.h"
#include "engine/geometry.h"
#include "engine/sequence.h"
#include "state/records/road_map_prize.h"
#include "state/services.h"

namespace eng {
class Node;
class Text;
class ParticleEffect;
}  // namespace eng

namespace glim {

class ArrowResult;
class PopupGiftBox;
class TrophyAnim;
class ParabolaController;
class PopupWhy;
class RoadMapRewardPopup;

class PopupResult : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/competition/popup_result.json";
    static constexpr std::array kNodes{"popupResult",
                                       "resultContent",
                                       "winBanner",
                                       "loseBanner",
                                       "playerAvatarResult",
                                       "playerNameResult",
                                       "playerScoreResult",
                                       "competitorAvatarResult",
                                       "competitorNameResult",
                                       "competitorScoreResult",
                                       "trophyStrip",
                                       "txtTrophyGain",
                                       "trophyFly",
                                       "rewardPart",
                                       "rewardDisplay",
                                       "rewardIcon",
                                       "txtReward",
                                       "arrowResult",
                                       "btnX3",
                                       "x3Unavailable",
                                       "x3CurrencyIcon",
                                       "txtX3Value",
                                       "btnCollect",
                                       "tooltipNoAd",
                                       "giftBoxHolder",
                                       "glowResult1",
                                       "glowResult2",
                                       "landingCash",
                                       "landingGem",
                                       "flyCash",
                                       "flyGem",
                                       "cashIconSource",
                                       "gemIconSource",
                                       "cashBar",
                                       "gemBar",
                                       "txtCashBar",
                                       "txtGemBar",
                                       "cashBarIcon",
                                       "gemBarIcon",
                                       "btnWhy"};
    // Seconds between two steps of the prize count, and its steps.
    static constexpr float kCountStepSeconds = 0.05f;
    static constexpr int kCountSteps = 20;

    // The live result screen; freed when it goes.
    static PopupResult* instance;

    explicit PopupResult(const Services& services);
    ~PopupResult() override;

    // ---- the result's state --------------------------------------------------------------
    int rewardCurrency = 0;
    bool isWin = false;
    std::optional<RoadMapPrize> roadMapPrize;
    bool isRunIncrease = false;
    bool isX3 = false;
    float countTime = 0.0f;
    float currentIncreaseReward = 0.0f;
    float numberIncrease = 0.0f;
    ArrowResult* arrowResult = nullptr;
    PopupGiftBox* giftBox = nullptr;
    TrophyAnim* trophy = nullptr;
    // The announcement of the roadmap level a win reached.
    RoadMapRewardPopup* roadMapReward = nullptr;
    // The breakdown of the verdict ("Why?").
    PopupWhy* popupWhy = nullptr;
    // The prize and its booking.
    std::optional<ResultReward> reward;

    // Opens the screen (the grading show's end): InitPopup, then the opening animation.
    void Show();
    void InitPopup();
    void AnimShowDone();
    void IncreaseRewardDone();
    void SetButtonWatchAd();
    void OnClickX3();
    void X3CoinRewardedAd();
    void OnClickClose();
    // Pays what is not paid yet, flies it, and moves on (once).
    eng::Sequence GetReward();
    void HidePopup();
    void IncreasePercentGift();
    void PlayParticleGlow();
    // Opens the breakdown of the verdict over the result.
    void OnClickWhy();
    void HideParticleGlow();

    // ---- for the gift box ----------------------------------------------------------------
    // A coin flies `amount` (already paid) of `type` from `from` into its currency bar.
    void FlyReward(eng::Node* from, const std::string& type, int amount,
                   const std::string& placement);
    // The end animation, which calls HidePopup.
    void PlayHideResult();
    // The result's currency bars slide into view for the coins (down) or back.
    void SlideCurrencyBars(bool down);
    // The roadmap prize popup of the level just reached: only on a win, only once.
    void OpenRoadmapPrize();
    bool collecting() const { return collecting_; }
    bool hidden() const { return hidden_; }

    void Awake() override;
    void FixedUpdate(float dt) override;

  private:
    void StartCount(float from, int to);
    void ShowButtons(bool x3, bool collect);
    void PlayWinGift();
    void RefreshX3Text();
    bool EventMatch() const;
    std::string TopicName() const;
    eng::Node* Part(const char* name) const;
    eng::Node* Bar(const std::string& type) const;
    // The bars show the balances without what is still flying.
    void SyncBars();

    Services services_;
    eng::Subscriptions subs_;
    ParabolaController* flyCash_ = nullptr;
    ParabolaController* flyGem_ = nullptr;
    int countFrom_ = 0;
    int countTo_ = 0;
    int stepsDone_ = 0;
    bool initialised_ = false;
    bool collecting_ = false;
    bool hidden_ = false;
    bool roadmapOpened_ = false;
    bool advertRunning_ = false;
};

}  // namespace glim
