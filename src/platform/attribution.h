#pragma once
// The attribution service: install attribution, tracked events with partner parameters and
// advert revenue. Callbacks run on the main thread inside Poll().
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace plat {

using AttributionParams = std::vector<std::pair<std::string, std::string>>;

// Where the install came from.
struct AttributionInfo {
    std::string tracker_name;
    std::string network;
    std::string campaign;
    std::string adgroup;
    std::string creative;
};

struct AdRevenueRecord {
    std::string source;  // the mediation platform's identifier
    double revenue = 0.0;
    std::string currency;  // "USD"
    std::string network;
    std::string ad_unit;
    std::string placement;
};

class Attribution {
  public:
    virtual ~Attribution() = default;

    // Set before Initialize so the first attribution is not missed.
    virtual void SetAttributionChangedCallback(std::function<void(const AttributionInfo&)> cb) = 0;
    virtual void Initialize(const std::string& app_token, bool sandbox) = 0;
    virtual void TrackEvent(const std::string& token, const AttributionParams& partner_params,
                            const AttributionParams& callback_params = {}) = 0;
    virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
    // Delivers pending callbacks; once per frame.
    virtual void Poll() = 0;
};

}  // namespace plat
