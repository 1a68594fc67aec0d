/*
 * Ties one settings button to the consent service that CMPController holds. Awake decides once
 * whether the button is shown, Start connects the press, and a press fetches the service again
 * before opening the form. The service is not stored here, so each use checks it for null.
 */
#include "services/change_cmp_button.h"

#include <optional>

#include "engine/layout.h"
#include "engine/node.h"
#include "engine/screen_layout.h"
#include "platform/consent.h"
#include "platform/log.h"
#include "services/cmp_controller.h"

namespace glim {

namespace {
plat::Consent* ConsentService() {
    return CMPController::instance ? CMPController::instance->consent() : nullptr;
}
}  // namespace

void ChangeCMPButton::Awake() {
    const plat::Consent* consent = ConsentService();
    // A missing service counts as not required, and a status other than Required hides the button
    // too.
    if (consent == nullptr || consent->GetPrivacyOptionsRequirementStatus() !=
                                  plat::PrivacyOptionsRequirementStatus::Required) {
        node()->SetActive(false);
    }
}

void ChangeCMPButton::Start() {
    click_ = eng::OnClick(node(), [this] { OnClick(); });
}

void ChangeCMPButton::OnClick() {
    plat::Consent* consent = ConsentService();
    if (consent == nullptr) return;
    plat::Log().info("Showing privacy options form.");
    consent->ShowPrivacyOptionsForm([](const std::optional<plat::ConsentError>& error) {
        if (error) {
            plat::Log().error("Error showing privacy options form with error: {}", error->message);
        }
    });
}

void ChangeCMPButton::RegisterLayoutComponent() {
    eng::RegisterLayoutComponent(
        "ChangeCMPButton", [](eng::Node* node, const nlohmann::json&, const eng::LayoutContext&) {
            node->AddComponent<ChangeCMPButton>();
        });
}

}  // namespace glim
