/*
 * Decides whether the running version needs an update and shows the matching notice. Decide holds
 * the rule without touching the screen; CheckVersion feeds it the remote text and the device's
 * version, then sets the label and close button. Awake must run before the other screen methods,
 * because it finds the nodes they use.
 */
#include "state/popup_update_require.h"

#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "state/keys.h"
#include "state/records/parse_json.h"
#include "state/remote_config_controller.h"
#include "state/version_compare.h"

namespace glim {

// With latest 1.10.0 and minimum 1.5.0, version 1.4.0 gives Required, 1.5.0 gives Optional and
// 1.10.0 gives Hidden. Text that is empty or does not parse leaves `parsed` untouched.
PopupUpdateRequire::Notice PopupUpdateRequire::Decide(const std::string& versionControlText,
                                                      const std::string& appVersion,
                                                      VersionControl* parsed) {
    VersionControl record;
    if (versionControlText.empty() || !ParseJson(versionControlText, record, "version_control")) {
        return Notice::Hidden;
    }
    if (parsed != nullptr) *parsed = record;
    if (record.lastestVersion.empty()) return Notice::Hidden;
    // Tested before the minimum, so a player on the latest version sees nothing even if the
    // minimum is set higher.
    if (CompareVersions(appVersion, record.lastestVersion) >= 0) return Notice::Hidden;
    return CompareVersions(appVersion, record.minVersion) < 0 ? Notice::Required : Notice::Optional;
}

void PopupUpdateRequire::Awake() {
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    popup = eng::FindNamed(root, "popupUpdateRequire");
    popup->SetActive(false);
    infoText = eng::FindNamed(root, "updateInfoText");
    closeButton = eng::FindNamed(root, "updateCloseButton");
    subs_ += eng::OnClick(closeButton, [this] { ClosePanel(); });
    subs_ += eng::OnClick(eng::FindNamed(root, "updateButton"), [this] { UpdateButton(); });
}

void PopupUpdateRequire::Show() {
    // Opened first so that CheckVersion has the last word; the other way round would reopen a
    // notice it had just hidden.
    popup->SetActive(true);
    CheckVersion();
}

void PopupUpdateRequire::CheckVersion() {
    // Without a remote config controller the text is empty, which Decide answers with Hidden.
    const std::string text =
        RemoteConfigController::instance ? RemoteConfigController::instance->versionControl : "";
    const std::string version = services_.device ? services_.device->AppVersion() : "";
    switch (Decide(text, version, &versionControl)) {
        case Notice::Hidden:
            popup->SetActive(false);
            return;
        case Notice::Required:
            eng::SetLabel(infoText, kRequiredText);
            closeButton->SetActive(false);
            return;
        case Notice::Optional:
            eng::SetLabel(infoText, kOptionalText);
            // Switched on explicitly, as an earlier Required result may have hidden it.
            closeButton->SetActive(true);
            return;
    }
}

void PopupUpdateRequire::UpdateButton() {
    const std::string url = services_.settings
                                ? services_.settings->GetString(setting::kStoreListingUrl)
                                : std::string();
    if (url.empty() || services_.device == nullptr || !services_.device->OpenUrl(url)) {
        plat::Log().warn("The store listing page could not be opened ({})", url);
    }
}

void PopupUpdateRequire::ClosePanel() {
    popup->SetActive(false);
}

}  // namespace glim
