/*
 * Looks up each request's answer when it is sent and holds it in a queue until Poll() runs the
 * callbacks. A test fills the table first, lets the game send, then polls or drains. The returned
 * handle shares its state with the queued entry, which is how a cancellation reaches the queue.
 */
#pragma once
// An HTTP client answering from a table of URL → response; answers arrive on the next Poll().
// Unknown URLs answer a connect failure. Records every request.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/http_client.h"

namespace plat {

class FakeHttpClient : public plat::HttpClient {
  public:
    struct Sent {
        std::string method, url, body, content_type;
        plat::HttpOptions options;
    };

    // A successful answer with `body` (as text and as bytes).
    void SetText(const std::string& url, const std::string& body, long status = 200) {
        plat::HttpResponse r;
        r.status = status;
        // Statuses from 400 up count as failures but still carry the body: 404 gives ok false and
        // the text "HTTP 404", while 399 is a success.
        r.ok = status < 400;
        r.error = r.ok ? plat::HttpError::None : plat::HttpError::Status;
        r.error_text = r.ok ? "" : "HTTP " + std::to_string(status);
        r.body = body;
        answers[url] = r;
    }
    void SetFailure(const std::string& url, plat::HttpError error) {
        plat::HttpResponse r;
        r.error = error;
        r.error_text = std::string(plat::ToString(error));
        answers[url] = r;
    }

    using plat::HttpClient::Get;
    // The base class's other Get overloads would be hidden by this override without the
    // using-declaration above.
    plat::HttpRequest Get(const std::string& url, const plat::HttpOptions& options,
                          plat::HttpCallback callback) override {
        sent.push_back({"GET", url, "", "", options});
        return Queue(url, options, std::move(callback));
    }
    plat::HttpRequest Post(const std::string& url, std::string body,
                           const std::string& content_type, const plat::HttpOptions& options,
                           plat::HttpCallback callback) override {
        sent.push_back({"POST", url, std::move(body), content_type, options});
        return Queue(url, options, std::move(callback));
    }
    void Poll() override {
        // The queue is taken out first because callbacks may send new requests. Those go into the
        // emptied queue and wait for the next Poll, and the loop's iterators stay valid.
        auto ready = std::move(pending_);
        pending_.clear();
        for (auto& p : ready) {
            // Checked just before delivery, so a callback can still cancel a later request of the
            // same batch.
            if (p.state->cancelled) continue;
            p.state->finished = true;
            if (p.callback) p.callback(p.response);
        }
    }
    // The time limit is ignored. Polling repeats while callbacks keep adding requests, so a chain
    // of follow-up requests is completed as well.
    bool Drain(double) override {
        while (InFlight() > 0) Poll();
        return true;
    }
    std::size_t InFlight() const override {
        std::size_t n = 0;
        // Cancelled entries stay queued until the next Poll but aren't counted, so Drain doesn't
        // wait for them.
        for (const auto& p : pending_) n += p.state->cancelled ? 0 : 1;
        return n;
    }
    const plat::HttpOptions& DefaultOptions() const override { return defaults; }

    std::map<std::string, plat::HttpResponse> answers;
    std::vector<Sent> sent;
    plat::HttpOptions defaults;

  private:
    struct Pending {
        std::shared_ptr<plat::HttpRequestState> state;
        plat::HttpCallback callback;
        plat::HttpResponse response;
    };
    plat::HttpRequest Queue(const std::string& url, const plat::HttpOptions& options,
                            plat::HttpCallback callback) {
        Pending p{std::make_shared<plat::HttpRequestState>(), std::move(callback), {}};
        // The answer is copied now and matched on the exact URL, so changing the table later
        // doesn't affect requests already queued.
        auto it = answers.find(url);
        if (it != answers.end()) {
            p.response = it->second;
        } else {
            p.response.error = plat::HttpError::Connect;
            p.response.error_text = "no answer for " + url;
        }
        // Answers are stored as text; a caller asking for bytes gets them in `bytes`, with `body`
        // left empty.
        if (options.as_bytes) {
            p.response.bytes.assign(p.response.body.begin(), p.response.body.end());
            p.response.body.clear();
        }
        // Made before the entry is moved into the queue, since the move leaves p.state null.
        plat::HttpRequest handle(p.state);
        pending_.push_back(std::move(p));
        return handle;
    }
    std::vector<Pending> pending_;
};

}  // namespace plat
