#pragma once
// The local reminders: eight notifications scheduled once per installation, the first time the
// player allows notifications. It waits for the remote configuration to be read (the remote
// controller enables it through Hooks::enableNotifications), so that the starting balances it
// writes are the remote ones. Lives on a persistent node from wiring on.
#include <array>
#include <string>

#include "engine/component.h"
#include "engine/sequence.h"
#include "services/log_tracking_event.h"
#include "state/services.h"

namespace glim {

class Notification : public eng::Component {
  public:
    // The first object created takes the slot; it is released when that object is destroyed.
    static Notification* instance;
    // Bool: the reminders were scheduled (once per installation).
    static constexpr const char* firstTimeKey = "FIRST_TIME_PLAY";
    // Int: the start of the player's first day, Unix seconds of that day's UTC midnight.
    static constexpr const char* FIRST_TIME_JOIN_GAME = LogTrackingEvent::kFirstTimeJoinGameKey;
    static constexpr const char* kTitle = "Velvessa";
    static constexpr const char* kChannelName = "Default Channel";
    static constexpr int kChannelImportance = 4;
    static constexpr const char* kChannelDescription = "Generic notifications";
    // Seconds after the channel is registered before the reminders are sent.
    static constexpr double kSendDelay = 3.0;

    struct Message {
        const char* text;
        int days;  // delivered this many days after scheduling
    };
    static constexpr std::array<Message, 8> messenge{{
        {"Can you make perfect outfit with new bonus items?💎💕", 1},
        {"Dress, shoes, styling, makeup - all you need for a perfect look!💋", 2},
        {"Look! There is new bonus set of clothes!👚👖", 3},
        {"Find the best hairstyle for a supermodel!💇✨", 4},
        {"OMG!😯 Get 100 bonus gems!✨", 5},
        {"Check our bonus items today! 😉", 6},
        {"More new items added, welcome back!👚👖", 14},
        {"Hey, we miss you! Check out our new dresses and enjoy a day of relax.", 30},
    }};

    explicit Notification(const Services& services);
    ~Notification() override;

    // "Mobile" + the application's package id, once the set-up ran.
    std::string channelId;

    // Called once the remote values are read; the set-up runs once per run.
    void Enable();

    void Awake() override;
    void OnDestroy() override;

  private:
    eng::Sequence SetUp();
    // The first day and the starting balances do not wait for the permission.
    void RecordFirstStart();
    void ScheduleReminders();
    void Release();

    Services services_;
    bool started_ = false;
};

}  // namespace glim
