#include "services/ads_quality.h"

#include <string>

#include "platform/ad_quality.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "services/log_tracking_event.h"
#include "state/keys.h"

namespace glim {

AdsQuality* AdsQuality::instance = nullptr;

AdsQuality::AdsQuality(const Services& services) {
    if (instance != nullptr) return;
    instance = this;
    if (services.adQuality == nullptr) {
        plat::Log().info("Ad quality: no companion service; adverts cannot be reported");
        return;
    }
    plat::AdQualityConfig config;
    if (services.preferences != nullptr)
        config.app_key = services.preferences->GetString(pref::kAdsKey);
    if (config.app_key.empty() && services.settings != nullptr) {
        config.app_key = services.settings->GetString(setting::kAdsAppKey);
    }
    // The id every report is filed under is the analytics one; made here when this is the
    // player's very first start, so a first advert can be reported too.
    if (auto* tracking = LogTrackingEvent::instance) {
        config.user_id = tracking->UserId();
    } else if (services.preferences != nullptr) {
        config.user_id = services.preferences->GetString(LogTrackingEvent::UUID_KEY);
    }
    config.test_mode = false;
    config.log_level = plat::AdQualityLogLevel::Info;
    services.adQuality->Initialize(config);
}

AdsQuality::~AdsQuality() {
    if (instance == this) instance = nullptr;
}

}  // namespace glim
