#pragma once
// One avatar of the avatar popup: its picture (or the locked look), the advert mark on the one
// that can be unlocked by advert, the frame of the chosen one, and a bubble when no advert is
// ready.
#include <array>

#include "engine/component.h"
#include "engine/connection.h"
#include "engine/sprite.h"
#include "progression/avatar_unlocks.h"

namespace eng {
class Node;
}

namespace glim {

class ToolTips;

class AvatarElement : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/progression/avatar_element.json";
    static constexpr std::array kNodes{"avatarElement", "border",     "avatar",
                                       "lockIcon",      "imgWatchAd", "toolTips"};

    ToolTips* toolTips = nullptr;
    eng::Node* border = nullptr;
    eng::Node* avatar = nullptr;
    int avatarID = -1;
    AvatarStatus curStatus = AvatarStatus::lockavatar;
    eng::SpritePtr spriteAvatar;
    eng::Node* imgWatchAd = nullptr;

    void Awake() override;
    void Init(eng::SpritePtr avatarSprite, int id, AvatarStatus status);
    // The frame of the chosen avatar (magenta) or of the others (white).
    void SetSelected(bool selected);
    // The bubble saying no advert is ready.
    void ShowToolTip();

  private:
    eng::Node* lockIcon_ = nullptr;
    eng::Connection click_;
};

}  // namespace glim
