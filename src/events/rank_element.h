#pragma once
// One leaderboard row: rank with its band's colour, avatar, name, score of the day and the
// band's two amounts; the player's own row in yellow with her avatar.
#include <array>

#include "engine/component.h"
#include "state/records/event_model.h"
#include "state/records/server_answer.h"

namespace eng {
class Node;
}

namespace glim {

class RankElement : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/events/rank_element.json";
    static constexpr std::array kNodes{"bg",        "txtRank",  "avatarHolder", "txtName",
                                       "txtScore",  "gemGroup", "txtGem",       "ticketGroup",
                                       "txtTicket", "ownAvatar"};

    void Init(int rank, const EventUserModel& user, int day, const EventModel& event);

  private:
    eng::Node* Named(const char* name) const;
};

}  // namespace glim
