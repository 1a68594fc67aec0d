#pragma once
// Analytics that count the events and keep nothing: for runs where the reports are not the point
// (benchmarks, the balancing simulator).
#include <string>
#include <vector>

#include "platform/analytics.h"

namespace plat {

class CountingAnalytics : public Analytics {
  public:
    void LogEvent(const std::string&, const std::vector<AnalyticsParam>&) override { ++events; }
    void SetUserId(const std::string&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    long long events = 0;
};

}  // namespace plat
