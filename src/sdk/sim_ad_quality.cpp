/*
 * Lets the player report the full-screen advert that the simulated network is showing. Update
 * watches the network for a change in what is showing and resets the form; OpenForm, then Report
 * or CancelForm, carry the player's taps. A kept report becomes one appended JSON line and starts
 * the thanks message. Initialize must run first, because CanReport is false until then and the
 * form stays shut.
 */
#include "sdk/sim_ad_quality.h"

#include <nlohmann/json.hpp>

#include "platform/confined_path.h"
#include "platform/log.h"

namespace sdk {

namespace {
const char* LevelName(plat::AdQualityLogLevel level) {
    switch (level) {
        case plat::AdQualityLogLevel::None:
            return "none";
        case plat::AdQualityLogLevel::Error:
            return "error";
        case plat::AdQualityLogLevel::Warning:
            return "warning";
        case plat::AdQualityLogLevel::Info:
            return "info";
        case plat::AdQualityLogLevel::Verbose:
            return "verbose";
    }
    // Reached when the value matches none of the enumerators listed above.
    return "info";
}
}  // namespace

// The network and the clock are held by reference, so both must outlive this object.
SimAdQuality::SimAdQuality(const SimAdNetwork& network, std::filesystem::path data_dir,
                           const plat::Clock& clock)
    : network_(network), data_dir_(std::move(data_dir)), clock_(clock) {}

void SimAdQuality::Initialize(const plat::AdQualityConfig& config) {
    if (initialized_) {
        plat::Log().warn("Ad quality: Initialize called twice; ignored");
        return;
    }
    initialized_ = true;
    config_ = config;
    plat::Log().info("Ad quality: started for user {} (key {}, test mode {}, log level {})",
                     config.user_id.empty() ? "unknown" : config.user_id,
                     config.app_key.empty() ? "MISSING" : "present",
                     config.test_mode ? "on" : "off", LevelName(config.log_level));
}

void SimAdQuality::Update(double dt) {
    const auto showing = network_.Showing();
    if (showing != last_showing_) {
        // A new advert (or none): its report is still to be made, the form starts closed.
        last_showing_ = showing;
        reported_this_advert_ = false;
        form_open_ = false;
    }
    if (thanks_left_ > 0.0) thanks_left_ -= dt;
}

bool SimAdQuality::CanReport() const {
    return initialized_ && network_.Showing() != SimAdNetwork::FullScreen::None &&
           !reported_this_advert_ && !form_open_;
}

void SimAdQuality::OpenForm() {
    if (CanReport()) form_open_ = true;
}

bool SimAdQuality::Report(size_t reason) {
    if (!form_open_ || reason >= kReasons.size()) return false;
    form_open_ = false;
    // Set before the write, so a report that cannot be kept still uses up this advert's one
    // chance.
    reported_this_advert_ = true;
    const bool rewarded = network_.Showing() == SimAdNetwork::FullScreen::Rewarded;
    const nlohmann::json line = {
        {"time", clock_.UtcNow()},
        {"app_key", config_.app_key},
        {"user_id", config_.user_id},
        {"network", network_.NetworkName()},
        {"ad_unit", rewarded ? plat::kAdUnitRewardedVideo : plat::kAdUnitInterstitial},
        {"placement", network_.ShowingPlacement()},
        {"reason", kReasons[reason]},
    };
    // dump() without an indent writes no line breaks and escapes those inside strings, so each
    // report stays on one line.
    std::string why;
    if (!plat::AppendConfined(data_dir_, kReportsFile, line.dump() + "\n", &why)) {
        plat::Log().warn("Ad quality: report not kept: {}: {}", kReportsFile, why);
        return false;
    }
    ++reports_sent_;
    thanks_left_ = kThanksSeconds;
    return true;
}

}  // namespace sdk
