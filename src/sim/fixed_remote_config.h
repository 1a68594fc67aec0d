#pragma once
// The remote-configuration service of a simulated season: the fetch always brings the same
// document, the game's built-in defaults with a designer's tuning laid over them.
#include <functional>
#include <map>
#include <string>

#include "platform/remote_config.h"

namespace sim {

// A remote document: key -> value text, as the config server serves it.
using RemoteValues = std::map<std::string, std::string>;

class FixedRemoteConfig : public plat::RemoteConfig {
  public:
    explicit FixedRemoteConfig(const RemoteValues& values) : values_(values) {}

    plat::RemoteDependencyStatus CheckDependencies() const override { return {true, "simulated"}; }
    void SetDefaults(const plat::RemoteDefaults& defaults) override {
        defaults_.clear();
        for (const auto& [key, value] : defaults) defaults_[key] = plat::RemoteDefaultText(value);
    }
    void FetchAsync(double, std::function<void(bool)> done) override {
        if (done) done(true);
    }
    bool Activate() override { return !values_.empty(); }
    plat::RemoteValue GetValue(const std::string& key) const override {
        if (auto it = values_.find(key); it != values_.end()) {
            return {it->second, plat::RemoteValueSource::Remote};
        }
        if (auto it = defaults_.find(key); it != defaults_.end()) {
            return {it->second, plat::RemoteValueSource::Default};
        }
        return {};
    }

  private:
    const RemoteValues& values_;
    RemoteValues defaults_;
};

}  // namespace sim
