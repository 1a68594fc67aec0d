#pragma once
// The player's privacy consent, gathered through the consent service before the first screen
// opens. The exchange always completes: an answer that does not come within
// kConsentWaitSeconds is given up (one log line) and the game goes on without personalised
// adverts. Lives on a persistent node from wiring on.
#include <functional>
#include <memory>
#include <string>

#include "engine/component.h"
#include "state/services.h"

namespace plat {
class Consent;
}

namespace glim {

class CMPController : public eng::Component {
  public:
    // The first object created takes the slot; a later copy destroys itself.
    static CMPController* instance;
    // Real seconds the consent service may take before the exchange is given up.
    static constexpr double kConsentWaitSeconds = 10.0;

    explicit CMPController(const Services& services);
    ~CMPController() override;

    // Runs the consent exchange; `onComplete` runs exactly once, with the service's error text,
    // or with empty text when all went well.
    void GatherConsent(std::function<void(const std::string&)> onComplete);

    // The consent service (for the privacy-options button); may be null.
    plat::Consent* consent() const { return services_.consent; }

    // eng::Component
    void Awake() override;
    void OnDestroy() override;

  private:
    struct Exchange;
    void Finish(const std::shared_ptr<Exchange>& exchange, const std::string& error,
                bool personalised);

    Services services_;
};

}  // namespace glim
