#include "sdk/consent_panel.h"

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/node.h"
#include "sdk/panel_builder.h"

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
    root->MakeUI();
    root->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    root->SetSizeDelta({0.0f, 0.0f});
    root->AddComponent<eng::Canvas>()->sortingOrder = kPanelSortingOrder + 10;

    panel_ = MakeBox(root, "consentPanel", {0.0f, 0.0f}, {1.0f, 1.0f}, kBackdrop);
    eng::Node* sheet = MakeBox(panel_, "consentSheet", {0.06f, 0.2f}, {0.94f, 0.8f}, kSheet);

    main_ = MakeBox(sheet, "consentMain", {0.0f, 0.0f}, {1.0f, 1.0f}, eng::Color::Clear());
    eng::Node* message =
        MakeBox(main_, "consentMessage", {0.06f, 0.45f}, {0.94f, 0.95f}, eng::Color::Clear());
    MakeLabel(message, "consentMessageText",
              "We and our partners use data to show you adverts and to improve the game. "
              "You can change your choices at any time in the settings.",
              30, kInk);
    MakeButton(main_, "consentAccept", "Accept", {0.08f, 0.24f}, {0.92f, 0.38f}, kPrimary)
        ->onClick.Add([this] { consent_.Accept(); });
    MakeButton(main_, "consentManage", "Manage options", {0.08f, 0.06f}, {0.92f, 0.2f}, kSecondary)
        ->onClick.Add([this] { consent_.OpenManage(); });

    options_ = MakeBox(sheet, "consentOptions", {0.0f, 0.0f}, {1.0f, 1.0f}, eng::Color::Clear());
    eng::Node* info =
        MakeBox(options_, "consentOptionsText", {0.06f, 0.6f}, {0.94f, 0.95f}, eng::Color::Clear());
    MakeLabel(info, "consentOptionsLabel",
              "Adverts are shown in any case; personalised adverts use your data.", 30, kInk);
    personalised_ =
        MakeButton(options_, "consentPersonalised", "", {0.08f, 0.36f}, {0.92f, 0.5f}, kSecondary)
            ->node();
    personalised_->GetComponent<eng::Button>()->onClick.Add(
        [this] { consent_.SetPersonalisedAds(!consent_.PersonalisedAds()); });
    MakeButton(options_, "consentSave", "Save choices", {0.08f, 0.06f}, {0.92f, 0.2f}, kPrimary)
        ->onClick.Add([this] { consent_.SaveChoices(); });
    Sync();
}

void ConsentPanel::Update(float) {
    consent_.Update();
    Sync();
}

void ConsentPanel::Sync() {
    const auto form = consent_.ShowingForm();
    panel_->SetActive(form != SimConsent::Form::None);
    main_->SetActive(form == SimConsent::Form::Main);
    options_->SetActive(form == SimConsent::Form::Manage);
    SetLabel(personalised_,
             consent_.PersonalisedAds() ? "Personalised adverts: ON" : "Personalised adverts: OFF");
}

}  // namespace sdk
