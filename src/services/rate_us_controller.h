#pragma once
// The rating request: asks whether the player likes the game, leads a happy player to the
// store's page to rate it and an unhappy one to the feedback form. Two layouts: the question
// first (variant 1), or the stars and the feedback offered at once (variant 2). Offered after
// the win that reaches the remote trophy level.
#include <array>
#include <string>

#include "engine/component.h"
#include "engine/connection.h"
#include "state/services.h"

namespace eng {
class Node;
}

namespace glim {

class RateUsController : public eng::Component {
  public:
    static constexpr const char* kLayout = "screens/services/rate_us.json";
    static constexpr std::array kNodes{"rateUs",          "rateBackdrop",     "popupRateStep1",
                                       "btnYesLike",      "btnNoLike",        "popupRateStars",
                                       "btnRate5Star",    "btnRateLater",     "popupFeedback",
                                       "btnSendFeedback", "btnFeedbackLater", "popupRateQuick",
                                       "btnQuickRate",    "btnQuickFeedback", "btnQuickClose"};
    static constexpr float kOpenSeconds = 0.4f;
    static constexpr float kCloseSeconds = 0.2f;

    static RateUsController* instance;
    explicit RateUsController(const Services& services) : services_(services) {}
    ~RateUsController() override;

    // The first popup of the flow (the one of the variant shown), and the scene it lives in.
    eng::Node* popupRateStep1 = nullptr;
    std::string scene;

    // Starts the flow with the layout of `variant` (1, or any other value for the second).
    void Show(int variant);
    bool IsShowing() const;

    void UserRating();
    void EventClickYes();
    void EventClickNo();
    void EventSendFeedback();
    void OpenPopup(eng::Node* popup);
    void ClosePopup(eng::Node* popup);
    void CloseRateUs();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    bool InGamePlay() const;
    void Release();

    Services services_;
    eng::Node* root_ = nullptr;
    eng::Node* backdrop_ = nullptr;
    std::array<eng::Node*, 4> popups_{};
    eng::Subscriptions clicks_;
};

}  // namespace glim
