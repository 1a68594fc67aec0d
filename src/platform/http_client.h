#pragma once
// HTTP requests for content, pictures, server time, leaderboards and remote values.
// Requests run in the background; their callbacks run on the main thread inside Poll().
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Limits of one request; the client's defaults come from the settings.
struct HttpOptions {
    double connect_timeout_seconds = 10.0;
    double total_timeout_seconds = 30.0;
    std::size_t max_body_bytes = 32u * 1024u * 1024u;
    int max_redirects = 5;
    // Picture downloads want the raw bytes; everything else reads text.
    bool as_bytes = false;
};

enum class HttpError {
    None,
    Status,            // the server answered with a status of 400 or more
    Connect,           // refused, unreachable host, name not resolved
    Timeout,           // connect or total timeout passed
    TooManyRedirects,  // more redirects than the limit
    TooLarge,          // the body grew past max_body_bytes (transfer aborted)
    BadUrl,            // not an http/https URL
    Other,
};

std::string_view ToString(HttpError error);

struct HttpResponse {
    bool ok = false;  // a complete answer with a status below 400
    long status = 0;  // the HTTP status; 0 when no answer arrived
    HttpError error = HttpError::None;
    std::string error_text;           // a readable reason when !ok
    std::string body;                 // the answer when options.as_bytes is false
    std::vector<std::uint8_t> bytes;  // the answer when options.as_bytes is true
};

using HttpCallback = std::function<void(const HttpResponse&)>;

// Shared by a request handle and the client running the request.
struct HttpRequestState {
    bool cancelled = false;
    bool finished = false;
};

// Owns one request: destroying or cancelling it stops the transfer, and its callback never
// runs afterwards. Move it into the object whose members the callback touches.
class HttpRequest {
  public:
    HttpRequest() = default;
    explicit HttpRequest(std::shared_ptr<HttpRequestState> state) : state_(std::move(state)) {}
    HttpRequest(HttpRequest&&) noexcept = default;
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest() { Cancel(); }

    void Cancel();
    // True while the callback has neither run nor been cancelled.
    bool Pending() const { return state_ && !state_->cancelled && !state_->finished; }

  private:
    std::shared_ptr<HttpRequestState> state_;
};

// Holds any number of requests for one owner (a screen, a loader); all are cancelled with it.
class HttpRequestSet {
  public:
    void Add(HttpRequest request);
    void CancelAll() { requests_.clear(); }
    std::size_t PendingCount() const;

  private:
    std::vector<HttpRequest> requests_;
};

class HttpClient {
  public:
    virtual ~HttpClient() = default;

    [[nodiscard]] virtual HttpRequest Get(const std::string& url, const HttpOptions& options,
                                          HttpCallback callback) = 0;
    [[nodiscard]] virtual HttpRequest Post(const std::string& url, std::string body,
                                           const std::string& content_type,
                                           const HttpOptions& options, HttpCallback callback) = 0;
    // Advances the transfers and runs the callbacks of the finished ones; once per frame.
    virtual void Poll() = 0;
    // Polls until no request is in flight or `timeout_seconds` passed; false on timeout.
    // For tests, the headless runner and shutdown.
    virtual bool Drain(double timeout_seconds) = 0;
    virtual std::size_t InFlight() const = 0;
    // The limits used by the overloads without options.
    virtual const HttpOptions& DefaultOptions() const = 0;

    [[nodiscard]] HttpRequest Get(const std::string& url, HttpCallback callback) {
        return Get(url, DefaultOptions(), std::move(callback));
    }
    [[nodiscard]] HttpRequest GetBytes(const std::string& url, HttpCallback callback) {
        HttpOptions options = DefaultOptions();
        options.as_bytes = true;
        return Get(url, options, std::move(callback));
    }
    void Cancel(HttpRequest& request) { request.Cancel(); }
};

// base + path with exactly one "/" between them ("http://h:81" + "export/a.json").
std::string JoinUrl(std::string_view base, std::string_view path);

}  // namespace plat
