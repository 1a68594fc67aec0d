/*
 * Fills one leaderboard row from a user record, that user's rank and the event's reward bands.
 * Init first looks up the band for the amounts, label and colour, then picks the avatar, then lets
 * the player's own row override parts of that, and writes the texts last so that the overrides
 * show.
 */
#include "events/rank_element.h"

#include <string>

#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "engine/text.h"
#include "events/event_format.h"
#include "events/leaderboard_ranking.h"
#include "state/game_manager.h"

namespace glim {

namespace {

constexpr eng::Color kBandColors[] = {
    {1.0f, 0.7490196f, 0.25490198f, 1.0f},
    {0.42352942f, 0.6117647f, 0.7372549f, 1.0f},
    {0.43529412f, 0.8862745f, 0.7372549f, 1.0f},
};
constexpr eng::Color kLaterBandColor{0.28627452f, 0.12156863f, 0.34117648f, 1.0f};
constexpr eng::Color kPlayerRowColor{1.0f, 0.91764706f, 0.5411765f, 1.0f};

}  // namespace

eng::Node* RankElement::Named(const char* name) const {
    return eng::FindNamed(node(), name);
}

void RankElement::Init(int rank, const EventUserModel& user, int day, const EventModel& event) {
    eng::Node* rankNode = Named("txtRank");
    auto* rankText = rankNode ? rankNode->GetComponent<eng::Text>() : nullptr;
    // The band gives the amounts, the rank text and its colour; a rank in no band keeps its
    // number in the later bands' colour and shows no amounts.
    int soft = 0, hard = 0;
    std::string label = std::to_string(rank) + "th";
    eng::Color color = kLaterBandColor;
    for (size_t band = 0; band < event.rewards.size(); ++band) {
        const auto& r = event.rewards[band];
        // Both ends of a band count, and the first match wins. With bands 1-1, 2-2, 3-3 and 4-10,
        // rank 7 stops at index 3: it takes that band's amounts but keeps "7th" and the later
        // colour.
        if (r.from <= rank && rank <= r.to) {
            soft = r.reward_gem;
            hard = r.reward_ticket;
            if (band < 3) {
                // The label follows the band, not the rank: index 1 asks for RankText(2) whatever
                // rank inside that band the user holds.
                label = RankText(static_cast<int>(band) + 1);
                color = kBandColors[band];
            }
            break;
        }
    }
    eng::Node* holder = Named("avatarHolder");
    eng::Node* shownAvatar = nullptr;
    if (holder != nullptr) {
        for (const auto& child : holder->children()) {
            // Avatars are told apart by node name; a name that matches no child leaves them all
            // hidden.
            const bool match = child->name() == user.avatar;
            child->SetActive(match);
            if (match) shownAvatar = child.get();
        }
    }
    auto* bg = Named("bg") ? Named("bg")->GetComponent<eng::Image>() : nullptr;
    if (user.isPlayer) {
        if (bg) bg->color = kPlayerRowColor;
        auto* game = GameManager::instance;
        eng::Node* own = Named("ownAvatar");
        // The named avatar gives way only when both the player's picture and a node to show it on
        // exist; otherwise it stays as the fallback.
        if (game != nullptr && game->playerAvatar && own != nullptr) {
            if (shownAvatar) shownAvatar->SetActive(false);
            own->SetActive(true);
            if (auto* image = own->GetComponent<eng::Image>()) image->sprite = game->playerAvatar;
        }
        // Past kShownRows the exact rank is withheld and the amounts are cleared, even if a band
        // covered it. The colour found above is kept.
        if (rank > static_cast<int>(kShownRows)) {
            label = ">100th";
            soft = hard = 0;
        }
    } else if (bg) {
        // Undoes the player's tint in case this row showed the player before.
        bg->color = eng::Color::White();
    }
    if (rankText) {
        rankText->SetText(label);
        rankText->color = color;
    }
    eng::SetLabel(Named("txtName"), user.name);
    eng::SetLabel(Named("txtScore"), std::to_string(ScoreOnDay(user, day)));
    ShowAmount(Named("gemGroup"), Named("txtGem"), soft);
    ShowAmount(Named("ticketGroup"), Named("txtTicket"), hard);
}

}  // namespace glim
