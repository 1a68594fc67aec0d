#pragma once
// The profile panel: the player's avatar (a tap opens the avatar popup), her name (edited in
// place, at most 16 characters, trimmed; an empty one is refused with a notice), her wins,
// matches played and best score, and her VIP state with the offer's button.
#include <array>
#include <string>

#include "engine/component.h"
#include "engine/connection.h"
#include "state/services.h"

namespace eng {
class InputField;
class Node;
}  // namespace eng

namespace glim {

class AvatarPopup;
class ButtonBack;

class PlayerInfoController : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/progression/player_info.json";
    static constexpr std::array kNodes{"playerInfoPanel", "profileContent",   "profileAvatar",
                                       "btnChangeAvatar", "nameInputField",   "btnEditName",
                                       "winsText",        "totalText",        "highestText",
                                       "btnUpgrade",      "btnUpgradeLabel",  "objVIP",
                                       "btnCloseProfile", "invalidNamePopup", "btnInvalidOk"};
    static constexpr int kNameLimit = 16;
    static constexpr const char* kInvalidName = "Please enter a name.";

    static PlayerInfoController* instance;

    explicit PlayerInfoController(const Services& services) : services_(services) {}
    ~PlayerInfoController() override;

    ButtonBack* buttonBack = nullptr;
    eng::Node* btnUpgrade = nullptr;
    eng::Node* objVIP = nullptr;
    eng::InputField* nameInputField = nullptr;
    eng::Node* winsText = nullptr;
    eng::Node* totalText = nullptr;
    eng::Node* highestText = nullptr;
    eng::Node* invalidNamePopup = nullptr;
    // A web view the profile may hold while shown; it goes when the profile hides.
    eng::Node* objWeb = nullptr;
    AvatarPopup* avatarPopup = nullptr;

    void Awake() override;

    // Opens the panel (the home screen's avatar).
    void Show();
    void ChangePlayerName(const std::string& text);
    void ClosePanel();
    bool IsOpen() const;

  private:
    void Refresh();
    void EditName();
    void CloseInvalidName();

    Services services_;
    eng::Node* panel_ = nullptr;
    eng::Node* avatar_ = nullptr;
    eng::Subscriptions subs_;
    eng::Connection avatarChanged_;
};

}  // namespace glim
