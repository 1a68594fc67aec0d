/*
 * Simulates a consent service: an information update decides from the configured region whether
 * consent is required, and a form then collects the player's answer. The answer is loaded from a
 * file on construction and written back when a form is dismissed. RequestConsentInfoUpdate must
 * succeed before either form can open, and one form shows at a time, tracked by form_. Results are
 * posted to queue_ instead of being called directly, and a form's callback waits in form_done_
 * until Dismiss.
 */
#include "sdk/sim_consent.h"

#include <algorithm>
#include <filesystem>
#include <span>

#include "platform/confined_path.h"
#include "platform/json_reading.h"
#include "platform/log.h"
#include "platform/outside_file.h"

namespace sdk {

using plat::ReadField;

namespace {
constexpr int kUpdateError = 1;
constexpr int kFormError = 2;
constexpr int kMisuse = 3;
}  // namespace

SimConsentConfig SimConsentConfig::FromJson(const nlohmann::json& s) {
    SimConsentConfig c;
    if (!s.is_object()) return c;
    ReadField(s, "region", c.region);
    ReadField(s, "update_error", c.update_error);
    ReadField(s, "form_error", c.form_error);
    ReadField(s, "privacy_options_error", c.privacy_options_error);
    ReadField(s, "never_answers", c.never_answers);
    // An array replaces the default list as a whole, so an empty one means that no region requires
    // consent; entries that are not strings are skipped.
    if (s.contains("regions_requiring_consent") && s["regions_requiring_consent"].is_array()) {
        c.regions_requiring_consent.clear();
        for (const auto& r : s["regions_requiring_consent"]) {
            if (r.is_string()) c.regions_requiring_consent.push_back(r.get<std::string>());
        }
    }
    return c;
}

SimConsent::SimConsent(SimConsentConfig config, std::filesystem::path answer_file)
    : config_(std::move(config)), answer_file_(std::move(answer_file)) {
    LoadAnswer();
}

void SimConsent::LoadAnswer() {
    if (answer_file_.empty()) return;
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone is not taken for a
    // first run.
    if (!std::filesystem::exists(std::filesystem::symlink_status(answer_file_, ec)))
        return;  // first run: nothing answered yet
    const auto text = plat::ReadOutsideText(answer_file_);
    // A file that cannot be read or parsed becomes a null value, so it takes the same warning path
    // as JSON that is not an object.
    const auto j = text ? plat::ParseJson(*text).value_or(nlohmann::json()) : nlohmann::json();
    if (!j.is_object()) {
        plat::Log().warn("Consent: answer file {} is malformed; asking again",
                         answer_file_.string());
        return;
    }
    ReadField(j, "answered", answered_);
    ReadField(j, "personalised_ads", personalised_);
}

void SimConsent::SaveAnswer() const {
    if (answer_file_.empty()) return;
    // Written from the data directory down (the answer's folder is held to the no-link rule
    // too), atomically and synced.
    const std::filesystem::path folder = answer_file_.parent_path();
    // For data/consent/answer.json the base folder is data and the name is consent/answer.json.
    const std::string name = (folder.filename() / answer_file_.filename()).string();
    const std::string text =
        nlohmann::json{{"answered", answered_}, {"personalised_ads", personalised_}}.dump();
    if (!plat::WriteConfined(folder.parent_path(), name,
                             std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())))
        plat::Log().warn("Consent: could not keep the answer in {}", answer_file_.string());
}

// Moves the callback out of the caller's variable, so on_done must not be used after this; the
// callers return at once.
void SimConsent::Fail(plat::ConsentCallback& cb, int code, const std::string& message) {
    queue_.Post([cb = std::move(cb), code, message] {
        if (cb) cb(plat::ConsentError{code, message});
    });
}

void SimConsent::RequestConsentInfoUpdate(const plat::ConsentRequestParameters&,
                                          plat::ConsentCallback on_done) {
    if (!config_.update_error.empty()) return Fail(on_done, kUpdateError, config_.update_error);
    if (config_.never_answers) {
        plat::Log().info("Consent: information update left unanswered, as configured");
        return;
    }
    info_updated_ = true;
    const auto& regions = config_.regions_requiring_consent;
    requires_consent_ = !config_.region.empty() &&
                        std::find(regions.begin(), regions.end(), config_.region) != regions.end();
    queue_.Post([cb = std::move(on_done)] {
        if (cb) cb(std::nullopt);
    });
}

// An answer kept from an earlier run is enough before the update has finished. It need not be a
// yes to personalised adverts, since answered_ is set by either choice.
bool SimConsent::CanRequestAds() const {
    return answered_ || (info_updated_ && !requires_consent_);
}

plat::PrivacyOptionsRequirementStatus SimConsent::GetPrivacyOptionsRequirementStatus() const {
    if (!info_updated_) return plat::PrivacyOptionsRequirementStatus::Unknown;
    // Does not look at answered_, so the player can reopen the choices after answering.
    return requires_consent_ ? plat::PrivacyOptionsRequirementStatus::Required
                             : plat::PrivacyOptionsRequirementStatus::NotRequired;
}

void SimConsent::LoadAndShowConsentFormIfRequired(plat::ConsentCallback on_done) {
    if (form_ != Form::None) return Fail(on_done, kMisuse, "A consent form is already showing");
    if (!info_updated_) return Fail(on_done, kMisuse, "Consent information was not updated");
    if (!requires_consent_ || answered_) {
        queue_.Post([cb = std::move(on_done)] {
            if (cb) cb(std::nullopt);
        });
        return;
    }
    // Tested last, so form_error is reported only when a form would otherwise have opened.
    if (!config_.form_error.empty()) return Fail(on_done, kFormError, config_.form_error);
    form_ = Form::Main;
    form_done_ = std::move(on_done);
}

void SimConsent::ShowPrivacyOptionsForm(plat::ConsentCallback on_done) {
    if (form_ != Form::None) return Fail(on_done, kMisuse, "A consent form is already showing");
    if (GetPrivacyOptionsRequirementStatus() != plat::PrivacyOptionsRequirementStatus::Required) {
        return Fail(on_done, kMisuse, "Privacy options are not required");
    }
    if (!config_.privacy_options_error.empty()) {
        return Fail(on_done, kFormError, config_.privacy_options_error);
    }
    form_ = Form::Manage;
    form_done_ = std::move(on_done);
}

// Callers set personalised_ first, because the answer is saved here. The form is closed before the
// callback is posted, so the callback may open another.
void SimConsent::Dismiss() {
    answered_ = true;
    SaveAnswer();
    form_ = Form::None;
    queue_.Post([cb = std::move(form_done_)] {
        if (cb) cb(std::nullopt);
    });
    // A moved-from std::function has an unspecified value, so it is cleared explicitly.
    form_done_ = nullptr;
}

void SimConsent::Accept() {
    if (form_ == Form::None) return;
    // Applies whichever form is open, replacing a choice already made in the manage form.
    personalised_ = true;
    Dismiss();
}

void SimConsent::OpenManage() {
    if (form_ == Form::Main) form_ = Form::Manage;
}

void SimConsent::SetPersonalisedAds(bool on) {
    // Changes the value in memory at once; it reaches the file when the form is dismissed.
    if (form_ == Form::Manage) personalised_ = on;
}

void SimConsent::SaveChoices() {
    if (form_ == Form::Manage) Dismiss();
}

}  // namespace sdk
