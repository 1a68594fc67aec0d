#pragma once
// The long-lived controllers an event needs, on the platform fakes: remote events, a server
// clock pinned by the test, the player state, the content loader, the downloads and the
// event controller on a persistent host node of a real engine.
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/node.h"
#include "events/event_mode_controller.h"
#include "fakes/fake_notifications.h"
#include "game_server.h"
#include "state/download_item_controller.h"
#include "state/game_manager.h"
#include "state/load_data_controller.h"
#include "state/records/parse_json.h"
#include "state/remote_config_controller.h"
#include "state/state_test_support.h"
#include "state/world_time.h"

namespace glim::test {

constexpr int64_t kDay = 86400;
// 2027-01-04 00:00 UTC: the server clock at the start of each test.
constexpr int64_t kServerStart = 1799020800;

inline EventModel MakeEvent(int id, int64_t start, int64_t end, int topic = 101) {
    EventModel e;
    e.event_id = id;
    e.name = "Event " + std::to_string(id);
    e.description = "Dress for the night.";
    e.topic_id = topic;
    e.bg_color = "#4a148c";
    e.start_date = static_cast<int>(start);
    e.end_date = static_cast<int>(end);
    e.entry_fee_gem = 50;
    e.countries = {"ALL"};
    e.rewards = {{1, 1, 3000, 100}, {2, 2, 2000, 60},  {3, 3, 1500, 40},
                 {4, 10, 1000, 20}, {11, 30, 500, 10}, {31, 100, 200, 0}};
    return e;
}

// The leaderboard the reference server serves for an event.
inline std::string ServerBoard(int eventID) {
    return server::GameServer::LeaderboardBody(std::to_string(eventID));
}

struct EventWorld {
    EventWorld() {
        fake.services.notifications = &notifications;
        fake.services.scenes = &engine.scenes();
        fake.device.package_id = "com.glimmora.game";
        notifications.status = plat::NotificationPermission::kAllowed;
        remote = std::make_unique<RemoteConfigController>(fake.services);
        remote->serverApiUrl = "http://game.test/";
        remote->isInitialize = true;
        worldTime = std::make_unique<WorldTime>(fake.services);
        SetServerTime(kServerStart);
        game = std::make_unique<GameManager>(fake.services);
        game->GetValue();
        game->playerName = "Mia";
        loader = std::make_unique<LoadDataController>(fake.services);
        downloads = std::make_unique<DownloadItemController>(fake.services);
        host = engine.persistentRoot()->CreateChild("EventModeController");
        events = std::make_unique<EventModeController>(fake.services, host);
    }
    ~EventWorld() {
        events.reset();
        downloads.reset();
        loader.reset();
        game.reset();
        worldTime.reset();
        remote.reset();
    }

    // The time service answered `t` just now.
    void SetServerTime(int64_t t) {
        worldTime->currentState = WorldTime::State::Success;
        worldTime->lastFetchUnixTime = t;
        worldTime->realTime = WorldTime::ConvertUnixToDateTime(t);
        worldTime->totalSecondSinceLoad = fake.clock.RunTime();
    }
    int64_t Now() const { return worldTime->GetCurrentUnixTime(); }
    // Game time and the device's run time pass together (short waits only).
    void Pass(double seconds) {
        fake.clock.Advance(seconds);
        engine.RunFor(seconds);
    }
    // The application starts again on the same stored data: a fresh event controller.
    void Restart() {
        events.reset();
        host->Destroy();
        engine.RunFrames(1);
        host = engine.persistentRoot()->CreateChild("EventModeController");
        events = std::make_unique<EventModeController>(fake.services, host);
    }
    int Pref(const std::string& key) const { return fake.preferences.GetInt(key, -1); }

    eng::Engine engine;
    FakeServices fake{true};
    plat::FakeNotifications notifications;
    std::unique_ptr<RemoteConfigController> remote;
    std::unique_ptr<WorldTime> worldTime;
    std::unique_ptr<GameManager> game;
    std::unique_ptr<LoadDataController> loader;
    std::unique_ptr<DownloadItemController> downloads;
    eng::Node* host = nullptr;
    std::unique_ptr<EventModeController> events;
};

}  // namespace glim::test
