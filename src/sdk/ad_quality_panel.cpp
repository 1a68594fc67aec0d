/*
 * Puts a report button, a form of reasons and a thank-you strip over an advert, each shown or
 * hidden by what SimAdQuality answers. Clicks only call that service; the nodes change at the next
 * Sync, which runs once in Awake and then after every service update. The service is held by
 * reference and must outlive the panel.
 */
#include "sdk/ad_quality_panel.h"

#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "engine/time.h"

namespace sdk {

namespace {
constexpr eng::Color kPink{0.93f, 0.25f, 0.48f, 1.0f};
constexpr eng::Color kGrey{0.62f, 0.62f, 0.62f, 1.0f};
constexpr eng::Color kSheet{1.0f, 1.0f, 1.0f, 1.0f};
constexpr eng::Color kBackdrop{0.0f, 0.0f, 0.0f, 0.7f};
// Paired by index with kReasonNodes, so both lists need the same length and order.
constexpr const char* kReasonLabels[] = {"Offensive", "Not working", "Misleading",
                                         "Something else"};
}  // namespace

void AdQualityPanel::Awake() {
    eng::Node* root = node();
    // Over the advert, under the consent form and the store dialog.
    eng::SetUpPanelRoot(root, eng::kPanelSortingOrder + 5);
    // Falls back to the built-in panel unless the layout has all of kNodes, which the unchecked
    // node pointers below depend on.
    if (!eng::AdoptLayout(root, layout_, kNodes, eng::IfIncomplete::Refuse)) BuildBuiltIn(root);
    report_ = eng::FindNamed(root, "adQualityReport");
    form_ = eng::FindNamed(root, "adQualityForm");
    thanks_ = eng::FindNamed(root, "adQualityThanks");
    clicks_ += eng::OnClick(report_, [this] { quality_.OpenForm(); });
    clicks_ +=
        eng::OnClick(eng::FindNamed(root, "adQualityCancel"), [this] { quality_.CancelForm(); });
    for (size_t i = 0; i < kReasonNodes.size(); ++i) {
        // `i` is captured by value, so each button keeps its own index. That index is what Report
        // receives, so reordering kReasonNodes changes which reason is sent.
        clicks_ +=
            eng::OnClick(eng::FindNamed(root, kReasonNodes[i]), [this, i] { quality_.Report(i); });
    }
    Sync();
}

void AdQualityPanel::BuildBuiltIn(eng::Node* root) {
    eng::MakeButton(root, "adQualityReport", "!", {0.04f, 0.9f}, {0.14f, 0.955f}, kPink);
    eng::Node* form = eng::MakeBox(root, "adQualityForm", {0.0f, 0.0f}, {1.0f, 1.0f}, kBackdrop);
    eng::Node* sheet = eng::MakeBox(form, "adQualitySheet", {0.1f, 0.26f}, {0.9f, 0.74f}, kSheet);
    eng::MakeLabel(
        eng::MakeBox(sheet, "adQualityTitle", {0.06f, 0.82f}, {0.94f, 0.96f}, eng::Color::Clear()),
        "adQualityTitleText", "What is wrong with this advert?", 32, kPink);
    for (size_t i = 0; i < kReasonNodes.size(); ++i) {
        // Each button is 0.12 of the sheet high with a 0.03 gap: the first spans 0.66 to 0.78 and
        // the fourth 0.21 to 0.33, which stays clear of Cancel, whose top is at 0.15. A fifth
        // would overlap it.
        const float top = 0.78f - static_cast<float>(i) * 0.15f;
        eng::MakeButton(sheet, kReasonNodes[i], kReasonLabels[i], {0.12f, top - 0.12f},
                        {0.88f, top}, kPink);
    }
    eng::MakeButton(sheet, "adQualityCancel", "Cancel", {0.28f, 0.04f}, {0.72f, 0.15f}, kGrey);
    // A child of the root, not of the form, so it can show while the form is hidden.
    eng::Node* thanks =
        eng::MakeBox(root, "adQualityThanks", {0.08f, 0.195f}, {0.92f, 0.245f}, kSheet);
    eng::MakeLabel(thanks, "adQualityThanksLabel", "Thank you: we will look into this advert.", 26,
                   kPink);
}

void AdQualityPanel::Update(float) {
    // Real time keeps the service's clock running while an advert has set the game's time scale to
    // 0.
    quality_.Update(eng::Time::unscaledDeltaTime());
    Sync();
}

void AdQualityPanel::Sync() {
    report_->SetActive(quality_.CanReport());
    form_->SetActive(quality_.FormOpen());
    thanks_->SetActive(quality_.ShowingThanks());
}

}  // namespace sdk
