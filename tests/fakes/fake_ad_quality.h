#pragma once
// An ad-quality companion that records how the game started it.
#include <vector>

#include "platform/ad_quality.h"

namespace plat {

class FakeAdQuality : public plat::AdQuality {
  public:
    void Initialize(const AdQualityConfig& config) override { starts.push_back(config); }
    std::vector<AdQualityConfig> starts;
};

}  // namespace plat
