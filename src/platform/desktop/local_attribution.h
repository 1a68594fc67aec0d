#pragma once
// Attribution on the desktop: there is no install campaign, so the first start of an
// installation is attributed "organic" once; events and advert revenue are JSON lines in
// <data>/analytics/attribution.jsonl, cut at a size like the analytics log.
#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/attribution.h"
#include "platform/clock.h"
#include "platform/desktop/line_log.h"

namespace plat {

class LocalAttribution : public Attribution {
  public:
    LocalAttribution(std::filesystem::path data_dir, const Clock& clock);

    void SetAttributionChangedCallback(std::function<void(const AttributionInfo&)> cb) override {
        on_changed_ = std::move(cb);
    }
    void Initialize(const std::string& app_token, bool sandbox) override;
    void TrackEvent(const std::string& token, const AttributionParams& partner_params,
                    const AttributionParams& callback_params = {}) override;
    void TrackAdRevenue(const AdRevenueRecord& record) override;
    void Poll() override;

    bool Initialized() const { return initialized_; }
    static std::filesystem::path LogPath(const std::filesystem::path& data_dir);
    // Cut like the analytics log (attribution.1.jsonl keeps the one before).
    void SetMaxLogBytes(std::uintmax_t bytes) { log_.SetMaxBytes(bytes); }

  private:
    void Append(const std::string& line);

    std::filesystem::path root_;  // the data directory
    const Clock& clock_;
    LineLog log_;
    std::function<void(const AttributionInfo&)> on_changed_;
    std::deque<AttributionInfo> to_report_;
    bool initialized_ = false;
};

}  // namespace plat
