/*
 * Builds a hidden hint panel in Awake, then fills and opens it from Show. Awake must run first,
 * since the other methods use the nodes it finds.
 */
#include "store/not_enough_currency_popup.h"

#include "engine/node.h"
#include "engine/panel_animation.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"

namespace glim {

void NotEnoughCurrencyPopup::Awake() {
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes);
    popup_ = eng::FindNamed(root, "notEnoughCurrencyPopup");
    popup_->SetActive(false);
    title_ = eng::FindNamed(root, "title");
    content_ = eng::FindNamed(root, "content");
    click_ = eng::OnClick(eng::FindNamed(root, "btnCloseHint"), [this] { Close(); });
}

void NotEnoughCurrencyPopup::Init(const std::string& type) {
    // The match is exact, so an empty or lower-case type gets the gem texts.
    const bool soft = type == "SOFT";
    eng::SetLabel(title_, soft ? "Need more cash?" : "Need more gems?");
    eng::SetLabel(content_, soft ? "Win more games to earn more cash"
                                 : "Complete daily tasks to earn more gems!");
}

void NotEnoughCurrencyPopup::Show(const std::string& type) {
    Init(type);
    eng::ShowPanel(popup_);
}

void NotEnoughCurrencyPopup::Close() {
    // A close before any Show finds the panel inactive and does nothing.
    if (popup_->activeSelf()) eng::ClosePanel(popup_);
}

}  // namespace glim
