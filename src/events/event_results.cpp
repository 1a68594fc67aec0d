/*
 * Shows the popup for an ended event, with the player's final rank and reward, and pays that
 * reward on request. Awake adopts the layout and wires the claim button; Init then stores the
 * event and amounts and fills the labels, so it has to run before a claim. ClaimRewards asks
 * EventModeController to settle the stored event id, starts the coin flights if that succeeds, and
 * closes the panel after a delay. The gems bar is switched on by Init and off again when the close
 * begins.
 */
#include "events/event_results.h"

#include <string>

#include "competition/parabola_controller.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_animation.h"
#include "engine/panel_builder.h"
#include "engine/particle_effect.h"
#include "engine/screen_layout.h"
#include "events/event_mode_controller.h"
#include "events/event_seam.h"
#include "events/leaderboard_ranking.h"
#include "services/tracking_names.h"
#include "state/load_data_controller.h"

namespace glim {

// Relies on the ParabolaController that Awake put on the coin node. A zero or negative amount
// returns before any lookup, so ClaimRewards can call this for both currencies and only the paid
// one flies.
void EventResults::Fly(const char* coin, const char* from, const char* landing, const char* type,
                       int amount) {
    if (amount <= 0) return;
    auto* flight = eng::FindNamed(node(), coin)->GetComponent<ParabolaController>();
    auto* effect = eng::FindNamed(node(), landing)->GetComponent<eng::ParticleEffect>();
    if (flight == nullptr) return;
    flight->SetStartPointEndPoint(eng::FindNamed(node(), from), effect);
    flight->FollowParabola(placement::event_ranking_reward, type, amount);
}

std::string EventResults::Message(int rank) {
    return "This event has ended. You finished in " + RankText(rank) + " place!";
}

void EventResults::Awake() {
    eng::AdoptLayout(node(), kLayout, kNodes, eng::IfIncomplete::StandIn, sprites_);
    // Hidden until they fly.
    for (const char* coin : {"coinSoft", "coinHard"}) {
        eng::FindNamed(node(), coin)->AddComponent<ParabolaController>();
    }
    clicks_ += eng::OnClick(eng::FindNamed(node(), "btnClaimReward"), [this] { ClaimRewards(); });
}

void EventResults::Init(const EventModel& event, int rank, int rewardSoft, int rewardHard) {
    eventData = event;
    tempRank = rank;
    tempRewardSoft = rewardSoft;
    tempRewardHard = rewardHard;
    eng::Node* root = node();
    event_seam::OnOffCanvasGemsBar(true);
    if (auto* loader = LoadDataController::instance) {
        eng::NodeRef picture = eng::FindNamed(root, "eventPicture")->Ref();
        loader->LoadSprite(
            event.thumb, 1,
            [picture](Picture p) {
                // The sprite may arrive after the popup has gone, so the callback holds a node
                // reference, not `this`, and tests it before use.
                if (!picture || !p) return;
                if (auto* image = picture->GetComponent<eng::Image>()) {
                    image->sprite = p;
                    image->SetNativeSize();
                }
            },
            100.0f);
    }
    eng::SetLabel(eng::FindNamed(root, "txtEventName"), event.name);
    eng::SetLabel(eng::FindNamed(root, "txtResultMessage"), Message(rank));
    const bool soft = rewardSoft > 0, hard = rewardHard > 0;
    // The three conditions exclude one another, so at most one icon shows. With 50 soft and 0
    // hard, iconSoft shows and "+50" sits at x = 0; with both paid, iconBoth shows and the texts
    // move to -90 and 90.
    eng::FindNamed(root, "iconBoth")->SetActive(soft && hard);
    eng::FindNamed(root, "iconSoft")->SetActive(soft && !hard);
    eng::FindNamed(root, "iconHard")->SetActive(hard && !soft);
    eng::Node* softText = eng::FindNamed(root, "txtSoft");
    eng::Node* hardText = eng::FindNamed(root, "txtHard");
    softText->SetActive(soft);
    hardText->SetActive(hard);
    eng::SetLabel(softText, "+" + std::to_string(rewardSoft));
    eng::SetLabel(hardText, "+" + std::to_string(rewardHard));
    // One amount alone sits in the middle.
    softText->SetAnchoredPosition({hard ? -90.0f : 0.0f, softText->anchoredPosition().y});
    hardText->SetAnchoredPosition({soft ? 90.0f : 0.0f, hardText->anchoredPosition().y});
    eng::ShowPanel(eng::FindNamed(root, "popupEventResult"), eng::FindNamed(root, "resultContent"));
}

void EventResults::ClaimRewards() {
    // Nothing resets this flag, so a second click or direct call cannot claim or schedule the
    // close again.
    if (claimed_) return;
    claimed_ = true;
    if (auto* button = eng::FindNamed(node(), "btnClaimReward")->GetComponent<eng::Button>()) {
        button->interactable = false;
    }
    // Credited and settled now; the currency flight only shows it.
    auto* events = EventModeController::instance;
    if (events != nullptr && events->ClaimRewards(eventData.event_id)) {
        Fly("coinHard", "txtHard", "landingHard", "HARD", tempRewardHard);
        Fly("coinSoft", "txtSoft", "landingSoft", "SOFT", tempRewardSoft);
    }
    // Runs whether or not the claim succeeded, so a refused claim still closes the popup, just
    // without coins.
    node()->After(kCloseDelay, [this] {
        event_seam::OnOffCanvasGemsBar(false);
        eng::ClosePanel(eng::FindNamed(node(), "popupEventResult"), [this] {
            // The handler is moved out before it runs, so it fires once and may set a new onClosed
            // without that being overwritten.
            if (onClosed) std::exchange(onClosed, {})();
        });
    });
}

}  // namespace glim
