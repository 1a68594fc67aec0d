/*
 * Writes events as JSON lines to a local log and, when a collector is set, passes them through an
 * upload queue as well. LogEvent adds each line to the pending file, Flush renames that file into
 * the outbox as one batch, and SendNext posts the oldest batch, which is deleted on a 2xx answer.
 * One request runs at a time and its success starts the next. After a failure the queue rests
 * until a later Flush.
 */
#include "platform/desktop/local_analytics.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/confined_path.h"
#include "platform/desktop/curl_http_client.h"
#include "platform/json_reading.h"
#include "platform/log.h"
#include "platform/outside_file.h"
#include "platform/settings.h"

namespace plat {

namespace fs = std::filesystem;

namespace {

// Names under the data directory; everything is written there without following links.
constexpr const char* kFolder = "analytics";
constexpr const char* kEvents = "analytics/events.jsonl";
constexpr const char* kPending = "analytics/pending.jsonl";
constexpr const char* kOutbox = "analytics/outbox";

// Names start with a zero-padded time: oldest first.
std::vector<std::string> BatchFiles(const fs::path& root) {
    std::vector<std::string> files = ListConfinedFiles(root, kOutbox);
    // Files with another ending are neither counted, dropped nor sent.
    std::erase_if(files, [](const std::string& f) { return !f.ends_with(".jsonl"); });
    return files;
}

}  // namespace

AnalyticsUpload AnalyticsUploadFromSettings(const Settings& settings) {
    AnalyticsUpload upload;
    upload.collector_url = settings.GetString("collector_url");
    const int64_t batch = settings.GetInt("analytics/batch_size", 20);
    // The sign is checked before the cast, since -1 as a size_t would be a huge batch size. Zero
    // and negative settings give 20.
    upload.batch_size = batch > 0 ? static_cast<std::size_t>(batch) : 20;
    const int64_t waiting = settings.GetInt("analytics/max_waiting_batches", 500);
    upload.max_waiting_batches = waiting > 0 ? static_cast<std::size_t>(waiting) : 500;
    upload.http = HttpOptionsFromSettings(settings);
    return upload;
}

fs::path LocalAnalytics::EventLogPath(const fs::path& data_dir) {
    return data_dir / "analytics" / "events.jsonl";
}

fs::path LocalAnalytics::OlderEventLogPath(const fs::path& data_dir) {
    return data_dir / "analytics" / "events.1.jsonl";
}

LocalAnalytics::LocalAnalytics(fs::path data_dir, const Clock& clock, HttpClient* http,
                               AnalyticsUpload upload)
    : root_(std::move(data_dir)),
      clock_(clock),
      http_(http),
      upload_(std::move(upload)),
      events_(root_, kEvents, "Analytics") {
    std::string why;
    if (!MakeConfinedDir(root_, kOutbox, false, &why))
        Log().warn("Analytics: cannot use {}: {}; events are not kept", (root_ / kFolder).string(),
                   why);
    if (upload_.batch_size == 0) upload_.batch_size = 1;
    // With a limit of 0, Flush would drop each new batch just before SendNext could post it.
    if (upload_.max_waiting_batches == 0) upload_.max_waiting_batches = 1;
    if (UploadOn()) Flush();  // what an earlier run could not send
}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) {
    nlohmann::ordered_json event;
    event["time"] = clock_.UtcNow();
    event["name"] = name;
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (const AnalyticsParam& p : params) {
        // Params that share a name keep only the last value, as assigning to an existing key
        // overwrites it.
        std::visit([&](const auto& v) { fields[p.name] = v; }, p.value);
    }
    event["params"] = std::move(fields);
    if (!user_id_.empty()) event["user_id"] = user_id_;
    if (!user_properties_.empty()) event["user_properties"] = user_properties_;
    // The replace handler substitutes invalid UTF-8, where the default one would throw out of
    // LogEvent. An indent of -1 keeps the event on one line, which the reading side relies on.
    const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

    events_.Append(line);
    if (!UploadOn()) return;
    std::string why;
    if (!AppendConfined(root_, kPending, line + "\n", &why) && !pending_failed_) {
        pending_failed_ = true;  // one line, not one per event
        Log().warn("Analytics: cannot keep events for upload in {}: {}",
                   (root_ / kPending).string(), why);
    }
    if (++pending_events_ >= upload_.batch_size) Flush();
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    if (value.empty()) {
        user_properties_.erase(name);
    } else {
        user_properties_[name] = value;
    }
}

void LocalAnalytics::Flush() {
    if (!UploadOn()) return;
    // The file's size decides here, not pending_events_: the counter starts at 0 in a new run,
    // although lines from the previous one may still be in the file.
    if (ConfinedFileSize(root_, kPending).value_or(0) > 0) {
        const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        std::string batch;
        std::error_code ec;
        // batch_seq_ restarts at 0 in each run, so a clock set back can produce a name already
        // taken. The loop counts on until a name is free. symlink_status makes even a dangling
        // link count as taken.
        do {
            // Time 1700000000000 and counter 3 give "001700000000000-0003.jsonl"; the padding
            // makes text order match time order.
            batch = fmt::format("{}/{:015d}-{:04d}.jsonl", kOutbox, now, batch_seq_++);
        } while (fs::exists(fs::symlink_status(root_ / batch, ec)));
        // Atomic: the events are in one place or the other.
        std::string why;
        if (!RenameConfined(root_, kPending, batch, &why))
            Log().warn("Analytics: cannot move events into {}: {}", batch, why);
    }
    // Reset even after a failed rename, so the next try comes a full batch later and not on every
    // event.
    pending_events_ = 0;
    DropOldestBatches();
    SendNext();
}

void LocalAnalytics::DropOldestBatches() {
    const std::vector<std::string> batches = BatchFiles(root_);
    if (batches.size() <= upload_.max_waiting_batches) return;
    // With 503 batches and a limit of 500, the first three in the list go.
    const std::size_t drop = batches.size() - upload_.max_waiting_batches;
    for (std::size_t i = 0; i < drop; ++i) RemoveConfined(root_, batches[i]);
    if (!dropped_batches_) {
        dropped_batches_ = true;  // one line per run, not one per batch
        Log().warn("Analytics: {} batches wait for {}; the oldest are dropped", batches.size(),
                   upload_.collector_url);
    }
}

std::size_t LocalAnalytics::WaitingBatches() const {
    return BatchFiles(root_).size();
}

void LocalAnalytics::SendNext() {
    if (!UploadOn() || request_.Pending()) return;
    const std::vector<std::string> batches = BatchFiles(root_);
    if (batches.empty()) return;
    const std::string batch = batches.front();

    std::istringstream in(ReadOutsideText(root_ / batch).value_or(std::string()));
    nlohmann::json events = nlohmann::json::array();
    std::string line;
    while (std::getline(in, line)) {
        std::optional<nlohmann::json> event = ParseJson(line);
        if (event) events.push_back(std::move(*event));  // a torn last line
    }
    // A batch without a single parsable line would stay at the front and hold up those behind it,
    // so it is removed and the next one is tried.
    if (events.empty()) {
        RemoveConfined(root_, batch);
        SendNext();
        return;
    }
    // The batch name is captured by value, because the local is gone by the time a later answer
    // arrives.
    request_ = http_->Post(upload_.collector_url, events.dump(), "application/json", upload_.http,
                           [this, batch](const HttpResponse& r) {
                               if (r.ok && r.status >= 200 && r.status < 300) {
                                   RemoveConfined(root_, batch);
                                   upload_failing_ = false;
                                   SendNext();
                                   return;
                               }
                               // Only the first failure in a row is logged; a success clears the
                               // flag, so the next outage is reported again.
                               if (!upload_failing_) {
                                   Log().warn("Analytics: upload to {} failed ({}); kept for later",
                                              upload_.collector_url, r.error_text);
                               }
                               upload_failing_ = true;
                           });
}

// Prints the last `tail` lines of the older and the current log taken together, or every line when
// `tail` is 0 or less. Returns 1 when neither file exists, else 0.
int PrintEventLog(const std::string& data_dir, int tail, std::ostream& out) {
    const fs::path path = LocalAnalytics::EventLogPath(data_dir);
    const fs::path older = LocalAnalytics::OlderEventLogPath(data_dir);
    std::error_code ec;
    if (!fs::exists(path, ec) && !fs::exists(older, ec)) {
        out << "No analytics events in " << path.string() << "\n";
        return 1;
    }
    std::deque<std::string> lines;
    for (const fs::path& p : {older, path}) {
        std::istringstream in(ReadOutsideText(p).value_or(std::string()));
        for (std::string line; std::getline(in, line);) {
            lines.push_back(std::move(line));
            // Trimming while reading keeps the newest lines: with a tail of 2, the lines a, b, c
            // leave b and c.
            if (tail > 0 && lines.size() > static_cast<size_t>(tail)) lines.pop_front();
        }
    }
    for (const std::string& l : lines) out << l << '\n';
    return 0;
}

}  // namespace plat
