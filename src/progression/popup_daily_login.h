#pragma once
// The login calendar on the home screen: its button, the seven day views and the claim popup.
// On each home visit it asks the long-lived DailyLoginController, once the campaign and server
// time are known, whether the button shows and whether the calendar opens by itself.
#include <array>
#include <vector>

#include "engine/component.h"
#include "engine/connection.h"
#include "engine/node.h"
#include "state/services.h"

namespace glim {

class DayElement;
class PopupClaimReward;

class PopupDailyLogin : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/progression/daily_login.json";
    static constexpr std::array kNodes{"dailyLoginLayer",
                                       "btnDailyReward",
                                       "popupDailyLogin",
                                       "loginContent",
                                       "dayElements",
                                       "closePopupBtn",
                                       "day1",
                                       "day2",
                                       "day3",
                                       "day4",
                                       "day5",
                                       "day6",
                                       "day7"};
    // How often the visit's check looks whether the campaign and server time are known.
    static constexpr double kReadyPollSeconds = 0.25;

    explicit PopupDailyLogin(const Services& services) : services_(services) {}

    void Awake() override;
    void OnDestroy() override;

    // Assigns each day its status.
    void Init();
    // Opens the calendar.
    void Show();
    void ClosePopup();
    bool IsOpen() const;

    std::vector<DayElement*> dayElements;

  private:
    // The visit's due check; true once it could run.
    bool CheckVisit();
    void OpenClaim(int dayIndex);

    Services services_;
    eng::Node* button_ = nullptr;
    eng::Node* popup_ = nullptr;
    eng::Node* content_ = nullptr;
    PopupClaimReward* claim_ = nullptr;
    eng::TimerId poll_ = 0;
    static const PopupDailyLogin* openHookOwner_;
    eng::Subscriptions clicks_;
};

}  // namespace glim
