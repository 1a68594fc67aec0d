#pragma once
// The game's long-lived service controllers, made once at wiring: analytics, attribution and
// haptics as plain objects, adverts, consent and sound as components of one persistent node.
// They take their `instance` slots on creation and survive every scene load.
#include <memory>

#include "engine/node.h"
#include "state/services.h"

namespace eng {
class Engine;
}

namespace glim {
class LogTrackingEvent;
class AttributionManager;
class AdsQuality;
class HapticManager;
}  // namespace glim

namespace app {

class ServiceControllers {
  public:
    // Registers the services' layout components, then makes every controller.
    ServiceControllers(eng::Engine& engine, const glim::Services& services);
    ~ServiceControllers();
    ServiceControllers(const ServiceControllers&) = delete;
    ServiceControllers& operator=(const ServiceControllers&) = delete;

  private:
    std::unique_ptr<glim::LogTrackingEvent> tracking_;
    std::unique_ptr<glim::AttributionManager> attribution_;
    std::unique_ptr<glim::HapticManager> haptics_;
    std::unique_ptr<glim::AdsQuality> adsQuality_;
    eng::NodeRef node_;
};

}  // namespace app
