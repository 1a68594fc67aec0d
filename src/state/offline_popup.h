#pragma once
// The shared popup that explains a connection problem: a lost connection when the device has
// no network, otherwise an error talking to the game servers.
#include <array>

#include "engine/component.h"
#include "engine/connection.h"
#include "state/picture.h"
#include "state/services.h"

namespace eng {
class Node;
}

namespace glim {

class OfflinePopup : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/state/offline_popup.json";
    static constexpr std::array kNodes = {"offlinePopup", "offlineTitle", "offlineDescription",
                                          "offlineIcon", "offlineClose"};
    static constexpr const char* kErrorTitle = "Connection Error";
    static constexpr const char* kErrorText =
        "There was an error \ncommunicating with the game servers. Please try again.";
    static constexpr const char* kLostTitle = "Connection Lost";
    static constexpr const char* kLostText = "Please check your internet connection and try again.";
    static constexpr const char* kNoWifi = "builtin/ui/icons/wifi_off.png";
    static constexpr const char* kNoConnection = "builtin/ui/icons/cloud_error.png";

    // The popup of the screen that is up.
    static OfflinePopup* instance;

    explicit OfflinePopup(const Services& services) : services_(services) {}
    ~OfflinePopup() override;

    eng::Node* popup = nullptr;
    eng::Node* title = nullptr;
    eng::Node* description = nullptr;
    eng::Node* icon = nullptr;
    Picture noWifi;
    Picture noConnection;

    // Fills itself for the connection as it is now and opens.
    void Show();
    void Fill();
    void Close();

    void Awake() override;

  private:
    Services services_;
    eng::Subscriptions subs_;
};

}  // namespace glim
