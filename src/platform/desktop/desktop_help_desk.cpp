/*
 * Reads the feedback address once, at construction, and opens it through the device, which must
 * outlive this object; an empty address fails with a warning.
 */
#include "platform/desktop/desktop_help_desk.h"

#include "platform/log.h"

namespace plat {

DesktopHelpDesk::DesktopHelpDesk(Device& device, const Settings& settings)
    : device_(device), feedback_url_(settings.GetString("help_desk/feedback_url")) {}

bool DesktopHelpDesk::OpenFeedbackForm() {
    if (feedback_url_.empty()) {
        Log().warn("Help desk: no feedback address in the settings (help_desk/feedback_url)");
        return false;
    }
    return device_.OpenUrl(feedback_url_);
}

}  // namespace plat
