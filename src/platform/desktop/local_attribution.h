#pragma once
// Attribution on the desktop: there is no install campaign, so the first start of an
// installation is attributed "organic" once; events and advert revenue are JSON lines in
// <data>/analytics/attribution.jsonl.
#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/attribution.h"
#include "platform/clock.h"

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

  private:
    void Append(const std::string& line);

    std::filesystem::path dir_;
    const Clock& clock_;
    std::function<void(const AttributionInfo&)> on_changed_;
    std::deque<AttributionInfo> to_report_;
    bool initialized_ = false;
    bool write_failed_ = false;
};

}  // namespace plat
