/*
 * Turns a click on the node's Button into a light tap from HapticManager. The vibration switch is
 * read at the click itself, so a change in the settings counts from the next press.
 */
#include "services/button_haptic.h"

#include "engine/button.h"
#include "engine/layout.h"
#include "engine/node.h"
#include "platform/log.h"
#include "services/haptic_manager.h"

namespace glim {

void ButtonHaptic::Start() {
    auto* button = node()->GetComponent<eng::Button>();
    if (button == nullptr) {
        plat::Log().warn("ButtonHaptic on {} without a button; it does nothing", node()->Path());
        return;
    }
    // The manager is looked up at each click, so none needs to exist when the button starts.
    click_ = button->onClick.Connect([] {
        const auto* haptics = HapticManager::instance;
        if (haptics != nullptr && haptics->IsVibrationOn()) HapticManager::HapticFeedback();
    });
}

void ButtonHaptic::RegisterLayoutComponent() {
    eng::RegisterLayoutComponent(
        "ButtonHaptic", [](eng::Node* node, const nlohmann::json&, const eng::LayoutContext&) {
            node->AddComponent<ButtonHaptic>();
        });
}

}  // namespace glim
