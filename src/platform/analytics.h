#pragma once
// The analytics service: named events with typed parameters, a user id and user properties.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <variant>
#include <vector>

namespace plat {

using AnalyticsValue = std::variant<std::string, int64_t, double>;

// One event parameter: {"level", 5}, {"load_time", 2.5}, {"placement", "shop_pack"}.
struct AnalyticsParam {
    std::string name;
    AnalyticsValue value;
};

class Analytics {
  public:
    virtual ~Analytics() = default;

    // Logging never fails toward the game: a service that cannot deliver keeps or drops events.
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) = 0;
    void LogEvent(const std::string& name) { LogEvent(name, {}); }
    virtual void SetUserId(const std::string& user_id) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    // Hands the events logged so far to the uploader now (also done on its own per batch).
    virtual void Flush() {}
};

// Prints the last `tail` lines of the event log (all when tail <= 0); the exit code of
// `glimmora events` (0, or 1 when there is no log).
int PrintEventLog(const std::string& data_dir, int tail, std::ostream& out);

}  // namespace plat
