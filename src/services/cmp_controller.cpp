/*
 * Runs the consent exchange against a time limit. GatherConsent starts a timer and asks the
 * service for an information update, which may lead on to a form. The timer, the service's answers
 * and the path without a service end in Finish, where the first to arrive wins.
 */
#include "services/cmp_controller.h"

#include <optional>
#include <utility>

#include "engine/node.h"
#include "platform/consent.h"
#include "platform/log.h"
#include "services/ad_controller.h"

namespace glim {

CMPController* CMPController::instance = nullptr;

// One run of the exchange: its caller, until it has been told.
struct CMPController::Exchange {
    // Empty once Finish has taken it, which is what marks the exchange as done.
    std::function<void(const std::string&)> onComplete;
    eng::TimerId timer = 0;
};

CMPController::CMPController(const Services& services) : services_(services) {
    if (instance == nullptr) instance = this;
}

CMPController::~CMPController() {
    if (instance == this) instance = nullptr;
}

void CMPController::Awake() {
    if (instance != this) node()->Destroy();
}

void CMPController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CMPController::Finish(const std::shared_ptr<Exchange>& exchange, const std::string& error,
                           bool personalised) {
    // The callback is taken out before anything else runs, so a second call, even one made from
    // inside onComplete, finds it empty and returns.
    auto onComplete = std::exchange(exchange->onComplete, nullptr);
    if (!onComplete) return;  // already told (the answer came after the wait was given up)
    if (exchange->timer != 0 && node() != nullptr) node()->CancelTimer(exchange->timer);
    // The advert setting is passed on before the caller hears, so whatever the caller starts next
    // finds it already set.
    if (auto* ads = AdController::instance) ads->SetPersonalisedAds(personalised);
    onComplete(error);
}

void CMPController::GatherConsent(std::function<void(const std::string&)> onComplete) {
    auto exchange = std::make_shared<Exchange>();
    exchange->onComplete = std::move(onComplete);
    plat::Consent* consent = services_.consent;
    if (consent == nullptr) {
        Finish(exchange, "No consent service", false);
        return;
    }
    if (node() != nullptr) {
        exchange->timer = node()->After(
            kConsentWaitSeconds,
            [this, exchange] {
                // The timer has fired, so its id is cleared and Finish does not try to cancel it.
                exchange->timer = 0;
                plat::Log().warn(
                    "Consent: no answer within {} s; going on without personalised adverts",
                    kConsentWaitSeconds);
                Finish(exchange, "Consent timed out", false);
            },
            true);
    }
    // The answers come from the service's queue; `alive` keeps them off a destroyed controller.
    std::weak_ptr<void> alive = node() ? node()->AliveToken() : std::weak_ptr<void>();
    // An empty token also reads as expired, so `bound` tells a controller without a node from one
    // whose node is gone.
    const bool bound = node() != nullptr;
    auto done = [this, exchange, alive, bound,
                 consent](const std::optional<plat::ConsentError>& e) {
        if (bound && alive.expired()) return;
        Finish(exchange, e ? e->message : std::string(), !e && consent->PersonalisedAdsAllowed());
    };
    consent->RequestConsentInfoUpdate(
        {}, [alive, bound, consent, done](const std::optional<plat::ConsentError>& error) {
            if (bound && alive.expired()) return;
            // Two cases need no form: an error, and a service that already lets adverts be
            // requested, where the empty error makes Finish report success. Otherwise the form
            // step answers through the same `done`.
            if (error || consent->CanRequestAds()) {
                done(error);
                return;
            }
            consent->LoadAndShowConsentFormIfRequired(done);
        });
}

}  // namespace glim
