#pragma once
// The ad network's ad-quality companion: over a full-screen advert it lets the player report an
// advert that offends or does not work, and sends the report to the network with the game's
// key and the player's anonymous id.
#include <string>

namespace plat {

enum class AdQualityLogLevel { None, Error, Warning, Info, Verbose };

struct AdQualityConfig {
    std::string app_key;
    std::string user_id;
    bool test_mode = false;
    AdQualityLogLevel log_level = AdQualityLogLevel::Info;
};

class AdQuality {
  public:
    virtual ~AdQuality() = default;
    // Starts the companion; a second call only logs.
    virtual void Initialize(const AdQualityConfig& config) = 0;
};

}  // namespace plat
