/*
 * Shows the notice for VIP items: Awake finds the text, and OnEnable picks the wording again each
 * time the notice appears.
 */
#include "match/confirm_item_vip.h"

#include "engine/node.h"
#include "engine/screen_layout.h"
#include "engine/text.h"
#include "state/remote_config_controller.h"

namespace glim {

const char* ConfirmItemVip::Message(bool previewVipItem) {
    return previewVipItem ? "Upgrade to VIP Membership to purchase this item."
                          : "Upgrade to VIP membership to preview and own VIP items.";
}

void ConfirmItemVip::Awake() {
    if (eng::Node* text = eng::FindNamed(node(), "textMessage")) {
        textMessage = text->GetComponent<eng::Text>();
    }
}

void ConfirmItemVip::OnEnable() {
    const RemoteConfigController* remote = RemoteConfigController::instance;
    // Without a remote config, or with any value but 1, the player is told that previewing needs
    // the membership too.
    if (textMessage) textMessage->SetText(Message(remote && remote->previewVipItem == 1));
}

}  // namespace glim
