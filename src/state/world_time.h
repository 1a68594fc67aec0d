#pragma once
// The server clock: the time service's answer advanced with the device's run time, so daily
// rewards, missions and events cannot be cheated by changing the device clock. Also the local
// clock for the few features that use it, the shared day arithmetic, and the seconds from
// start-up to the first main menu.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/http_client.h"
#include "state/date_time.h"
#include "state/services.h"

namespace glim {

class WorldTime {
  public:
    enum class State { Success = 0, Failed = 1 };

    // The first object created takes the slot; it is released when that object is destroyed.
    static WorldTime* instance;

    explicit WorldTime(const Services& services);
    ~WorldTime();
    WorldTime(const WorldTime&) = delete;
    WorldTime& operator=(const WorldTime&) = delete;

    State currentState = State::Failed;
    int64_t lastFetchUnixTime = 0;
    // Cleared on a failed attempt.
    std::optional<DateTime> realTime;
    // Run time at which the answer was read.
    double totalSecondSinceLoad = 0.0;
    double totalSecondToShowMenu = 0.0;

    // At start: begins the first fetch.
    void Start();
    // The fetch task: ignore switch, reachability, primary URL, then the backup URL.
    // A fetch already running is stopped first.
    void GetTime();
    // True while a time request is in flight.
    bool IsFetching() const { return request_.Pending(); }

    // Server time now (or the local Unix time when the server time is ignored).
    int64_t GetCurrentUnixTime() const;
    DateTime GetCurrentDateTime() const;
    // Whole seconds from 1970-01-01 00:00 to the device's local wall-clock time.
    int64_t GetLocalUnixTime() const;

    static DateTime ConvertUnixToDateTime(int64_t t);
    static int64_t RoundDownUnixTime(int64_t t);
    static int64_t RoundUpUnixTime(int64_t t);
    static int64_t GetDayFromUnixTime(int64_t t);

    // The application regained (true) or lost focus.
    void OnApplicationFocus(bool focus);
    // Once per frame with the frame's duration.
    void Update(double deltaSeconds);

  private:
    bool IgnoreTimeServer() const;
    void Request(const std::string& url, bool isBackup);
    void OnAnswer(const plat::HttpResponse& response, bool isBackup);
    void OnSuccess();
    double RunTime() const;

    Services services_;
    plat::HttpRequest request_;
};

}  // namespace glim
