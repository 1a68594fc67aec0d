#pragma once
// A consent service answering from fields the test sets; completions run at once (or are held
// with hold_form until the test calls DismissForm).
#include <optional>
#include <string>

#include "platform/consent.h"

namespace plat {

class FakeConsent : public plat::Consent {
  public:
    std::optional<ConsentError> update_error;
    std::optional<ConsentError> form_error;
    std::optional<ConsentError> privacy_form_error;
    bool can_request_ads = true;
    bool personalised = true;  // the player's answer allows personalised adverts
    PrivacyOptionsRequirementStatus status = PrivacyOptionsRequirementStatus::NotRequired;
    bool hold_form = false;  // keep the form "on screen" until DismissForm

    int updates = 0;
    int form_requests = 0;
    int privacy_forms = 0;
    bool last_under_age_tag = false;

    void RequestConsentInfoUpdate(const ConsentRequestParameters& params,
                                  ConsentCallback on_done) override {
        ++updates;
        last_under_age_tag = params.tag_for_under_age_of_consent;
        if (on_done) on_done(update_error);
    }
    bool CanRequestAds() const override { return can_request_ads; }
    bool PersonalisedAdsAllowed() const override { return can_request_ads && personalised; }
    void LoadAndShowConsentFormIfRequired(ConsentCallback on_done) override {
        ++form_requests;
        if (hold_form) {
            held_ = std::move(on_done);
            return;
        }
        if (on_done) on_done(form_error);
    }
    PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const override {
        return status;
    }
    void ShowPrivacyOptionsForm(ConsentCallback on_done) override {
        ++privacy_forms;
        if (on_done) on_done(privacy_form_error);
    }

    // The player closes the held form.
    void DismissForm() {
        auto cb = std::move(held_);
        held_ = nullptr;
        if (cb) cb(form_error);
    }

  private:
    ConsentCallback held_;
};

}  // namespace plat
