#pragma once
// The announcement on the result screen when a win lands exactly on a prize level: the avatars
// that level unlocks, the daily spin, a new item category, the new items; a city is marked so
// the home screen plays its unlock. While it lives it answers the result's roadmap prize call;
// its popups end in the result's bottom buttons, or (skipped) in the trophy strip's reward step
// being over.
#include <array>

#include "engine/component.h"
#include "engine/connection.h"
#include "state/records/road_map_prize.h"
#include "state/services.h"

namespace eng {
class Node;
}

namespace glim {

class NewItemPopup;

class RoadMapRewardPopup : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/progression/road_map_reward_popup.json";
    static constexpr std::array kNodes{
        "roadMapRewardPopup", "popupAvatar",   "avatarContent", "avatarSlots",     "avatarSlot0",
        "avatarSlot1",        "avatarSlot2",   "avatarSlot3",   "btnSubmitAvatar", "popupSpin",
        "spinContent",        "btnSubmitSpin", "popupTool",     "toolContent",     "toolPicture",
        "toolText",           "btnSubmitTool"};
    // The category unlocks: banner key, name, picture.
    struct Category {
        const char* banner;
        const char* name;
        const char* picture;
    };
    static constexpr std::array kCategories{Category{"UNLOCK_BAG", "Bag", "bag"},
                                            Category{"UNLOCK_BLUSH", "Blush", "blush"},
                                            Category{"UNLOCK_EARRINGS", "Earrings", "earrings"},
                                            Category{"UNLOCK_EYEBROWS", "Eyebrows", "eyebrows"},
                                            Category{"UNLOCK_GLASS", "Glass", "glass"},
                                            Category{"UNLOCK_NECKLACE", "Necklace", "necklace"},
                                            Category{"UNLOCK_TATTOO", "Tattoo", "tattoo"}};

    static RoadMapRewardPopup* instance;

    explicit RoadMapRewardPopup(const Services& services) : services_(services) {}
    ~RoadMapRewardPopup() override;

    void Awake() override;

    // Announces what reaching `data` unlocked.
    void InitRewardPopup(const RoadMapPrize& data);
    // Closes `popup` with the popup animation and shows the bottom buttons.
    void SubmitOnClick(eng::Node* popup);
    // Hides `popup` at once and ends the trophy strip's reward step.
    void ForceSubmitOnClick(eng::Node* popup);

  private:
    void Open(eng::Node* popup);
    void ShowBottomButton();
    void ShowAvatars(int level);

    Services services_;
    eng::Node* popupAvatar_ = nullptr;
    eng::Node* popupSpin_ = nullptr;
    eng::Node* popupTool_ = nullptr;
    NewItemPopup* newItemPopup_ = nullptr;
    std::array<eng::Node*, 4> avatarSlots_{};
    eng::Subscriptions clicks_;
};

}  // namespace glim
