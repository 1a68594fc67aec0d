/*
 * Builds one cash coin and one gem coin up front and reuses them for the flights. Setup has to run
 * first: until then the coin pointers are null and Fly does nothing. Fly picks the coin and the
 * home screen counter by reward type, moves the landing burst onto that counter and starts the
 * coin's ParabolaController towards it.
 */
#include "progression/daily_flight.h"

#include "competition/parabola_controller.h"
#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/particle_effect.h"
#include "engine/sprite_cache.h"
#include "menus/main_menu_controller.h"
#include "platform/log.h"
#include "progression/daily_pictures.h"
#include "progression/progression_keys.h"

namespace glim {

namespace {
// Above the daily popups.
constexpr int kCoinOrder = 260;
constexpr float kCoinSize = 72.0f;
}  // namespace

// Makes a group stretched over the whole layer, with its own canvas for the draw order, and puts
// the coin and its landing burst side by side in it. The burst is not a child of the coin, so it
// can wait at the target while the coin moves.
DailyFlight::Coin DailyFlight::MakeCoin(eng::Node* layer, const std::string& name,
                                        const char* picture) {
    Coin coin;
    eng::Node* group = layer->CreateUIChild(name + "Flight");
    group->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    group->SetSizeDelta({0.0f, 0.0f});
    group->AddComponent<eng::Canvas>()->sortingOrder = kCoinOrder;
    coin.node = group->CreateUIChild(name + "Coin");
    coin.node->SetSizeDelta({kCoinSize, kCoinSize});
    auto* image = coin.node->AddComponent<eng::Image>();
    // Keeps the coin from catching taps meant for the buttons it passes over.
    image->raycastTarget = false;
    daily_pictures::SetPicture(coin.node, picture);
    eng::Node* burst = group->CreateUIChild(name + "Landing");
    coin.landing = burst->AddComponent<eng::ParticleEffect>();
    coin.landing->sprite = eng::SpriteCache::Default().Get("builtin/ui/particles/sparkle.png");
    // With no steady emission and no loop, a play gives a single puff of 12 particles.
    coin.landing->emissionRate = 0.0f;
    coin.landing->burst = 12;
    coin.landing->loop = false;
    coin.landing->duration = 0.2f;
    coin.landing->lifetimeMin = 0.3f;
    coin.landing->lifetimeMax = 0.6f;
    coin.landing->speedMin = 60.0f;
    coin.landing->speedMax = 160.0f;
    coin.landing->sizeStart = 28.0f;
    coin.landing->sizeEnd = 4.0f;
    coin.landing->spread = 180.0f;
    coin.landing->sortingLayer = eng::SortingLayers::UiIndex();
    coin.landing->sortingOrder = kCoinOrder + 1;
    // Leaves the burst idle after setup, so no sparkle shows before a coin has flown.
    coin.landing->Stop(true);
    coin.flight = coin.node->AddComponent<ParabolaController>();
    return coin;
}

void DailyFlight::Setup(eng::Node* layer, const std::string& prefix) {
    cash_ = MakeCoin(layer, prefix + "Cash", daily_pictures::kCash);
    gem_ = MakeCoin(layer, prefix + "Gem", daily_pictures::kGem);
}

void DailyFlight::Fly(eng::Node* from, const std::string& type, int amount,
                      const std::string& placement) {
    auto* menu = MainMenuController::instance;
    const bool soft = type == progression_keys::kSoft;
    eng::Node* counter =
        menu != nullptr ? (soft ? menu->softCurrencyText : menu->hardCurrencyText) : nullptr;
    const Coin& coin = soft ? cash_ : gem_;
    // Covers a missing home screen, a flight before Setup and an amount with nothing to show.
    if (counter == nullptr || coin.flight == nullptr || amount <= 0) return;
    // Placed anew for each flight, since the counter belongs to the current home screen. It has to
    // precede the next line, which hands this node over as the end point.
    coin.landing->node()->SetCanvasPosition(counter->CanvasPosition());
    coin.flight->SetStartPointEndPoint(from, coin.landing);
    coin.flight->FollowParabola(placement, type, amount);
}

}  // namespace glim
