#pragma once
// Helpers for the state tests: a bundle of every service the controllers take, wired to the
// platform fakes, and the game's own built-in content loaded into the fake files.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/random.h"
#include "fakes/fake_analytics.h"
#include "fakes/fake_device.h"
#include "fakes/fake_files.h"
#include "fakes/fake_http_client.h"
#include "fakes/fake_preferences.h"
#include "fakes/fake_remote_config.h"
#include "platform/analytics.h"
#include "platform/clock.h"
#include "platform/http_client.h"
#include "platform/remote_config.h"
#include "platform/settings.h"
#include "state/services.h"

namespace glim::test {

// Analytics that also counts how often each user property was written.
class CountingAnalytics : public plat::FakeAnalytics {
  public:
    void SetUserProperty(const std::string& name, const std::string& value) override {
        ++propertyWrites[name];
        FakeAnalytics::SetUserProperty(name, value);
    }
    std::map<std::string, int> propertyWrites;
};

// The addresses asked for, in order.
inline std::vector<std::string> Urls(const plat::FakeHttpClient& http) {
    std::vector<std::string> urls;
    for (const auto& sent : http.sent) urls.push_back(sent.url);
    return urls;
}

// Copies the real built-in content (content/builtin) into the fake files, so the controllers
// start from the game's own defaults.
inline void AddRealBuiltinContent(plat::FakeFiles& files) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(GLIMMORA_CONTENT_DIR) / "builtin";
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // Item catalogues are large; tests that play a topic bring their own.
        if (entry.path().filename().string().starts_with("topic_")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        files.AddBuiltin(fs::relative(entry.path(), root).generic_string(), text);
    }
}

// Every service the state controllers take, wired to the fakes above; with `realContent`
// the built-in files are the game's own.
struct FakeServices {
    explicit FakeServices(bool realContent = false) {
        if (realContent) AddRealBuiltinContent(files);
        settings.Merge({{"server_api_url", "http://game.test/"},
                        {"server_resource_url", "http://pics.test"},
                        {"time_api_url", "http://time.test/api/ip"},
                        {"time_api_url_backup", ""}});
        services.preferences = &preferences;
        services.files = &files;
        services.settings = &settings;
        services.device = &device;
        services.http = &http;
        services.remoteConfig = &remote;
        services.analytics = &analytics;
        services.clock = &clock;
        services.random = &random;
    }
    FakeServices(const FakeServices&) = delete;

    plat::FakePreferences preferences;
    plat::FakeFiles files;
    plat::Settings settings;
    plat::FakeDevice device;
    plat::FakeHttpClient http;
    plat::FakeRemoteConfig remote;
    CountingAnalytics analytics;
    plat::VirtualClock clock;
    eng::Random random{1234};
    Services services;
};

}  // namespace glim::test
