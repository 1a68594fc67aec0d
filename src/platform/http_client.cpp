/*
 * Names transfer errors, manages the life of request handles and joins URLs; no transfer is run
 * here. A handle and the client share one HttpRequestState, and Cancel() only flags that state and
 * lets go of it. HttpRequestSet builds on this: a handle that is erased or destroyed cancels its
 * own request.
 */
#include "platform/http_client.h"

namespace plat {

std::string_view ToString(HttpError error) {
    switch (error) {
        case HttpError::None:
            return "none";
        case HttpError::Status:
            return "http status";
        case HttpError::Connect:
            return "connection failed";
        case HttpError::Timeout:
            return "timed out";
        case HttpError::TooManyRedirects:
            return "too many redirects";
        case HttpError::TooLarge:
            return "body too large";
        case HttpError::BadUrl:
            return "bad url";
        case HttpError::Other:
            return "transfer failed";
    }
    return "transfer failed";
}

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        // The request held so far is cancelled first; overwriting state_ alone would leave it
        // running with no handle able to stop it.
        Cancel();
        state_ = std::move(other.state_);
    }
    return *this;
}

void HttpRequest::Cancel() {
    if (state_ && !state_->finished) state_->cancelled = true;
    state_.reset();
}

void HttpRequestSet::Add(HttpRequest request) {
    // Handles that are done are swept out only here, so PendingCount() has to test each one.
    std::erase_if(requests_, [](const HttpRequest& r) { return !r.Pending(); });
    requests_.push_back(std::move(request));
}

std::size_t HttpRequestSet::PendingCount() const {
    std::size_t n = 0;
    for (const auto& r : requests_) n += r.Pending() ? 1 : 0;
    return n;
}

std::string JoinUrl(std::string_view base, std::string_view path) {
    if (base.empty()) return std::string(path);
    if (path.empty()) return std::string(base);
    const bool base_slash = base.back() == '/';
    const bool path_slash = path.front() == '/';
    std::string url(base);
    if (base_slash && path_slash) {
        url.append(path.substr(1));
    } else if (!base_slash && !path_slash) {
        url.push_back('/');
        url.append(path);
    } else {
        url.append(path);
    }
    return url;
}

}  // namespace plat
