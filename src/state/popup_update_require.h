#pragma once
// The update notice of the main menu: shown once the player has finished a first match, it
// decides at once whether it stays — an optional update can be dismissed, a required one
// cannot.
#include <array>
#include <string>

#include "engine/component.h"
#include "engine/connection.h"
#include "state/records/change_log.h"
#include "state/services.h"

namespace eng {
class Node;
}

namespace glim {

class PopupUpdateRequire : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/state/update_require.json";
    static constexpr std::array kNodes = {"popupUpdateRequire", "updateInfoText",
                                          "updateCloseButton", "updateButton"};
    static constexpr const char* kRequiredText =
        "The game requires an important update.\nPlease download the update to continue.";
    static constexpr const char* kOptionalText =
        "Great News!\nA new version of the game is available.";

    enum class Notice { Hidden, Optional, Required };

    explicit PopupUpdateRequire(const Services& services) : services_(services) {}

    VersionControl versionControl;
    eng::Node* popup = nullptr;
    eng::Node* infoText = nullptr;
    eng::Node* closeButton = nullptr;

    // What the notice shows for the remote "version_control" text and the running version.
    // Versions compare as numbers; a version at or above the minimum is never locked out.
    static Notice Decide(const std::string& versionControlText, const std::string& appVersion,
                         VersionControl* parsed = nullptr);

    // Made visible: it checks itself at once and stays only when an update is due.
    void Show();
    void CheckVersion();
    // Opens the game's store listing page.
    void UpdateButton();
    void ClosePanel();

    void Awake() override;

  private:
    Services services_;
    eng::Subscriptions subs_;
};

}  // namespace glim
