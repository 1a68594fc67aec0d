#pragma once
// The HTTP client on libcurl's multi interface: transfers advance inside Poll(), on the
// main thread, and so do their callbacks.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/http_client.h"

namespace plat {

class CurlHttpClient : public HttpClient {
  public:
    // `reachable` (optional) is asked before each request: with the network off, requests
    // fail at once with a connect error instead of waiting for a timeout.
    explicit CurlHttpClient(HttpOptions defaults = {}, std::string user_agent = "Glimmora",
                            std::function<bool()> reachable = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    using HttpClient::Get;
    [[nodiscard]] HttpRequest Get(const std::string& url, const HttpOptions& options,
                                  HttpCallback callback) override;
    [[nodiscard]] HttpRequest Post(const std::string& url, std::string body,
                                   const std::string& content_type, const HttpOptions& options,
                                   HttpCallback callback) override;
    void Poll() override;
    bool Drain(double timeout_seconds) override;
    std::size_t InFlight() const override;
    const HttpOptions& DefaultOptions() const override { return defaults_; }

  private:
    struct Transfer;
    HttpRequest Start(const std::string& url, const HttpOptions& options, HttpCallback callback,
                      std::string* post_body, const std::string& content_type);
    void DropCancelled();

    HttpOptions defaults_;
    std::string user_agent_;
    std::function<bool()> reachable_;
    void* multi_ = nullptr;                                           // CURLM*
    std::unordered_map<void*, std::unique_ptr<Transfer>> transfers_;  // by CURL*
    // Requests refused before they started (bad URL, network off); answered on the next Poll.
    std::vector<std::unique_ptr<Transfer>> refused_;
};

class Settings;
// The limits of the "http" settings section, defaults where a value is missing.
HttpOptions HttpOptionsFromSettings(const Settings& settings);

}  // namespace plat
