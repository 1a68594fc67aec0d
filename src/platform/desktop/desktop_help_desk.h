#pragma once
// The help desk on the desktop: the feedback address from the "help_desk" settings, opened
// through the device.
#include <string>

#include "platform/device.h"
#include "platform/help_desk.h"
#include "platform/settings.h"

namespace plat {

class DesktopHelpDesk : public HelpDesk {
  public:
    DesktopHelpDesk(Device& device, const Settings& settings);
    bool OpenFeedbackForm() override;

  private:
    Device& device_;
    std::string feedback_url_;
};

}  // namespace plat
