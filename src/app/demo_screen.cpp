#include "app/demo_screen.h"

#include <string>

#include "engine/image.h"
#include "engine/node.h"
#include "engine/panel_animation.h"
#include "engine/panel_builder.h"
#include "engine/screen_layout.h"
#include "engine/scroll_list.h"
#include "engine/sprite_cache.h"
#include "engine/text.h"
#include "engine/tween.h"

namespace app {

namespace {

// Up and down for ever: a tween chain that restarts itself when done.
void Bob(eng::Node* node) {
    eng::NodeRef ref = node->Ref();
    node->RunTween(
        eng::tween::Chain(eng::tween::MoveBy({0.0f, 0.4f}, 0.8f).WithEase(eng::Ease::SmoothStep),
                          eng::tween::MoveBy({0.0f, -0.4f}, 0.8f).WithEase(eng::Ease::SmoothStep))
            .OnDone([ref] {
                if (eng::Node* n = ref.get()) Bob(n);
            }));
}

}  // namespace

void DemoScreen::Awake() {
    // The card's rounded corners keep their size however wide a card is drawn.
    if (eng::SpritePtr card = sprites_.Get("screens/demo/card.png"))
        card->SetBorder({12, 12, 12, 12});
    eng::Node* root = node();
    eng::AdoptLayout(root, kLayout, kNodes, eng::IfIncomplete::StandIn, &sprites_);

    Bob(eng::FindNamed(root, "gem"));
    // A ring that fills once every four seconds.
    eng::Node* timer = eng::FindNamed(root, "timer");
    if (auto* ring = timer->GetComponent<eng::Image>()) {
        timer->Every(0.05, [ring] {
            ring->fillAmount = ring->fillAmount >= 1.0f ? 0.0f : ring->fillAmount + 0.0125f;
        });
    }

    popup_ = eng::FindNamed(root, "popup");
    popup_->SetActive(false);
    clicks_ += eng::OnClick(eng::FindNamed(root, "openBtn"), [this] { eng::ShowPanel(popup_); });
    clicks_ += eng::OnClick(eng::FindNamed(root, "closeBtn"), [this] { eng::ClosePanel(popup_); });

    // Taps counted on the title, so scripts can see a click land.
    counter_ = eng::FindNamed(root, "counter");
    clicks_ += eng::OnClick(eng::FindNamed(root, "countBtn"), [this] {
        eng::SetLabel(counter_, "Taps: " + std::to_string(++taps_));
    });

    if (auto* list = eng::FindNamed(root, "list")->GetComponent<eng::ScrollList>()) {
        list->fillCell = [](eng::Node* cell, int index) {
            eng::SetLabel(cell->Find("label"), "Look #" + std::to_string(index + 1));
        };
        list->SetCount(40);
    }
}

}  // namespace app
