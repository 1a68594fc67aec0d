/*
 * Fetches a JSON object over HTTP and serves its values as text. A good answer is only parked in
 * fetched_; Activate moves it into active_ and stores it on disk, where the constructor finds it
 * at the next start. Lookups try active_ first and the defaults second, so a finished fetch
 * changes nothing until Activate is called.
 */
#include "platform/desktop/http_remote_config.h"

#include <nlohmann/json.hpp>

#include "platform/json_reading.h"
#include "platform/log.h"

namespace plat {

std::optional<std::map<std::string, std::string>> ParseRemoteDocument(const std::string& text) {
    const std::optional<nlohmann::json> doc = ParseJson(text);
    if (!doc || !doc->is_object()) return std::nullopt;
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : doc->items()) {
        // A null counts as absent, so GetValue falls through to the default for that key.
        if (value.is_null()) continue;
        // Texts as they are; numbers, bools and nested JSON in their JSON spelling.
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return values;
}

HttpRemoteConfig::HttpRemoteConfig(HttpClient& http, Files& files, std::string config_url,
                                   HttpOptions options)
    : http_(http), files_(files), url_(std::move(config_url)), options_(options) {
    const std::optional<std::string> stored = files_.ReadText(kStoreName);
    if (!stored || stored->empty()) return;
    if (auto values = ParseRemoteDocument(*stored)) {
        active_ = std::move(*values);
    } else {
        Log().warn("Remote config: stored values in {} do not parse; using defaults", kStoreName);
    }
}

RemoteDependencyStatus HttpRemoteConfig::CheckDependencies() const {
    if (url_.empty()) return {false, "config_url is not set"};
    // With position 0, rfind can match only at the start, which makes this a prefix test.
    if (url_.rfind("http://", 0) != 0 && url_.rfind("https://", 0) != 0) {
        return {false, "config_url is not an http(s) address: " + url_};
    }
    return {true, "available"};
}

void HttpRemoteConfig::SetDefaults(const RemoteDefaults& defaults) {
    defaults_.clear();
    for (const auto& [key, value] : defaults) defaults_[key] = RemoteDefaultText(value);
}

void HttpRemoteConfig::FetchAsync(double /*cache_age_seconds*/, std::function<void(bool)> done) {
    // Nothing is cached between fetches here: every fetch asks the server.
    waiting_.push_back(std::move(done));
    if (request_.Pending()) return;  // joins the fetch already under way
    request_ = http_.Get(url_, options_, [this](const HttpResponse& r) { OnAnswer(r); });
}

void HttpRemoteConfig::OnAnswer(const HttpResponse& response) {
    if (!response.ok) {
        Log().warn("Remote config: fetch from {} failed: {}", url_, response.error_text);
        Finish(false);
        return;
    }
    auto values = ParseRemoteDocument(response.body);
    if (!values) {
        Log().warn("Remote config: document from {} is not a JSON object; values unchanged", url_);
        Finish(false);
        return;
    }
    fetched_ = std::move(*values);
    Finish(true);
}

void HttpRemoteConfig::Finish(bool success) {
    // The list is moved out first, so a callback that calls FetchAsync adds to a fresh list and
    // not to the one being walked.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& done : waiting) {
        if (done) done(success);
    }
}

bool HttpRemoteConfig::Activate() {
    if (!fetched_) return false;
    // The whole map is replaced: a key the new document lacks goes back to its default.
    active_ = std::move(*fetched_);
    fetched_.reset();
    nlohmann::json doc = nlohmann::json::object();
    // Values are stored as JSON strings, so loading gives the same text: a served 5 is held as the
    // text 5, written as "5" and read back as 5.
    for (const auto& [key, text] : active_) doc[key] = text;
    // A failed write still counts as activated; the values hold for this run.
    if (!files_.WriteText(kStoreName, doc.dump(1))) {
        Log().warn("Remote config: could not keep activated values in {}", kStoreName);
    }
    return true;
}

RemoteValue HttpRemoteConfig::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) {
        return {it->second, RemoteValueSource::Remote};
    }
    if (auto it = defaults_.find(key); it != defaults_.end()) {
        return {it->second, RemoteValueSource::Default};
    }
    return {};
}

}  // namespace plat
