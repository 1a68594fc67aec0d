/*
 * Shows a set of items as a grid of thumbnails that fade in as they load. RetrieveDataAndUpdate
 * copies the items into model_ after a delay and refreshes the grid, which calls Fill for its
 * cells; Fill reads model_ by index and starts each load. OnDestroy unhooks Fill, since the grid's
 * callback holds a pointer to this object.
 */
#include "match/item_unlocked_list.h"

#include "engine/image.h"
#include "engine/node.h"
#include "engine/screen_layout.h"
#include "engine/scroll_list.h"
#include "engine/tween.h"
#include "state/load_data_controller.h"

namespace glim {

ItemUnlockedList::ItemUnlockedList(eng::ScrollList* grid) : grid_(grid) {
    if (grid_) grid_->fillCell = [this](eng::Node* cell, int index) { Fill(cell, index); };
}

void ItemUnlockedList::OnDestroy() {
    if (grid_) grid_->fillCell = nullptr;
    grid_ = nullptr;
}

void ItemUnlockedList::RetrieveDataAndUpdate(std::vector<Item> items) {
    if (node() == nullptr) return;
    // The items are moved into the closure, so the caller's list need not live through the delay.
    // model_ keeps its old content until then.
    node()->After(0.5, [this, items = std::move(items)] {
        model_.clear();
        for (const Item& item : items) model_.push_back({item});
        // The grid may have been let go by OnDestroy during the wait.
        if (grid_) {
            grid_->SetCount(static_cast<int>(model_.size()));
            grid_->Refresh();
        }
    });
}

void ItemUnlockedList::Fill(eng::Node* cell, int index) {
    if (index < 0 || index >= static_cast<int>(model_.size())) return;
    eng::Node* picture = eng::FindNamed(cell, "picture");
    eng::Node* loading = eng::FindNamed(cell, "loading");
    if (picture == nullptr) return;
    if (loading) loading->SetActive(true);
    // A recycled cell may still be fading in its last picture, so the fade is stopped before the
    // alpha goes to 0.
    picture->KillTweens();
    picture->SetAlpha(0.0f);
    LoadDataController* loader = LoadDataController::instance;
    if (loader == nullptr) return;
    const Item& item = model_[static_cast<size_t>(index)].item;
    // The load may finish after the cell is gone, so the callback holds node references and looks
    // them up again instead of keeping raw pointers.
    eng::NodeRef pictureRef = picture->Ref();
    eng::NodeRef loadingRef = loading ? loading->Ref() : eng::NodeRef();
    loader->LoadSprite(
        item.thumb_bottom, item.in_local,
        [pictureRef, loadingRef](Picture thumbnail) {
            eng::Node* p = pictureRef.get();
            if (p == nullptr || !thumbnail) return;
            if (eng::Node* l = loadingRef.get()) l->SetActive(false);
            if (auto* image = p->GetComponent<eng::Image>()) {
                image->sprite = std::move(thumbnail);
                image->preserveAspect = true;
            }
            p->RunTween(eng::tween::FadeTo(1.0f, 0.6f));
        },
        100.0f);
}

}  // namespace glim
