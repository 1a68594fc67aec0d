/*
 * Adds a match score to a gift box that fills up across matches and pays out when claimed. The
 * constructor reads the saved score and sets a capped target, StartCount begins the climb, and
 * Tick moves it until it returns true. CountDone then saves the result or marks the box as
 * waiting, a mark that Claim and Decline both clear.
 */
#include "competition/gift_box_progress.h"

#include <algorithm>
#include <cmath>

#include "competition/competition_keys.h"
#include "competition/currency_reward.h"
#include "platform/preferences.h"
#include "services/tracking_names.h"

namespace glim {

namespace keys = competition_keys;

GiftBoxProgress::GiftBoxProgress(const Services& services, const GiftBox& gift, float playerScore)
    : services_(services), gift_(gift), playerScore_(playerScore) {
    plat::Preferences& prefs = *services_.preferences;
    const float threshold = static_cast<float>(gift_.scoreGift);
    if (prefs.GetBool(keys::kGiftBoxPending, false) && shown()) {
        // A full box from an earlier match still waits.
        currentScoreGift = threshold;
    } else {
        currentScoreGift =
            std::clamp(prefs.GetFloat(keys::kScoreGift, 0.0f), 0.0f, std::max(threshold, 0.0f));
    }
    Aim();
}

void GiftBoxProgress::Aim() {
    const float threshold = static_cast<float>(gift_.scoreGift);
    // With a threshold of 100, a saved 80 and a score of 35 give a target of 100; the extra 15 is
    // dropped.
    newScoreGift = std::clamp(currentScoreGift + playerScore_, 0.0f, std::max(threshold, 0.0f));
}

float GiftBoxProgress::MissingShare() const {
    if (!shown()) return 1.0f;
    return std::clamp(1.0f - currentScoreGift / static_cast<float>(gift_.scoreGift), 0.0f, 1.0f);
}

void GiftBoxProgress::StartCount() {
    isIncrease = true;
}

bool GiftBoxProgress::Tick(float dt) {
    if (!isIncrease) return false;
    // Steps toward the target from either side and stops on it, so no score can hang it.
    const float step = dt * kCountSpeed;
    const float gap = newScoreGift - currentScoreGift;
    if (std::fabs(gap) <= step) {
        currentScoreGift = newScoreGift;
        isIncrease = false;
        return true;
    }
    currentScoreGift += gap > 0.0f ? step : -step;
    return false;
}

bool GiftBoxProgress::CountDone() {
    plat::Preferences& prefs = *services_.preferences;
    if (shown() && currentScoreGift >= static_cast<float>(gift_.scoreGift)) {
        isGift = true;
        // The waiting mark first: a stop between the two writes keeps the box.
        prefs.SetBool(keys::kGiftBoxPending, true);
        prefs.SetFloat(keys::kScoreGift, 0.0f);
        return true;
    }
    prefs.SetFloat(keys::kScoreGift, newScoreGift);
    return false;
}

bool GiftBoxProgress::UseIncrease() {
    // The increase can be used once, and not while a full box waits to be opened.
    if (isAddIncrease || isGift) return false;
    isAddIncrease = true;
    return true;
}

// Aims from the score already reached, so the match score is added a second time: 10 plus 20
// counts to 30, then on to 50.
void GiftBoxProgress::ApplyIncrease() {
    Aim();
    StartCount();
}

bool GiftBoxProgress::Claim(bool eventMatch) {
    plat::Preferences& prefs = *services_.preferences;
    if (claimed_ || !prefs.GetBool(keys::kGiftBoxPending, false)) return false;
    // Set before the payment, so a second call on this object returns false and pays nothing.
    claimed_ = true;
    isGift = false;
    const std::string placement =
        eventMatch ? placement::event_open_gift : placement::normal_open_gift;
    CreditCurrency(keys::kSoft, gift_.rewardSoftCurrency, placement);
    CreditCurrency(keys::kHard, gift_.rewardHardCurrency, placement);
    prefs.SetBool(keys::kGiftBoxPending, false);
    return true;
}

void GiftBoxProgress::Decline() {
    isGift = false;
    services_.preferences->SetBool(keys::kGiftBoxPending, false);
}

}  // namespace glim
