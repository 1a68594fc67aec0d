#pragma once
// Local notifications: permission, channels, notifications scheduled at a fire time.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace plat {

class Files;

enum class NotificationPermission { kPending, kAllowed, kDenied };

struct NotificationChannel {
    std::string id;
    std::string name;
    int importance = 3;
    std::string description;
};

struct ScheduledNotification {
    int id = 0;  // 0 when sending: a fresh id is given
    std::string title;
    std::string text;
    int64_t fire_time = 0;  // Unix seconds (UTC)
    std::string channel_id;
};

class Notifications {
  public:
    virtual ~Notifications() = default;

    // Asks the player; the answer shows in PermissionStatus() (pending until answered).
    virtual void RequestPermission() = 0;
    virtual NotificationPermission PermissionStatus() const = 0;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules (or replaces, by id) a notification; returns its id, or 0 when refused
    // (no permission or an unknown channel).
    virtual int Send(const ScheduledNotification& notification) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    // Pending notifications, by fire time.
    virtual std::vector<ScheduledNotification> Scheduled() const = 0;
};

// Prints the notifications scheduled in the data directory, by fire time; returns an exit code.
int PrintNotifications(const Files& files, std::ostream& out);

}  // namespace plat
