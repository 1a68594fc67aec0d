#pragma once
// Remote configuration from one JSON document (key → value) served at the config URL.
// Activated values are kept in the data directory and are in force at the next start.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/http_client.h"
#include "platform/remote_config.h"

namespace plat {

class HttpRemoteConfig : public RemoteConfig {
  public:
    // The file, inside the data directory, holding the activated values.
    static constexpr const char* kStoreName = "remote_config.json";

    HttpRemoteConfig(HttpClient& http, Files& files, std::string config_url,
                     HttpOptions options = {});

    RemoteDependencyStatus CheckDependencies() const override;
    void SetDefaults(const RemoteDefaults& defaults) override;
    void FetchAsync(double cache_age_seconds, std::function<void(bool success)> done) override;
    bool Activate() override;
    RemoteValue GetValue(const std::string& key) const override;

  private:
    using Values = std::map<std::string, std::string>;
    void OnAnswer(const HttpResponse& response);
    void Finish(bool success);

    HttpClient& http_;
    Files& files_;
    std::string url_;
    HttpOptions options_;
    Values defaults_;
    Values active_;
    std::optional<Values> fetched_;  // fetched and not yet activated
    std::vector<std::function<void(bool)>> waiting_;
    HttpRequest request_;
};

// The document's values as text; nothing when it does not parse or is not an object.
std::optional<std::map<std::string, std::string>> ParseRemoteDocument(const std::string& text);

}  // namespace plat
