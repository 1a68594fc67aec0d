#pragma once
// Analytics kept on the device: every event is a JSON line in <data>/analytics/events.jsonl.
// With a collector URL, events are also uploaded in batches (a JSON array per POST); a batch
// waits in <data>/analytics/outbox/ until the collector has accepted it, across runs.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/analytics.h"
#include "platform/clock.h"
#include "platform/desktop/line_log.h"
#include "platform/http_client.h"

namespace plat {

struct AnalyticsUpload {
    std::string collector_url;  // empty: nothing is uploaded
    std::size_t batch_size = 20;
    HttpOptions http;
    // While the collector stays away the oldest batches beyond this many are dropped, so the
    // outbox cannot fill the disk either.
    std::size_t max_waiting_batches = 500;
};

class Settings;
// "collector_url", "analytics/batch_size", "analytics/max_waiting_batches" and the "http" limits.
AnalyticsUpload AnalyticsUploadFromSettings(const Settings& settings);

class LocalAnalytics : public Analytics {
  public:
    // `http` may be null when nothing is uploaded. Batches left by an earlier run are sent
    // right away.
    LocalAnalytics(std::filesystem::path data_dir, const Clock& clock, HttpClient* http = nullptr,
                   AnalyticsUpload upload = {});

    void LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) override;
    using Analytics::LogEvent;
    void SetUserId(const std::string& user_id) override { user_id_ = user_id; }
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void Flush() override;

    // Batches waiting for the collector.
    std::size_t WaitingBatches() const;
    bool Uploading() const { return request_.Pending(); }

    // The event log is cut at this size: the full one becomes events.1.jsonl (the one before
    // that is dropped), so the log never fills the disk.
    void SetMaxLogBytes(std::uintmax_t bytes) { events_.SetMaxBytes(bytes); }

    static std::filesystem::path EventLogPath(const std::filesystem::path& data_dir);
    static std::filesystem::path OlderEventLogPath(const std::filesystem::path& data_dir);

  private:
    bool UploadOn() const { return http_ && !upload_.collector_url.empty(); }
    void SendNext();
    void DropOldestBatches();

    std::filesystem::path root_;  // the data directory
    const Clock& clock_;
    HttpClient* http_;
    AnalyticsUpload upload_;
    LineLog events_;
    std::string user_id_;
    std::map<std::string, std::string> user_properties_;
    std::size_t pending_events_ = 0;
    unsigned batch_seq_ = 0;
    bool pending_failed_ = false;
    bool upload_failing_ = false;
    bool dropped_batches_ = false;
    HttpRequest request_;
};

}  // namespace plat
