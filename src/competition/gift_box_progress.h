#pragma once
// The gift box's progress as it is stored: every won match adds the player's score toward the
// threshold; a full box waits (stored) until it is opened by an advert or declined, so an
// advert that fails or is closed early loses nothing. Opening pays the gift at once.
#include "state/records/daily_reward.h"
#include "state/services.h"

namespace glim {

class GiftBoxProgress {
  public:
    // Points per second of the count-up.
    static constexpr float kCountSpeed = 40.0f;

    // Reads the stored score (or the waiting full box) and aims at score + playerScore,
    // capped at the threshold.
    GiftBoxProgress(const Services& services, const GiftBox& gift, float playerScore);

    // A threshold of 0 or less: there is no box to fill.
    bool shown() const { return gift_.scoreGift > 0; }
    const GiftBox& gift() const { return gift_; }

    // The score shown and the score counted up to.
    float currentScoreGift = 0.0f;
    float newScoreGift = 0.0f;
    // The count-up runs.
    bool isIncrease = false;
    // The advert increase was used in this match.
    bool isAddIncrease = false;
    // The box is full and waits to be opened.
    bool isGift = false;

    // The share still missing, 0 .. 1 (what the progress picture leaves unfilled).
    float MissingShare() const;
    // Starts the count-up toward newScoreGift.
    void StartCount();
    // One fixed tick; true on the tick the count lands (exactly on newScoreGift).
    bool Tick(float dt);
    // The count landed: a full box is stored as waiting and the score starts again from 0;
    // otherwise the new score is stored. True when the box is full.
    bool CountDone();
    // The increase button was used (once per match, before the box is full); false when it
    // was used already.
    bool UseIncrease();
    // Its advert paid: the match's score counts once more (still capped), counted up.
    void ApplyIncrease();
    // The advert to open the box paid: the gift is paid at once and the box is no longer
    // waiting. False (nothing paid) when the box is not waiting or was opened already.
    bool Claim(bool eventMatch);
    // No thanks: the waiting box is given up.
    void Decline();
    bool claimed() const { return claimed_; }

  private:
    void Aim();

    Services services_;
    GiftBox gift_;
    float playerScore_;
    bool claimed_ = false;
};

}  // namespace glim
