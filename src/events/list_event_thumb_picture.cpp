/*
 * Clears a card's old thumbnail, turns its loading mark on and asks the loader for the new
 * picture, which the callback later puts in place.
 */
#include "events/list_event_thumb_picture.h"

#include "engine/image.h"
#include "engine/node.h"
#include "engine/screen_layout.h"
#include "state/load_data_controller.h"

namespace glim {

void LoadThumbPicture(eng::Node* card, const std::string& picture,
                      const std::shared_ptr<char>& token) {
    eng::Node* pictureNode = eng::FindNamed(card, "thumbPicture");
    eng::Node* loading = eng::FindNamed(card, "thumbLoading");
    if (pictureNode == nullptr) return;
    if (auto* image = pictureNode->GetComponent<eng::Image>()) image->sprite = nullptr;
    if (loading) loading->SetActive(true);
    auto* loader = LoadDataController::instance;
    if (loader == nullptr) return;
    // The callback holds the token weakly; a shared copy would keep it alive, and a late picture
    // would land on a card that has moved on. The node references likewise let it notice nodes
    // that are gone.
    std::weak_ptr<char> weak = token;
    eng::NodeRef pictureRef = pictureNode->Ref();
    eng::NodeRef loadingRef = loading ? loading->Ref() : eng::NodeRef();
    loader->LoadSprite(
        picture, 1,
        [weak, pictureRef, loadingRef](Picture p) {
            if (weak.expired() || !pictureRef || !p) return;
            if (auto* image = pictureRef->GetComponent<eng::Image>()) image->sprite = p;
            if (loadingRef) loadingRef->SetActive(false);
        },
        100.0f);
}

}  // namespace glim
