#pragma once
// Small hand-written services for the state tests: an HTTP client answering from a table, a
// remote-configuration service whose fetch the test completes, an analytics recorder, and a
// bundle of every service the controllers take.
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/random.h"
#include "fakes/fake_device.h"
#include "fakes/fake_files.h"
#include "fakes/fake_preferences.h"
#include "platform/analytics.h"
#include "platform/clock.h"
#include "platform/http_client.h"
#include "platform/remote_config.h"
#include "platform/settings.h"
#include "state/services.h"

namespace glim::test {

// Answers GETs from `answers` by exact URL (an unknown URL is a refused connection); callbacks
// run in Poll(), like the real client.
class TableHttpClient : public plat::HttpClient {
  public:
    using HttpClient::Get;
    plat::HttpRequest Get(const std::string& url, const plat::HttpOptions& options,
                          plat::HttpCallback callback) override {
        requested.push_back(url);
        auto state = std::make_shared<plat::HttpRequestState>();
        plat::HttpResponse response;
        if (auto it = answers.find(url); it != answers.end()) {
            response.ok = true;
            response.status = 200;
            if (options.as_bytes) {
                response.bytes.assign(it->second.begin(), it->second.end());
            } else {
                response.body = it->second;
            }
        } else {
            response.error = plat::HttpError::Connect;
            response.error_text = "connection refused";
        }
        queue_.push_back({state, std::move(response), std::move(callback)});
        return plat::HttpRequest(state);
    }
    plat::HttpRequest Post(const std::string& url, std::string, const std::string&,
                           const plat::HttpOptions& options, plat::HttpCallback callback) override {
        return Get(url, options, std::move(callback));
    }
    void Poll() override {
        auto batch = std::move(queue_);
        queue_.clear();
        for (auto& q : batch) {
            if (q.state->cancelled) continue;
            q.state->finished = true;
            q.callback(q.response);
        }
    }
    bool Drain(double) override {
        for (int i = 0; i < 100 && !queue_.empty(); ++i) Poll();
        return queue_.empty();
    }
    std::size_t InFlight() const override { return queue_.size(); }
    const plat::HttpOptions& DefaultOptions() const override { return options_; }

    std::map<std::string, std::string> answers;
    std::vector<std::string> requested;

  private:
    struct Queued {
        std::shared_ptr<plat::HttpRequestState> state;
        plat::HttpResponse response;
        plat::HttpCallback callback;
    };
    std::deque<Queued> queue_;
    plat::HttpOptions options_;
};

// Remote values the test sets; the fetch ends when the test says so.
class ScriptedRemoteConfig : public plat::RemoteConfig {
  public:
    plat::RemoteDependencyStatus CheckDependencies() const override {
        return {available, available ? "" : "services missing"};
    }
    void SetDefaults(const plat::RemoteDefaults& values) override {
        defaults.clear();
        for (const auto& [key, value] : values) defaults[key] = plat::RemoteDefaultText(value);
    }
    void FetchAsync(double, std::function<void(bool)> done) override {
        ++fetches;
        pending = std::move(done);
    }
    bool Activate() override {
        active = fetched;
        return true;
    }
    plat::RemoteValue GetValue(const std::string& key) const override {
        if (auto it = active.find(key); it != active.end()) {
            return {it->second, plat::RemoteValueSource::Remote};
        }
        if (auto it = defaults.find(key); it != defaults.end()) {
            return {it->second, plat::RemoteValueSource::Default};
        }
        return {};
    }
    // Ends the pending fetch with `success`.
    void Finish(bool success) {
        if (auto done = std::exchange(pending, {})) done(success);
    }

    bool available = true;
    int fetches = 0;
    std::function<void(bool)> pending;
    std::map<std::string, std::string> defaults, fetched, active;
};

class RecordingAnalytics : public plat::Analytics {
  public:
    struct Event {
        std::string name;
        std::vector<plat::AnalyticsParam> params;
    };
    using Analytics::LogEvent;
    void LogEvent(const std::string& name, const std::vector<plat::AnalyticsParam>& p) override {
        events.push_back({name, p});
    }
    void SetUserId(const std::string&) override {}
    void SetUserProperty(const std::string& name, const std::string& value) override {
        properties[name] = value;
        ++propertyWrites[name];
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e.name == name ? 1 : 0;
        return n;
    }

    std::vector<Event> events;
    std::map<std::string, std::string> properties;
    std::map<std::string, int> propertyWrites;
};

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
    TableHttpClient http;
    ScriptedRemoteConfig remote;
    RecordingAnalytics analytics;
    plat::VirtualClock clock;
    eng::Random random{1234};
    Services services;
};

}  // namespace glim::test
