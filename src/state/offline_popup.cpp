/*
 * Shows a popup about a failed connection, with wording and icon chosen by whether the device
 * reports a reachable network. Awake binds the nodes and loads both icons, and Show fills the
 * popup before opening it.
 */
#include "state/offline_popup.h"

#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_animation.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "engine/sprite_cache.h"
#include "menus/home_sound.h"
#include "platform/device.h"

namespace glim {

OfflinePopup* OfflinePopup::instance = nullptr;

OfflinePopup::~OfflinePopup() {
    if (instance == this) instance = nullptr;
}

void OfflinePopup::Awake() {
    if (instance == nullptr) instance = this;
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    popup = eng::FindNamed(root, "offlinePopup");
    popup->SetActive(false);
    title = eng::FindNamed(root, "offlineTitle");
    description = eng::FindNamed(root, "offlineDescription");
    icon = eng::FindNamed(root, "offlineIcon");
    noWifi = eng::SpriteCache::Default().Get(kNoWifi);
    noConnection = eng::SpriteCache::Default().Get(kNoConnection);
    subs_ += eng::OnClick(eng::FindNamed(root, "offlineClose"), [this] { Close(); });
}

void OfflinePopup::Fill() {
    // Without a device service the network counts as unreachable, so the lost-connection title,
    // text and icon are used.
    const bool reachable = services_.device != nullptr && services_.device->IsNetworkReachable();
    eng::SetLabel(title, reachable ? kErrorTitle : kLostTitle);
    eng::SetLabel(description, reachable ? kErrorText : kLostText);
    if (auto* image = icon->GetComponent<eng::Image>()) {
        image->sprite = reachable ? noConnection : noWifi;
        // The image takes the size of the sprite just set, so one icon is not stretched to the
        // other's size.
        image->SetNativeSize();
    }
}

void OfflinePopup::Show() {
    // Read anew at each opening, as the network may have changed since the last one; an open popup
    // is not updated.
    Fill();
    PlaySfx(SoundController::open_popup);
    eng::ShowPanel(popup);
}

void OfflinePopup::Close() {
    PlaySfx(SoundController::close_popup);
    eng::ClosePanel(popup);
}

}  // namespace glim
