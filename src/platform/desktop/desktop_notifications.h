#pragma once
// Local notifications on the desktop: the permission answer comes from the "notifications"
// settings and scheduled notifications are kept in notifications.json in the data directory.
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/notifications.h"
#include "platform/settings.h"

namespace plat {

class DesktopNotifications : public Notifications {
  public:
    static constexpr const char* kFileName = "notifications.json";

    DesktopNotifications(Files& files, const Settings& settings);

    void RequestPermission() override;
    NotificationPermission PermissionStatus() const override;
    void RegisterChannel(const NotificationChannel& channel) override;
    int Send(const ScheduledNotification& notification) override;
    void Cancel(int id) override;
    void CancelAll() override;
    std::vector<ScheduledNotification> Scheduled() const override;

    const std::vector<NotificationChannel>& Channels() const { return channels_; }

  private:
    void Load();
    bool Save();
    Files& files_;
    NotificationPermission answer_ = NotificationPermission::kAllowed;
    bool requested_ = false;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
    int next_id_ = 1;
};

}  // namespace plat
