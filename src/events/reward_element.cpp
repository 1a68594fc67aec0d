/*
 * Writes one reward band into its row: the range of ranks as text, then the gem and ticket
 * amounts, each handed to ShowAmount together with the group that holds it.
 */
#include "events/reward_element.h"

#include <string>

#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "events/event_format.h"

namespace glim {

void RewardElement::Init(const RewardsEventModel& band) {
    eng::Node* root = node();
    eng::SetLabel(eng::FindNamed(root, "txtRange"),
                  std::to_string(band.from) + "th - " + std::to_string(band.to) + "th");
    ShowAmount(eng::FindNamed(root, "gemGroup"), eng::FindNamed(root, "txtGem"), band.reward_gem);
    ShowAmount(eng::FindNamed(root, "ticketGroup"), eng::FindNamed(root, "txtTicket"),
               band.reward_ticket);
}

}  // namespace glim
