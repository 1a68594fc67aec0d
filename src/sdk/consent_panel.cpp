/*
 * Shows the consent service's current form and turns button clicks into calls on it. The service
 * alone decides which page is open and holds the personalised-ads choice; the panel reads both
 * again every frame. A click therefore changes the service first, and the page or label follows at
 * the next Sync. The service is held by reference and must outlive the panel.
 */
#include "sdk/consent_panel.h"

#include "engine/button.h"
#include "engine/node.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"

namespace sdk {

namespace {
constexpr eng::Color kBackdrop{0.0f, 0.0f, 0.0f, 0.7f};
constexpr eng::Color kSheet{0.97f, 0.97f, 0.97f, 1.0f};
constexpr eng::Color kPrimary{0.16f, 0.42f, 0.86f, 1.0f};
constexpr eng::Color kSecondary{0.75f, 0.75f, 0.78f, 1.0f};
constexpr eng::Color kInk{0.1f, 0.1f, 0.12f, 1.0f};
}  // namespace

void ConsentPanel::Awake() {
    eng::Node* root = node();
    // Sorted above the advert panel at the base order and the ad-quality panel at base + 5, so
    // neither can cover an open consent form.
    eng::SetUpPanelRoot(root, eng::kPanelSortingOrder + 10);
    // Either the layout supplies every name in kNodes or the built-in form is made, so the lookups
    // below can be used without null checks.
    if (!eng::AdoptLayout(root, layout_, kNodes, eng::IfIncomplete::Refuse)) BuildBuiltIn(root);
    panel_ = eng::FindNamed(root, "consentPanel");
    main_ = eng::FindNamed(root, "consentMain");
    options_ = eng::FindNamed(root, "consentOptions");
    personalised_ = eng::FindNamed(root, "consentPersonalised");
    clicks_ += eng::OnClick(eng::FindNamed(root, "consentAccept"), [this] { consent_.Accept(); });
    clicks_ +=
        eng::OnClick(eng::FindNamed(root, "consentManage"), [this] { consent_.OpenManage(); });
    // Reads the switch at the moment of the click and sends the opposite, so no copy of it in the
    // panel can go stale.
    clicks_ += eng::OnClick(personalised_,
                            [this] { consent_.SetPersonalisedAds(!consent_.PersonalisedAds()); });
    clicks_ +=
        eng::OnClick(eng::FindNamed(root, "consentSave"), [this] { consent_.SaveChoices(); });
    // Sets the right pages before the first Update; until then both pages would lie on top of each
    // other.
    Sync();
}

void ConsentPanel::BuildBuiltIn(eng::Node* root) {
    // Fills the whole root and holds the sheet, so switching this one node hides the backdrop and
    // both pages together.
    eng::Node* panel = MakeBox(root, "consentPanel", {0.0f, 0.0f}, {1.0f, 1.0f}, kBackdrop);
    eng::Node* sheet = MakeBox(panel, "consentSheet", {0.06f, 0.2f}, {0.94f, 0.8f}, kSheet);

    eng::Node* main =
        MakeBox(sheet, "consentMain", {0.0f, 0.0f}, {1.0f, 1.0f}, eng::Color::Clear());
    MakeLabel(MakeBox(main, "consentMessage", {0.06f, 0.45f}, {0.94f, 0.95f}, eng::Color::Clear()),
              "consentMessageText",
              "We and our partners use data to show you adverts and to improve the game. "
              "You can change your choices at any time in the settings.",
              30, kInk);
    MakeButton(main, "consentAccept", "Accept", {0.08f, 0.24f}, {0.92f, 0.38f}, kPrimary);
    MakeButton(main, "consentManage", "Manage options", {0.08f, 0.06f}, {0.92f, 0.2f}, kSecondary);

    // Covers the same area as the main page, which works because Sync never has both active.
    eng::Node* options =
        MakeBox(sheet, "consentOptions", {0.0f, 0.0f}, {1.0f, 1.0f}, eng::Color::Clear());
    MakeLabel(
        MakeBox(options, "consentOptionsText", {0.06f, 0.6f}, {0.94f, 0.95f}, eng::Color::Clear()),
        "consentOptionsLabel", "Adverts are shown in any case; personalised adverts use your data.",
        30, kInk);
    // Left without text here, as Sync writes the ON or OFF wording.
    MakeButton(options, "consentPersonalised", "", {0.08f, 0.36f}, {0.92f, 0.5f}, kSecondary);
    MakeButton(options, "consentSave", "Save choices", {0.08f, 0.06f}, {0.92f, 0.2f}, kPrimary);
}

void ConsentPanel::Update(float) {
    // Runs before Sync so a form the service opens or closes in this step shows in the same frame.
    consent_.Update();
    Sync();
}

void ConsentPanel::Sync() {
    // Read once, so the panel and its two pages are all set from the same answer. With None, all
    // three are off.
    const auto form = consent_.ShowingForm();
    panel_->SetActive(form != SimConsent::Form::None);
    main_->SetActive(form == SimConsent::Form::Main);
    options_->SetActive(form == SimConsent::Form::Manage);
    SetLabel(personalised_,
             consent_.PersonalisedAds() ? "Personalised adverts: ON" : "Personalised adverts: OFF");
}

}  // namespace sdk
