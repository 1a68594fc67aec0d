#pragma once
// The avatar popup: every avatar in unlock order, unlocked by trophies (or the next one by a
// rewarded advert), the chosen one framed; picking one makes it the player's avatar everywhere.
#include <array>
#include <vector>

#include "engine/component.h"
#include "engine/connection.h"
#include "progression/avatar_unlocks.h"
#include "state/services.h"

namespace eng {
class Node;
class ScrollList;
}  // namespace eng

namespace glim {

class AvatarPopup : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/progression/avatar_popup.json";
    static constexpr std::array kNodes{"avatarPopup", "avatarContent", "avatarGroup", "description",
                                       "btnCloseAvatar"};
    static constexpr const char* kNextUnlock = "Next avatar unlock at ";

    static AvatarPopup* instance;

    explicit AvatarPopup(const Services& services) : services_(services) {}
    ~AvatarPopup() override;

    // One status per avatar, in order.
    std::vector<AvatarStatus> avatarElements;
    eng::Node* avatarGroup = nullptr;
    eng::Node* description = nullptr;
    // The avatar framed as chosen.
    int selected = -1;

    void Awake() override;

    void Show();
    // Statuses from the trophy count and the advert unlocks, the description, the selection.
    void Init();
    void ClearSelectedAvatar();
    void ClosePanel();
    bool IsOpen() const;

    // A tap on avatar `id`.
    void SelectAvatar(int id);
    // The advert for avatar `id` was watched to its end.
    void DoneWatchVideoUnlockAvatar(int id);

  private:
    void Choose(int id);
    int Count() const;

    Services services_;
    eng::Node* popup_ = nullptr;
    eng::Node* content_ = nullptr;
    eng::ScrollList* list_ = nullptr;
    bool advertPending_ = false;
    eng::Subscriptions subs_;
};

}  // namespace glim
