#pragma once
// Starts the ad network's ad-quality companion when it is created: the application key from
// "ADS_KEY" (the built-in key when none is stored), the player's anonymous id, test mode off,
// informational logging. The companion then offers its report flag over full-screen adverts.
#include "state/services.h"

namespace glim {

class AdsQuality {
  public:
    // The first object created takes the slot; it is released when that object is destroyed.
    static AdsQuality* instance;

    explicit AdsQuality(const Services& services);
    ~AdsQuality();
    AdsQuality(const AdsQuality&) = delete;
    AdsQuality& operator=(const AdsQuality&) = delete;
};

}  // namespace glim
