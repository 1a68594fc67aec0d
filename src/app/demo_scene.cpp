/*
 * Builds a demo scene from a layout file and brings its nodes to life by name: a bobbing gem, a
 * filling ring, a popup, a tap counter and a scrolling list. Each part is looked up separately and
 * skipped if absent, so an incomplete layout still gives a scene. The handlers keep plain pointers
 * into the tree, which the caller owns through the returned root.
 */
#include "app/demo_scene.h"

#include "engine/button.h"
#include "engine/image.h"
#include "engine/layout.h"
#include "engine/node.h"
#include "engine/panel_animation.h"
#include "engine/scroll_list.h"
#include "engine/sprite_cache.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "platform/log.h"

namespace app {
namespace {

// The root's own name is tested before searching below it. A missing node is logged and comes back
// as null, so callers must check.
eng::Node* Need(eng::Node* root, const char* name) {
    eng::Node* n = root->name() == name ? root : root->FindDeep(name);
    if (!n) plat::Log().warn("demo: layout has no node '{}'", name);
    return n;
}

// Accepts null, so a lookup result can be passed straight in; a node without a Button is skipped
// silently.
void OnClick(eng::Node* node, std::function<void()> fn) {
    if (!node) return;
    if (auto* b = node->GetComponent<eng::Button>()) b->onClick.Add(std::move(fn));
}

// Up and down for ever: a tween chain that restarts itself when done.
void Bob(eng::Node* node) {
    // Holds a reference instead of a pointer, because the node may be gone when the chain ends;
    // then the bobbing simply stops.
    eng::NodeRef ref = node->Ref();
    node->RunTween(
        eng::tween::Chain(eng::tween::MoveBy({0.0f, 0.4f}, 0.8f).WithEase(eng::Ease::SmoothStep),
                          eng::tween::MoveBy({0.0f, -0.4f}, 0.8f).WithEase(eng::Ease::SmoothStep))
            .OnDone([ref] {
                if (eng::Node* n = ref.get()) Bob(n);
            }));
}

}  // namespace

std::unique_ptr<eng::Node> BuildDemoScene(const std::string& layout_file,
                                          eng::SpriteCache& sprites) {
    // The card's rounded corners keep their size however wide a card is drawn.
    if (eng::SpritePtr card = sprites.Get("screens/demo/card.png"))
        card->SetBorder({12, 12, 12, 12});
    std::unique_ptr<eng::Node> root = eng::LoadLayoutFile(layout_file, sprites);
    eng::Node* r = root.get();

    if (eng::Node* gem = Need(r, "gem")) Bob(gem);
    // A ring that fills once every four seconds.
    if (eng::Node* timer = Need(r, "timer")) {
        if (auto* ring = timer->GetComponent<eng::Image>())
            timer->Every(0.05, [ring] {
                // Each tick adds 1/80, so 80 ticks of 0.05 s take 4 s; the tick after a full ring
                // empties it.
                ring->fillAmount = ring->fillAmount >= 1.0f ? 0.0f : ring->fillAmount + 0.0125f;
            });
    }

    eng::Node* popup = Need(r, "popup");
    if (popup) popup->SetActive(false);
    OnClick(Need(r, "openBtn"), [popup] {
        if (popup) eng::ShowPanel(popup);
    });
    OnClick(Need(r, "closeBtn"), [popup] {
        if (popup) eng::ClosePanel(popup);
    });

    // Taps counted on the title, so scripts can see a click land.
    eng::Node* counter = Need(r, "counter");
    // Shared, so that copies of the handler count on the same number. The first tap shows "Taps:
    // 1".
    auto taps = std::make_shared<int>(0);
    OnClick(Need(r, "countBtn"), [counter, taps] {
        if (auto* t = counter ? counter->GetComponent<eng::Text>() : nullptr)
            t->SetText("Taps: " + std::to_string(++*taps));
    });

    if (eng::Node* list_node = Need(r, "list")) {
        if (auto* list = list_node->GetComponent<eng::ScrollList>()) {
            list->fillCell = [](eng::Node* cell, int index) {
                if (eng::Node* label = cell->Find("label"))
                    if (auto* t = label->GetComponent<eng::Text>())
                        t->SetText("Look #" + std::to_string(index + 1));
            };
            // Set after fillCell, so the callback is in place once there are rows to fill. Indexes
            // run from 0 to 39, labelled "Look #1" to "Look #40".
            list->SetCount(40);
        }
    }
    return root;
}

}  // namespace app
