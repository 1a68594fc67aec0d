/*
 * Runs HTTP requests on one libcurl multi handle without a thread of its own. Start sets up a
 * transfer and returns a handle that shares its state; the network work and the callbacks happen
 * in Poll, so the owner must keep calling it, or Drain, for requests to progress. Requests that
 * cannot begin wait in `refused_` and are answered by the next Poll like the others. Cancelling
 * sets a flag in the shared state, which Poll reads before it works and again before each
 * callback.
 */
#include "platform/desktop/curl_http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>

#include "platform/log.h"
#include "platform/settings.h"

namespace plat {

namespace {

CURLM* Multi(void* p) {
    return static_cast<CURLM*>(p);
}

bool IsHttpUrl(const std::string& url) {
    auto starts = [&](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        }
        return true;
    };
    return starts("http://") || starts("https://");
}

// libcurl reads 0 as "no limit": a positive timeout stays at least 1 ms, a huge one is capped.
long Millis(double seconds) {
    // Written as a negated test so that NaN also ends up here and gives 0.
    if (!(seconds > 0)) return 0L;
    // Rounding up keeps small timeouts alive: 0.0004 s is 0.4 ms and becomes 1, where truncation
    // would give 0.
    const double ms = std::ceil(seconds * 1000.0);
    constexpr long kMax = std::numeric_limits<long>::max();
    // Compared as doubles before the cast, since casting a value beyond the range of long is
    // undefined.
    return ms >= static_cast<double>(kMax) ? kMax : static_cast<long>(ms);
}

}  // namespace

// Holds what one request needs until its callback has run. libcurl keeps raw pointers to this
// object, its error buffer, its body and its header list, so it lives on the heap and must not
// move while the transfer is active.
struct CurlHttpClient::Transfer {
    std::shared_ptr<HttpRequestState> state;
    HttpCallback callback;
    HttpOptions options;
    std::string url;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string post_body;
    // Set by Write when the body passes the limit. libcurl then reports only a write error, and
    // this flag lets Poll name the real cause.
    bool too_large = false;
    char error_buffer[CURL_ERROR_SIZE] = {};
    HttpResponse response;

    ~Transfer() {
        // The easy handle goes first because it still refers to the header list. It must already
        // be out of the multi handle by now, which the removing code sees to.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        const size_t have =
            t->options.as_bytes ? t->response.bytes.size() : t->response.body.size();
        // Counts what actually arrives, so the limit holds even when the server announces no
        // length. With a limit of 100 and 90 bytes held, 10 more are accepted and 11 abort the
        // transfer.
        if (have + n > t->options.max_body_bytes) {
            t->too_large = true;
            return 0;  // aborts the transfer right away
        }
        if (t->options.as_bytes) {
            t->response.bytes.insert(t->response.bytes.end(), data, data + n);
        } else {
            t->response.body.append(data, n);
        }
        return n;
    }
};

CurlHttpClient::CurlHttpClient(HttpOptions defaults, std::string user_agent,
                               std::function<bool()> reachable)
    : defaults_(defaults), user_agent_(std::move(user_agent)), reachable_(std::move(reachable)) {
    static std::once_flag once;
    // libcurl's global setup belongs to the whole process, so it runs once however many clients
    // are created.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    // Easy handles are detached first, then freed by clearing the map, and the multi handle goes
    // last. Callbacks of requests still open are not run.
    for (auto& [easy, transfer] : transfers_) {
        curl_multi_remove_handle(Multi(multi_), static_cast<CURL*>(easy));
    }
    transfers_.clear();
    curl_multi_cleanup(Multi(multi_));
}

HttpRequest CurlHttpClient::Get(const std::string& url, const HttpOptions& options,
                                HttpCallback callback) {
    return Start(url, options, std::move(callback), nullptr, {});
}

HttpRequest CurlHttpClient::Post(const std::string& url, std::string body,
                                 const std::string& content_type, const HttpOptions& options,
                                 HttpCallback callback) {
    // The non-null pointer is what makes it a POST, so an empty body is still posted. Start moves
    // the text out before it returns, so pointing at the parameter is fine.
    return Start(url, options, std::move(callback), &body, content_type);
}

HttpRequest CurlHttpClient::Start(const std::string& url, const HttpOptions& options,
                                  HttpCallback callback, std::string* post_body,
                                  const std::string& content_type) {
    auto transfer = std::make_unique<Transfer>();
    transfer->state = std::make_shared<HttpRequestState>();
    transfer->callback = std::move(callback);
    transfer->options = options;
    transfer->url = url;
    // Shares the state with the transfer, so the caller can cancel a request that is still queued.
    HttpRequest handle(transfer->state);

    if (!IsHttpUrl(url)) {
        transfer->response.error = HttpError::BadUrl;
        transfer->response.error_text = "not an http(s) url: " + url;
        // Queued rather than answered here, so that the callback does not run inside the caller's
        // own Get or Post.
        refused_.push_back(std::move(transfer));
        return handle;
    }
    // An empty function means no reachability check, and the request is simply tried.
    if (reachable_ && !reachable_()) {
        transfer->response.error = HttpError::Connect;
        transfer->response.error_text = "network unreachable";
        refused_.push_back(std::move(transfer));
        return handle;
    }
    CURL* easy = curl_easy_init();
    if (!easy) {
        transfer->response.error = HttpError::Other;
        transfer->response.error_text = "cannot start a transfer";
        refused_.push_back(std::move(transfer));
        return handle;
    }
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // The check above sees only the first address; this keeps a redirect from leading to another
    // scheme, such as file.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(options.max_redirects));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Millis(options.connect_timeout_seconds));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Millis(options.total_timeout_seconds));
    // Lets libcurl give up early when the server announces a length over the limit; Write covers
    // the cases where it does not.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(options.max_body_bytes));
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, user_agent_.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error_buffer);
    if (post_body) {
        // libcurl does not copy the data given as POSTFIELDS, so the text must live in the
        // transfer until it ends.
        transfer->post_body = std::move(*post_body);
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->post_body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(transfer->post_body.size()));
        const std::string header = "Content-Type: " + content_type;
        transfer->headers = curl_slist_append(nullptr, header.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    }
    // Only registers the transfer; it advances when Poll calls curl_multi_perform.
    curl_multi_add_handle(Multi(multi_), easy);
    // Keyed by the easy handle, which is how a completion message from libcurl leads back to its
    // transfer.
    transfers_.emplace(easy, std::move(transfer));
    return handle;
}

void CurlHttpClient::DropCancelled() {
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        if (it->second->state->cancelled) {
            // Must come before the erase, whose destructor frees the easy handle.
            curl_multi_remove_handle(Multi(multi_), static_cast<CURL*>(it->first));
            it = transfers_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(refused_, [](const auto& t) { return t->state->cancelled; });
}

void CurlHttpClient::Poll() {
    DropCancelled();
    // Taking the list out first means that a request refused during a callback lands in the
    // emptied `refused_` and waits for the next Poll.
    std::vector<std::unique_ptr<Transfer>> done = std::move(refused_);
    refused_.clear();

    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = transfers_.find(msg->easy_handle);
        if (it == transfers_.end()) continue;
        std::unique_ptr<Transfer> t = std::move(it->second);
        transfers_.erase(it);
        curl_multi_remove_handle(Multi(multi_), t->easy);

        HttpResponse& r = t->response;
        const CURLcode code = msg->data.result;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
        if (code == CURLE_OK) {
            // For libcurl an answer of 404 is a successful transfer, so error statuses are
            // recognised here.
            if (r.status >= 400) {
                r.error = HttpError::Status;
                r.error_text = "HTTP " + std::to_string(r.status);
            }
        } else if (t->too_large || code == CURLE_FILESIZE_EXCEEDED) {
            // Two ways to the same result: our own count in Write, or libcurl's early refusal on
            // the announced length.
            r.error = HttpError::TooLarge;
            r.error_text = "body over " + std::to_string(t->options.max_body_bytes) + " bytes";
        } else {
            switch (code) {
                case CURLE_OPERATION_TIMEDOUT:
                    r.error = HttpError::Timeout;
                    break;
                case CURLE_COULDNT_CONNECT:
                case CURLE_COULDNT_RESOLVE_HOST:
                case CURLE_COULDNT_RESOLVE_PROXY:
                    r.error = HttpError::Connect;
                    break;
                case CURLE_TOO_MANY_REDIRECTS:
                    r.error = HttpError::TooManyRedirects;
                    break;
                case CURLE_UNSUPPORTED_PROTOCOL:
                case CURLE_URL_MALFORMAT:
                    r.error = HttpError::BadUrl;
                    break;
                default:
                    r.error = HttpError::Other;
                    break;
            }
            // The buffer is more detailed but can be empty, in which case the general text for the
            // code is used.
            r.error_text = t->error_buffer[0] ? t->error_buffer : curl_easy_strerror(code);
        }
        r.ok = r.error == HttpError::None;
        // An error status keeps its body, since that answer arrived whole and may explain the
        // failure.
        if (!r.ok && r.error != HttpError::Status) {
            // A cut-off transfer: no partial body that could pass for the real one.
            r.body.clear();
            r.bytes.clear();
        }
        if (!r.ok) Log().debug("HTTP {} failed: {}", t->url, r.error_text);
        done.push_back(std::move(t));
    }

    // A callback may cancel a later one or start new requests: check right before each call.
    for (auto& t : done) {
        if (t->state->cancelled) continue;
        // Set before the call, so a callback that looks at its own handle already finds the
        // request finished.
        t->state->finished = true;
        if (t->callback) t->callback(t->response);
    }
}

// Polls at least once, even with a timeout of 0. Requests started by callbacks are waited for as
// well, so true means that nothing was left at that moment, and false that the time ran out with
// work pending.
bool CurlHttpClient::Drain(double timeout_seconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(timeout_seconds);
    while (true) {
        Poll();
        if (InFlight() == 0) return true;
        if (Clock::now() >= deadline) return false;
        // Sleeps until a socket is active or 10 ms have passed, so the loop neither spins nor
        // overshoots the deadline by much.
        curl_multi_poll(Multi(multi_), nullptr, 0, 10, nullptr);
    }
}

std::size_t CurlHttpClient::InFlight() const {
    // Refused requests count too, because their callbacks are still owed; without them Drain could
    // return before they run.
    std::size_t n = refused_.size();
    for (const auto& [easy, t] : transfers_) n += t->state->cancelled ? 0 : 1;
    return n;
}

HttpOptions HttpOptionsFromSettings(const Settings& settings) {
    HttpOptions o;
    // Zero means "no limit" to libcurl; a hung server must never hang a request forever.
    auto positive = [&](const char* key, double def) {
        const double v = settings.GetDouble(key, def);
        // Zero, negative numbers and NaN all fail this test and fall back to the default with a
        // warning.
        if (v > 0) return v;
        Log().warn("Settings: {} must be above 0; using {}", key, def);
        return def;
    };
    o.connect_timeout_seconds = positive("http/connect_timeout_seconds", o.connect_timeout_seconds);
    o.total_timeout_seconds = positive("http/total_timeout_seconds", o.total_timeout_seconds);
    const double body = positive("http/max_body_bytes", static_cast<double>(o.max_body_bytes));
    constexpr auto kMaxBody = std::numeric_limits<std::size_t>::max();
    // The cast is undefined for a double beyond the range of size_t, so larger settings are capped
    // first.
    o.max_body_bytes =
        body >= static_cast<double>(kMaxBody) ? kMaxBody : static_cast<std::size_t>(body);
    // A negative setting becomes 0, which follows no redirect; passed on as it is, -1 would mean
    // unlimited to libcurl.
    o.max_redirects =
        static_cast<int>(std::clamp<int64_t>(settings.GetInt("http/max_redirects", o.max_redirects),
                                             0, std::numeric_limits<int>::max()));
    return o;
}

}  // namespace plat
