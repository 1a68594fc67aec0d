#pragma once
// The remote-configuration service: tunable values fetched from the config server, with
// registered defaults. Callbacks run on the main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace plat {

// A registered default: an int, a float, a bool or a text.
using RemoteDefaultValue = std::variant<int64_t, double, bool, std::string>;
using RemoteDefaults = std::vector<std::pair<std::string, RemoteDefaultValue>>;

enum class RemoteValueSource {
    Static,   // neither fetched nor registered: empty text, number 0, false
    Default,  // the registered default
    Remote,   // an activated remote value (this run or an earlier one)
};

// One value as the service hands it out: always text, with the service's conversions.
struct RemoteValue {
    std::string text;
    RemoteValueSource source = RemoteValueSource::Static;

    // Decimal number of the text ("true"/"false" count as 1/0); 0 when it is not a number.
    double AsNumber() const;
    // "1", "true", "t", "yes", "y", "on" (any case) are true; everything else false.
    bool AsBool() const;
};

struct RemoteDependencyStatus {
    bool available = false;
    std::string text;  // what is missing, for the log line
};

class RemoteConfig {
  public:
    virtual ~RemoteConfig() = default;

    virtual RemoteDependencyStatus CheckDependencies() const = 0;
    // Registers every default in one batch, replacing the earlier batch.
    virtual void SetDefaults(const RemoteDefaults& defaults) = 0;
    // Fetches the remote document; `cache_age_seconds` 0 always asks the server.
    // `done(success)` runs once on the main thread; a document that does not parse is a failure.
    virtual void FetchAsync(double cache_age_seconds, std::function<void(bool success)> done) = 0;
    // Makes the last fetched values the active ones (and keeps them for the next run).
    // False when there was nothing new to activate.
    virtual bool Activate() = 0;

    virtual RemoteValue GetValue(const std::string& key) const = 0;

    std::string GetString(const std::string& key) const { return GetValue(key).text; }
    double GetNumber(const std::string& key) const { return GetValue(key).AsNumber(); }
    bool GetBool(const std::string& key) const { return GetValue(key).AsBool(); }
    bool HasValue(const std::string& key) const {
        return GetValue(key).source != RemoteValueSource::Static;
    }
};

// The text a default is handed out as (ints without decimals, bools as "true"/"false").
std::string RemoteDefaultText(const RemoteDefaultValue& value);

}  // namespace plat
