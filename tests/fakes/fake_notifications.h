/*
 * Keeps a list of scheduled notifications with at most one entry per id when filled through
 * Send(). Permission starts as pending, so sending yields nothing until RequestPermission() copies
 * the test's answer into the current status or the test sets the status itself.
 */
#pragma once
// Local notifications for tests: the permission answer is a field; everything sent is kept.
#include <algorithm>
#include <vector>

#include "platform/notifications.h"

namespace plat {

class FakeNotifications : public plat::Notifications {
  public:
    void RequestPermission() override {
        ++requests;
        status = answer;
    }
    plat::NotificationPermission PermissionStatus() const override { return status; }
    void RegisterChannel(const plat::NotificationChannel& channel) override {
        channels.push_back(channel);
    }
    int Send(const plat::ScheduledNotification& n) override {
        // 0 means nothing was scheduled; an accepted notification returns a positive id.
        if (status != plat::NotificationPermission::kAllowed) return 0;
        auto copy = n;
        if (copy.id <= 0) copy.id = next_id++;
        // Sending an id again replaces the earlier entry and moves it to the end of `sent`. The id
        // must be settled first, or an automatic one would not be the one cancelled.
        Cancel(copy.id);
        sent.push_back(copy);
        return copy.id;
    }
    void Cancel(int id) override {
        std::erase_if(sent, [id](const auto& s) { return s.id == id; });
    }
    void CancelAll() override { sent.clear(); }
    std::vector<plat::ScheduledNotification> Scheduled() const override {
        auto out = sent;
        // Sorts a copy, so `sent` keeps the order of sending; notifications with equal fire times
        // keep that order here too.
        std::stable_sort(out.begin(), out.end(),
                         [](const auto& a, const auto& b) { return a.fire_time < b.fire_time; });
        return out;
    }

    plat::NotificationPermission answer = plat::NotificationPermission::kAllowed;
    plat::NotificationPermission status = plat::NotificationPermission::kPending;
    int requests = 0;
    std::vector<plat::NotificationChannel> channels;
    std::vector<plat::ScheduledNotification> sent;
    int next_id = 1;
};

}  // namespace plat
