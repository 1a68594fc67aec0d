/*
 * Moves values through three maps: `fetched` is what the test prepares, Answer(true) marks it
 * ready, and Activate() copies it to `active`, where GetValue() can see it. Until then the game
 * reads defaults or earlier active values.
 */
#pragma once
// A remote-configuration service driven by the test: set `fetched`, start a fetch, then
// Answer(true/false). Records the calls.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/remote_config.h"

namespace plat {

class FakeRemoteConfig : public plat::RemoteConfig {
  public:
    plat::RemoteDependencyStatus CheckDependencies() const override { return dependencies; }
    void SetDefaults(const plat::RemoteDefaults& batch) override {
        ++default_batches;
        // Each batch replaces the previous defaults entirely instead of merging with them.
        defaults.clear();
        for (const auto& [key, value] : batch) defaults[key] = plat::RemoteDefaultText(value);
    }
    void FetchAsync(double cache_age_seconds, std::function<void(bool)> done) override {
        fetch_cache_ages.push_back(cache_age_seconds);
        pending.push_back(std::move(done));
    }
    bool Activate() override {
        ++activations;
        // One successful answer allows one activation; calling again without a new answer returns
        // false and keeps the active values.
        if (!has_fetched) return false;
        active = fetched;
        has_fetched = false;
        return true;
    }
    plat::RemoteValue GetValue(const std::string& key) const override {
        // Active values win over defaults, and a key in neither gives a default-constructed value.
        if (auto it = active.find(key); it != active.end()) {
            return {it->second, plat::RemoteValueSource::Remote};
        }
        if (auto it = defaults.find(key); it != defaults.end()) {
            return {it->second, plat::RemoteValueSource::Default};
        }
        return {};
    }

    // Completes every pending fetch; a successful one makes `fetched` ready to activate.
    void Answer(bool success) {
        // Set before the callbacks run so they can activate at once. A failed answer leaves an
        // earlier unactivated success in place.
        if (success) has_fetched = true;
        // Taken out first, so a fetch started by a callback waits for the next Answer.
        auto waiting = std::move(pending);
        pending.clear();
        for (auto& done : waiting) done(success);
    }

    plat::RemoteDependencyStatus dependencies{true, "available"};
    std::map<std::string, std::string> defaults, fetched, active;
    bool has_fetched = false;
    std::vector<std::function<void(bool)>> pending;
    std::vector<double> fetch_cache_ages;
    int default_batches = 0;
    int activations = 0;
};

}  // namespace plat
