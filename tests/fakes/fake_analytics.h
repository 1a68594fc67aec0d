#pragma once
// Analytics that records every event, the user id and the user properties.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics.h"

namespace plat {

class FakeAnalytics : public plat::Analytics {
  public:
    struct Event {
        std::string name;
        std::vector<plat::AnalyticsParam> params;
        std::string user_id;  // the user id in force when it was logged

        // The parameter named `key`, if the event has one.
        std::optional<plat::AnalyticsValue> Param(const std::string& key) const {
            for (const auto& p : params) {
                if (p.name == key) return p.value;
            }
            return std::nullopt;
        }
    };

    using plat::Analytics::LogEvent;
    void LogEvent(const std::string& name,
                  const std::vector<plat::AnalyticsParam>& params) override {
        events.push_back({name, params, user_id});
    }
    void SetUserId(const std::string& id) override {
        user_id = id;
        ++user_id_sets;
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        user_properties[name] = value;
    }
    void Flush() override { ++flushes; }

    // How many events named `name` were logged.
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e.name == name ? 1 : 0;
        return n;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.name);
        return names;
    }

    std::vector<Event> events;
    std::string user_id;
    int user_id_sets = 0;
    std::map<std::string, std::string> user_properties;
    int flushes = 0;
};

}  // namespace plat
