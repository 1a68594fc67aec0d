#include "platform/desktop/local_analytics.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/desktop/curl_http_client.h"
#include "platform/json_reading.h"
#include "platform/log.h"
#include "platform/settings.h"

namespace plat {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPending = "pending.jsonl";
constexpr const char* kOutbox = "outbox";

std::vector<fs::path> BatchFiles(const fs::path& outbox) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(outbox, ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".jsonl") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());  // names start with a zero-padded time: oldest first
    return files;
}

bool NonEmptyFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0;
}

}  // namespace

AnalyticsUpload AnalyticsUploadFromSettings(const Settings& settings) {
    AnalyticsUpload upload;
    upload.collector_url = settings.GetString("collector_url");
    const int64_t batch = settings.GetInt("analytics/batch_size", 20);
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
    : dir_(std::move(data_dir) / "analytics"),
      clock_(clock),
      http_(http),
      upload_(std::move(upload)) {
    std::error_code ec;
    fs::create_directories(dir_ / kOutbox, ec);
    if (ec) Log().warn("Analytics: cannot create {}: {}", dir_.string(), ec.message());
    if (upload_.batch_size == 0) upload_.batch_size = 1;
    if (upload_.max_waiting_batches == 0) upload_.max_waiting_batches = 1;
    if (UploadOn()) Flush();  // what an earlier run could not send
}

void LocalAnalytics::Append(const fs::path& path, const std::string& line) {
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << line << '\n';
    out.flush();
    if (!out && !write_failed_) {
        write_failed_ = true;  // one line, not one per event
        Log().warn("Analytics: cannot append to {}; events are not kept", path.string());
    }
}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) {
    nlohmann::ordered_json event;
    event["time"] = clock_.UtcNow();
    event["name"] = name;
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (const AnalyticsParam& p : params) {
        std::visit([&](const auto& v) { fields[p.name] = v; }, p.value);
    }
    event["params"] = std::move(fields);
    if (!user_id_.empty()) event["user_id"] = user_id_;
    if (!user_properties_.empty()) event["user_properties"] = user_properties_;
    const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

    const fs::path log = dir_ / "events.jsonl";
    std::error_code ec;
    if (fs::exists(log, ec) && fs::file_size(log, ec) + line.size() + 1 > max_log_bytes_ && !ec) {
        fs::rename(log, dir_ / "events.1.jsonl", ec);
    }
    Append(log, line);
    if (!UploadOn()) return;
    Append(dir_ / kPending, line);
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
    const fs::path pending = dir_ / kPending;
    if (NonEmptyFile(pending)) {
        const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        fs::path batch;
        std::error_code ec;  // the throwing forms would take the game down over a log file
        do {
            batch = dir_ / kOutbox / fmt::format("{:015d}-{:04d}.jsonl", now, batch_seq_++);
        } while (fs::exists(batch, ec));
        fs::rename(pending, batch, ec);  // atomic: the events are in one place or the other
        if (ec)
            Log().warn("Analytics: cannot move events into {}: {}", batch.string(), ec.message());
    }
    pending_events_ = 0;
    DropOldestBatches();
    SendNext();
}

void LocalAnalytics::DropOldestBatches() {
    const std::vector<fs::path> batches = BatchFiles(dir_ / kOutbox);
    if (batches.size() <= upload_.max_waiting_batches) return;
    const std::size_t drop = batches.size() - upload_.max_waiting_batches;
    for (std::size_t i = 0; i < drop; ++i) {
        std::error_code ec;
        fs::remove(batches[i], ec);
    }
    if (!dropped_batches_) {
        dropped_batches_ = true;  // one line per run, not one per batch
        Log().warn("Analytics: {} batches wait for {}; the oldest are dropped", batches.size(),
                   upload_.collector_url);
    }
}

std::size_t LocalAnalytics::WaitingBatches() const {
    return BatchFiles(dir_ / kOutbox).size();
}

void LocalAnalytics::SendNext() {
    if (!UploadOn() || request_.Pending()) return;
    const std::vector<fs::path> batches = BatchFiles(dir_ / kOutbox);
    if (batches.empty()) return;
    const fs::path batch = batches.front();

    std::ifstream in(batch, std::ios::binary);
    nlohmann::json events = nlohmann::json::array();
    std::string line;
    while (std::getline(in, line)) {
        std::optional<nlohmann::json> event = ParseJson(line);
        if (event) events.push_back(std::move(*event));  // a torn last line
    }
    if (events.empty()) {
        std::error_code ec;
        fs::remove(batch, ec);
        SendNext();
        return;
    }
    request_ = http_->Post(upload_.collector_url, events.dump(), "application/json", upload_.http,
                           [this, batch](const HttpResponse& r) {
                               if (r.ok && r.status >= 200 && r.status < 300) {
                                   std::error_code ec;
                                   fs::remove(batch, ec);
                                   upload_failing_ = false;
                                   SendNext();
                                   return;
                               }
                               if (!upload_failing_) {
                                   Log().warn("Analytics: upload to {} failed ({}); kept for later",
                                              upload_.collector_url, r.error_text);
                               }
                               upload_failing_ = true;
                           });
}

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
        std::ifstream in(p, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(std::move(line));
            if (tail > 0 && lines.size() > static_cast<size_t>(tail)) lines.pop_front();
        }
    }
    for (const std::string& l : lines) out << l << '\n';
    return 0;
}

}  // namespace plat
