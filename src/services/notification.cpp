/*
 * Sets up the reminder notifications and schedules them one time, as remembered by firstTimeKey in
 * the preferences. Awake claims the instance slot and puts Enable behind a shared hook; calling
 * the hook starts SetUp as a sequence. SetUp records the first start and the opening balances,
 * waits for the answer on permission, registers the channel and, after a delay, schedules the
 * reminders.
 */
#include "services/notification.h"

#include <cmath>

#include "engine/node.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/notifications.h"
#include "platform/preferences.h"
#include "state/hooks.h"
#include "state/keys.h"
#include "state/remote_config_controller.h"
#include "state/world_time.h"

namespace glim {

Notification* Notification::instance = nullptr;

namespace {
constexpr double kDay = 86400.0;
}

Notification::Notification(const Services& services) : services_(services) {}

Notification::~Notification() {
    Release();
}

void Notification::Awake() {
    // A later object takes neither the slot nor the hook, so its Release has nothing to undo.
    if (instance != nullptr) return;
    instance = this;
    Hooks::Get().enableNotifications = [this] { Enable(); };
}

void Notification::OnDestroy() {
    Release();
}

void Notification::Release() {
    // Release runs from both OnDestroy and the destructor, so a second call must do nothing, and
    // an object without the slot must not clear another's hook.
    if (instance != this) return;
    instance = nullptr;
    // The hook captures `this`, so it must not outlive the object.
    Hooks::Get().enableNotifications = nullptr;
}

void Notification::Enable() {
    // However often the hook is called, one object starts a single SetUp.
    if (started_ || node() == nullptr) return;
    started_ = true;
    node()->StartSequence(SetUp(), true);
}

eng::Sequence Notification::SetUp() {
    // Done before the service and permission checks, so the balances and the first-day start are
    // recorded even when no reminder can be sent.
    RecordFirstStart();
    plat::Notifications* notifications = services_.notifications;
    if (notifications == nullptr) {
        plat::Log().warn("Notifications: no notification service; no reminders this run");
        co_return;
    }
    notifications->RequestPermission();
    // The answer is polled once a frame, for as long as the player takes.
    while (notifications->PermissionStatus() == plat::NotificationPermission::kPending) {
        co_await eng::WaitFrames(1);
    }
    if (notifications->PermissionStatus() != plat::NotificationPermission::kAllowed) {
        plat::Log().info("Notifications: not allowed; asked again at the next start");
        co_return;
    }
    // With the flag set, permission has still been requested above, but the channel and the
    // reminders are left alone.
    if (services_.preferences->GetBool(firstTimeKey, false)) co_return;
    channelId = std::string("Mobile") +
                (services_.device != nullptr ? services_.device->PackageId() : std::string());
    notifications->RegisterChannel(
        {channelId, kChannelName, kChannelImportance, kChannelDescription});
    co_await eng::WaitRealtime(kSendDelay);
    ScheduleReminders();
}

void Notification::RecordFirstStart() {
    plat::Preferences* prefs = services_.preferences;
    // The day-0 advert milestones count from here, whatever the player answers.
    if (prefs->GetInt(FIRST_TIME_JOIN_GAME, 0) == 0 && services_.clock != nullptr) {
        // The rounded-down time is stored, not the moment itself; LogTrackingEvent measures its
        // first-day window from it.
        prefs->SetInt(
            FIRST_TIME_JOIN_GAME,
            static_cast<int>(WorldTime::RoundDownUnixTime(services_.clock->UtcUnixTime())));
    }
    // Starting balances go only where none is stored yet: once the home screen has stored a
    // balance the player may have earned or spent from it, and late remote values must not
    // replace it.
    const RemoteConfigController* remote = RemoteConfigController::instance;
    if (remote == nullptr) return;
    if (!prefs->HasKey(pref::kHardCurrency)) {
        prefs->SetInt(pref::kHardCurrency, remote->init_hardCurrency);
    }
    if (!prefs->HasKey(pref::kSoftCurrency)) {
        prefs->SetInt(pref::kSoftCurrency, remote->init_softCurrency);
    }
}

void Notification::ScheduleReminders() {
    // A run that ends before this point schedules them next time.
    if (services_.preferences->GetBool(firstTimeKey, false)) return;
    const double now = services_.clock != nullptr ? services_.clock->UtcNow() : 0.0;
    int refused = 0;
    for (const Message& message : messenge) {
        plat::ScheduledNotification n;
        n.title = kTitle;
        n.text = message.text;
        // Floored to whole seconds: with now at 1000.6 and days at 2, 173800.6 becomes 173800.
        n.fire_time = static_cast<int64_t>(std::floor(now + message.days * kDay));
        n.channel_id = channelId;
        // An answer of 0 counts as a refusal, and the loop goes on with the remaining messages.
        if (services_.notifications->Send(n) == 0) ++refused;
    }
    if (refused > 0) {
        plat::Log().warn("Notifications: {} of {} reminders were refused", refused,
                         messenge.size());
    }
    // Set whatever the number refused, so the next start does not send a second set.
    services_.preferences->SetBool(firstTimeKey, true);
}

}  // namespace glim
