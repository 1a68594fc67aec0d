/*
 * Makes the long-lived controllers at construction and takes their shared node down at
 * destruction; the plain ones are owned by this object, the components by the node.
 */
#include "app/service_controllers.h"

#include "engine/engine.h"
#include "services/ad_controller.h"
#include "services/ads_quality.h"
#include "services/attribution_manager.h"
#include "services/button_haptic.h"
#include "services/change_cmp_button.h"
#include "services/cmp_controller.h"
#include "services/haptic_manager.h"
#include "services/log_tracking_event.h"
#include "services/notification.h"
#include "services/sound_controller.h"

namespace app {

ServiceControllers::ServiceControllers(eng::Engine& engine, const glim::Services& services) {
    // Registered first, so a layout built later can already find these two component types.
    glim::ButtonHaptic::RegisterLayoutComponent();
    glim::ChangeCMPButton::RegisterLayoutComponent();
    tracking_ = std::make_unique<glim::LogTrackingEvent>(services);
    attribution_ = std::make_unique<glim::AttributionManager>(services);
    haptics_ = std::make_unique<glim::HapticManager>(services);
    adsQuality_ = std::make_unique<glim::AdsQuality>(services);
    eng::Node* node = engine.persistentRoot()->CreateChild("gameServices");
    node->AddComponent<glim::SoundController>(services);
    node->AddComponent<glim::CMPController>(services);
    node->AddComponent<glim::AdController>(services);
    // Enabled once the remote values are read.
    node->AddComponent<glim::Notification>(services);
    // Held as a NodeRef, not a pointer, so the destructor can tell whether the engine has already
    // destroyed the node.
    node_ = node->Ref();
}

// The body runs before the members are freed, so Destroy is called while the plain controllers
// still exist.
ServiceControllers::~ServiceControllers() {
    // The node goes with the engine when the engine goes first; otherwise it goes now.
    if (eng::Node* node = node_.get()) node->Destroy();
}

}  // namespace app
