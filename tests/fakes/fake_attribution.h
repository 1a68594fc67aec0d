/*
 * Keeps tokens, events and revenue in memory and hands a prepared attribution to the registered
 * callback when polled. Arrive() only stores the value, so a test has to call Poll() afterwards,
 * with a callback set, before the game sees it.
 */
#pragma once
// Attribution that records events and revenue; the test decides when an attribution arrives
// (Arrive(), delivered on the next Poll like the real one).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/attribution.h"

namespace plat {

class FakeAttribution : public plat::Attribution {
  public:
    struct Event {
        std::string token;
        plat::AttributionParams partner_params;
        plat::AttributionParams callback_params;
    };

    void SetAttributionChangedCallback(
        std::function<void(const plat::AttributionInfo&)> cb) override {
        on_changed = std::move(cb);
    }
    void Initialize(const std::string& token, bool is_sandbox) override {
        ++initializations;
        app_token = token;
        sandbox = is_sandbox;
    }
    void TrackEvent(const std::string& token, const plat::AttributionParams& partner,
                    const plat::AttributionParams& callback = {}) override {
        events.push_back({token, partner, callback});
    }
    void TrackAdRevenue(const plat::AdRevenueRecord& record) override { revenue.push_back(record); }
    void Poll() override {
        // Without a callback the attribution stays stored, so one registered later still receives
        // it on a following Poll.
        if (arriving && on_changed) {
            auto info = *arriving;
            // Cleared before the call, so each arrival is delivered once and a callback that calls
            // Arrive() again doesn't have its new value wiped.
            arriving.reset();
            on_changed(info);
        }
    }

    void Arrive(plat::AttributionInfo info = {"Organic", "Organic", "", "", ""}) {
        // There is one slot: a second Arrive before the next Poll replaces the first.
        arriving = std::move(info);
    }
    std::vector<std::string> Tokens() const {
        std::vector<std::string> tokens;
        for (const auto& e : events) tokens.push_back(e.token);
        return tokens;
    }

    std::function<void(const plat::AttributionInfo&)> on_changed;
    std::optional<plat::AttributionInfo> arriving;
    std::vector<Event> events;
    std::vector<plat::AdRevenueRecord> revenue;
    std::string app_token;
    bool sandbox = false;
    int initializations = 0;
};

}  // namespace plat
