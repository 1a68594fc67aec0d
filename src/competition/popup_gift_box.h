#pragma once
// The gift box on the result screen after a won match: the match's score fills it toward a
// threshold; a full box opens by a rewarded advert for its cash and gems; before it is full
// an advert may add the score once more. A failed or cut advert gives the open button back and
// keeps the box (it stays stored as waiting until it is opened or declined).
#include <array>
#include <memory>
#include <optional>

#include "competition/gift_box_progress.h"
#include "engine/component.h"
#include "engine/connection.h"
#include "engine/signal.h"
#include "state/services.h"

namespace eng {
class Node;
class Text;
class Image;
class ParticleEffect;
}  // namespace eng

namespace glim {

class OpenScoreGift;

class PopupGiftBox : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/competition/gift_box.json";
    static constexpr std::array kNodes{"popupGiftBox",
                                       "giftResultPart",
                                       "giftScoreText",
                                       "giftProgress",
                                       "giftBoxImage",
                                       "giftBoxOpened",
                                       "giftReadyText",
                                       "giftFireworks",
                                       "btnOpenGift",
                                       "btnOpenGiftDisabled",
                                       "btnClaimGift",
                                       "btnContinueGift",
                                       "btnIncreaseGift",
                                       "txtIncreaseGift",
                                       "btnIncreaseGiftDisabled",
                                       "txtIncreaseGiftDisabled",
                                       "btnNoThanks",
                                       "giftCash",
                                       "giftGem",
                                       "giftBurst",
                                       "giftGlows"};

    // The live gift box; freed when it goes.
    static PopupGiftBox* instance;

    explicit PopupGiftBox(const Services& services);
    ~PopupGiftBox() override;

    // The stored progress and its rules (set when the box starts).
    std::optional<GiftBoxProgress> progress;

    // Reads the stored score and the match's score (the box's start); false when there is no
    // box to fill (a threshold of 0 or less hides it).
    bool Begin(float playerScore);
    // Starts the count-up (the result's "WinGift").
    void IncreaseScoreGift();
    void IncreaseScoreGiftDone();
    void OnWatchAdIncreaseGift();
    void OnWatchAdOpenGift();
    void OnClaim();
    void OnContinue();
    // The open button of a full box: with an advert ready, or its disabled look.
    void SetButtonWatchAd();
    void RewardLoaded();
    // The reward parts: "+N cash", "+N gems", each hidden at 0 or less.
    void SetGift();
    void WatchAdDoneIncreaseGift();
    void WatchAdDoneOpenGift();

    void Awake() override;
    void FixedUpdate(float dt) override;
    void OnDisable() override;

  private:
    void Sync();
    void Grow(eng::Node* n, float scale, float seconds);
    void ListenForAdvert();
    bool AdvertReady() const;
    bool EventMatch() const;
    eng::Node* Part(const char* name) const;

    Services services_;
    eng::Text* scoreText_ = nullptr;
    eng::Image* progressImage_ = nullptr;
    OpenScoreGift* opener_ = nullptr;
    eng::Subscriptions clicks_;
    eng::Connection rewardLoaded_;
    bool advertRunning_ = false;
};

}  // namespace glim
