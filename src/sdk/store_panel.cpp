#include "sdk/store_panel.h"

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/node.h"
#include "engine/time.h"
#include "sdk/panel_builder.h"

namespace sdk {

namespace {
constexpr eng::Color kInk{0.1f, 0.1f, 0.12f, 1.0f};
}

void StorePanel::Awake() {
    eng::Node* root = node();
    root->MakeUI();
    root->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    root->SetSizeDelta({0.0f, 0.0f});
    root->AddComponent<eng::Canvas>()->sortingOrder = kPanelSortingOrder + 20;

    dialog_ = MakeBox(root, "storeDialog", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.6f});
    eng::Node* sheet =
        MakeBox(dialog_, "storeSheet", {0.0f, 0.0f}, {1.0f, 0.4f}, {0.98f, 0.98f, 0.98f, 1.0f});
    title_ = MakeBox(sheet, "storeTitle", {0.06f, 0.72f}, {0.94f, 0.92f}, eng::Color::Clear());
    MakeLabel(title_, "storeTitleText", "", 34, kInk);
    price_ = MakeBox(sheet, "storePrice", {0.06f, 0.52f}, {0.94f, 0.7f}, eng::Color::Clear());
    MakeLabel(price_, "storePriceText", "", 40, kInk);
    MakeButton(sheet, "storeBuy", "Buy", {0.52f, 0.1f}, {0.94f, 0.4f}, {0.1f, 0.6f, 0.3f, 1.0f})
        ->onClick.Add([this] { store_.ConfirmBuy(); });
    MakeButton(sheet, "storeCancel", "Cancel", {0.06f, 0.1f}, {0.48f, 0.4f},
               {0.75f, 0.75f, 0.78f, 1.0f})
        ->onClick.Add([this] { store_.CancelBuy(); });
    Sync();
}

void StorePanel::Update(float) {
    store_.Update(eng::Time::unscaledDeltaTime());
    Sync();
}

void StorePanel::Sync() {
    const auto product = store_.DialogProduct();
    dialog_->SetActive(product.has_value());
    if (!product) return;
    SetLabel(title_, product->metadata.localized_title);
    SetLabel(price_, product->metadata.localized_price_string);
}

}  // namespace sdk
