#pragma once
// The built-in consent service: the player's region comes from the "consent" settings; a
// region that requires consent gets a form (accept, or manage the choices). The answer is kept
// in the service's own file so the form is asked once. Errors can be produced from settings.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/consent.h"
#include "sdk/main_thread_queue.h"

namespace sdk {

struct SimConsentConfig {
    std::string region;  // empty: outside any consent region
    std::vector<std::string> regions_requiring_consent = {"EEA", "UK", "CH"};
    std::string update_error;           // non-empty: the information update fails with it
    std::string form_error;             // non-empty: the consent form fails to load with it
    std::string privacy_options_error;  // non-empty: the privacy-options form fails with it
    bool never_answers = false;         // the information update never reports back

    static SimConsentConfig FromJson(const nlohmann::json& section);
};

class SimConsent : public plat::Consent {
  public:
    enum class Form { None, Main, Manage };

    // answer_file: where the player's answer is kept (empty: memory only).
    SimConsent(SimConsentConfig config, std::filesystem::path answer_file = {});

    void RequestConsentInfoUpdate(const plat::ConsentRequestParameters& params,
                                  plat::ConsentCallback on_done) override;
    bool CanRequestAds() const override;
    bool PersonalisedAdsAllowed() const override { return CanRequestAds() && personalised_; }
    void LoadAndShowConsentFormIfRequired(plat::ConsentCallback on_done) override;
    plat::PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const override;
    void ShowPrivacyOptionsForm(plat::ConsentCallback on_done) override;

    // Once per frame: delivers the completions.
    void Update() { queue_.Flush(); }

    // What the form panel draws and the choices it reports.
    Form ShowingForm() const { return form_; }
    bool PersonalisedAds() const { return personalised_; }
    void Accept();                     // agree to everything
    void OpenManage();                 // the choices page
    void SetPersonalisedAds(bool on);  // the toggle on the choices page
    void SaveChoices();                // leave the choices page with what is set

    bool Answered() const { return answered_; }

  private:
    void Fail(plat::ConsentCallback& cb, int code, const std::string& message);
    void Dismiss();
    void LoadAnswer();
    void SaveAnswer() const;

    SimConsentConfig config_;
    std::filesystem::path answer_file_;
    MainThreadQueue queue_;
    bool info_updated_ = false;
    bool requires_consent_ = false;
    bool answered_ = false;
    bool personalised_ = true;
    Form form_ = Form::None;
    plat::ConsentCallback form_done_;
};

}  // namespace sdk
