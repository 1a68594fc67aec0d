#pragma once
// The help desk: the player's way to send feedback.
namespace plat {

class HelpDesk {
  public:
    virtual ~HelpDesk() = default;
    // Opens the feedback form; false when it could not be opened.
    virtual bool OpenFeedbackForm() = 0;
};

}  // namespace plat
