#include "match/hire_time_left.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/node.h"
#include "engine/text.h"
#include "match/game_controller.h"
#include "match/item_controller.h"
#include "match/match_views.h"

namespace glim {

void HireTimeLeft::Awake() {
    timeText = node()->GetComponent<eng::Text>();
}

void HireTimeLeft::InitCounting(std::optional<DateTime> until) {
    isStart = until.has_value();
    if (until) expiredTime = *until;
    SetEnabled(isStart);
    // The text is drawn now; an expiry is acted on in the next frame, never while the list draws.
    if (isStart && timeText && GameController::instance) {
        const int64_t left =
            SecondsOf(expiredTime) - SecondsOf(GameController::instance->LocalNow());
        timeText->SetText(Format(std::max<int64_t>(left, 0)));
    }
}

std::string HireTimeLeft::Format(int64_t seconds) {
    const int64_t minutes = seconds / 60;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>((minutes / 60) % 24),
                  static_cast<int>(minutes % 60));
    return text;
}

void HireTimeLeft::Update(float) {
    GameController* games = GameController::instance;
    if (!isStart || games == nullptr) return;
    const int64_t left = SecondsOf(expiredTime) - SecondsOf(games->LocalNow());
    if (left > 0) {
        if (timeText) timeText->SetText(Format(left));
        return;
    }
    isStart = false;
    SetEnabled(false);
    games->SetPriceHireItem();
    // The list on screen shows the item for sale again: the makeup list in makeup mode.
    if (ItemController* items = ItemController::instance) {
        const bool makeup =
            items->screen != nullptr && items->screen->GameplayState() == STATE_GAMEPLAY::Makeup;
        if (ItemListView* list = makeup ? items->OSAMakeUp : items->OSAItem) {
            list->RetrieveDataAndUpdate();
        }
    }
}

}  // namespace glim
