#pragma once
// The built-in ad-quality companion: while a full-screen advert of the simulated network shows,
// the player may report it once (a reason from a short list); each report is a JSON line in
// <data>/simadquality/reports.jsonl (never written through a link) with the game's key, the
// player's id and the advert.
#include <array>
#include <filesystem>
#include <string>

#include "platform/ad_quality.h"
#include "platform/clock.h"
#include "sdk/sim_ad_network.h"

namespace sdk {

class SimAdQuality : public plat::AdQuality {
  public:
    // The reasons offered, in the form's order.
    static constexpr std::array<const char*, 4> kReasons{"Offensive", "Not working", "Misleading",
                                                         "Other"};
    static constexpr double kThanksSeconds = 1.5;
    // Where the reports go, under the data directory.
    static constexpr const char* kReportsFile = "simadquality/reports.jsonl";

    SimAdQuality(const SimAdNetwork& network, std::filesystem::path data_dir,
                 const plat::Clock& clock);

    void Initialize(const plat::AdQualityConfig& config) override;
    bool Initialized() const { return initialized_; }
    const plat::AdQualityConfig& Config() const { return config_; }

    // Once per frame with the frame's real duration.
    void Update(double dt);

    // What the panel draws and the taps it reports.
    bool CanReport() const;  // the report flag shows
    bool FormOpen() const { return form_open_; }
    bool ShowingThanks() const { return thanks_left_ > 0.0; }
    void OpenForm();
    void CancelForm() { form_open_ = false; }
    // Sends the report with kReasons[reason]; false when it cannot be kept.
    bool Report(size_t reason);
    int ReportsSent() const { return reports_sent_; }

  private:
    const SimAdNetwork& network_;
    std::filesystem::path data_dir_;
    const plat::Clock& clock_;
    plat::AdQualityConfig config_;
    bool initialized_ = false;
    bool form_open_ = false;
    bool reported_this_advert_ = false;
    SimAdNetwork::FullScreen last_showing_ = SimAdNetwork::FullScreen::None;
    double thanks_left_ = 0.0;
    int reports_sent_ = 0;
};

}  // namespace sdk
