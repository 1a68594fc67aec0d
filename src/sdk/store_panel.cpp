/*
 * Mirrors the store's waiting purchase on screen by polling it every frame. Awake finds or builds
 * the nodes and wires the two buttons to the store; after that Update moves the store on and Sync
 * copies its state into the dialog. The buttons never touch the nodes themselves.
 */
#include "sdk/store_panel.h"

#include "engine/button.h"
#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "engine/time.h"

namespace sdk {

namespace {
constexpr eng::Color kInk{0.1f, 0.1f, 0.12f, 1.0f};
}

void StorePanel::Awake() {
    eng::Node* root = node();
    eng::SetUpPanelRoot(root, eng::kPanelSortingOrder + 20);
    // The built-in dialog uses the same node names, so the lookups below work for either source.
    if (!eng::AdoptLayout(root, layout_, kNodes, eng::IfIncomplete::Refuse)) BuildBuiltIn(root);
    dialog_ = eng::FindNamed(root, "storeDialog");
    title_ = eng::FindNamed(root, "storeTitle");
    price_ = eng::FindNamed(root, "storePrice");
    clicks_ += eng::OnClick(eng::FindNamed(root, "storeBuy"), [this] { store_.ConfirmBuy(); });
    clicks_ += eng::OnClick(eng::FindNamed(root, "storeCancel"), [this] { store_.CancelBuy(); });
    Sync();
}

void StorePanel::BuildBuiltIn(eng::Node* root) {
    eng::Node* dialog =
        MakeBox(root, "storeDialog", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.6f});
    eng::Node* sheet =
        MakeBox(dialog, "storeSheet", {0.0f, 0.0f}, {1.0f, 0.4f}, {0.98f, 0.98f, 0.98f, 1.0f});
    MakeLabel(MakeBox(sheet, "storeTitle", {0.06f, 0.72f}, {0.94f, 0.92f}, eng::Color::Clear()),
              "storeTitleText", "", 34, kInk);
    MakeLabel(MakeBox(sheet, "storePrice", {0.06f, 0.52f}, {0.94f, 0.7f}, eng::Color::Clear()),
              "storePriceText", "", 40, kInk);
    MakeButton(sheet, "storeBuy", "Buy", {0.52f, 0.1f}, {0.94f, 0.4f}, {0.1f, 0.6f, 0.3f, 1.0f});
    MakeButton(sheet, "storeCancel", "Cancel", {0.06f, 0.1f}, {0.48f, 0.4f},
               {0.75f, 0.75f, 0.78f, 1.0f});
}

void StorePanel::Update(float) {
    // Unscaled time keeps the store running when the game's time scale is 0. Updating before Sync
    // shows a change in the same frame.
    store_.Update(eng::Time::unscaledDeltaTime());
    Sync();
}

void StorePanel::Sync() {
    const auto product = store_.DialogProduct();
    dialog_->SetActive(product.has_value());
    // The labels keep their old text while the dialog is hidden.
    if (!product) return;
    SetLabel(title_, product->metadata.localized_title);
    SetLabel(price_, product->metadata.localized_price_string);
}

}  // namespace sdk
