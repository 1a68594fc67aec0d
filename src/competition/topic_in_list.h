#pragma once
// One topic tile of the opponent search: the topic's picture and name, its lock or VIP marks,
// the roulette highlight and the buttons that change the match to it.
#include <array>
#include <string>

#include "competition/topic_selection.h"
#include "engine/component.h"
#include "engine/connection.h"
#include "state/picture.h"
#include "state/records/topic.h"
#include "state/services.h"

namespace eng {
class Node;
}

namespace glim {

class TopicInList : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/competition/topic_tile.json";
    static constexpr std::array kNodes = {"topicTile",
                                          "tilePicture",
                                          "tileName",
                                          "tileComingSoon",
                                          "tileFrame",
                                          "tileVipBadge",
                                          "tileLockMask",
                                          "tileLockIcon",
                                          "tileTrophyIcon",
                                          "tileTooltip",
                                          "tileTooltipText",
                                          "tileChangeButton",
                                          "tileChangeDisabledButton",
                                          "tileChangeVipButton"};
    static constexpr const char* kVipTooltip = "The topic is exclusively for VIP Members";
    static constexpr const char* kLevelTooltip = "This topic will be unlocked when you reach ";
    // How long a tooltip stays open.
    static constexpr double kTooltipSeconds = 2.0;

    explicit TopicInList(const Services& services) : services_(services) {}

    Topic topic;
    int topicIndex = 0;
    bool isInit = false;
    bool isVipTopic = false;
    STATUS_TOPIC currentStatus = STATUS_TOPIC::none;
    Picture picture;

    // The tile holds `topic` (unlocked, or locked until `levelUnlock` trophies).
    void Init(Picture picture, const Topic& topic, bool isUnlock, int index, int levelUnlock);
    // Empties the tile before the lists are built again.
    void Clear();
    void ChangeStatus(STATUS_TOPIC status);
    // Re-applies the current status (an advert became ready).
    void RewardLoaded() { ChangeStatus(currentStatus); }
    void AnimShow();
    void OnClickTopic();
    void OnClickChangeTopic();
    void OnClickLock();
    // A VIP topic shown to a player who is not a member.
    bool IsVipOfNonMember() const;

    void Awake() override;

  private:
    eng::Node* Part(const char* name) const;
    Services services_;
    eng::Subscriptions subs_;
};

}  // namespace glim
