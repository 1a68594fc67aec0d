#include "competition/counting.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/node.h"
#include "engine/text.h"

namespace glim {

namespace {
// The engine's fixed tick.
constexpr float kTick = 0.02f;
// A count stops once it is this close below its destination.
constexpr float kCloseEnough = 0.3f;
}  // namespace

void Counting::Awake() {
    text = node()->GetComponent<eng::Text>();
}

std::string Counting::Format(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02.0f", std::round(value));
    return buffer;
}

void Counting::CountTo(float target) {
    destination = target;
    isStart = true;
    // A zero (or negative) duration would make an endless step: the count lands at once.
    if (duration <= 0.0f) {
        recentNumber = target;
        isStart = false;
        Show();
        return;
    }
    step = (target - recentNumber) / (duration / kTick);
}

void Counting::FixedUpdate(float) {
    if (!isStart) return;
    if (recentNumber < destination - kCloseEnough) {
        recentNumber += step;
        Show();
    } else {
        isStart = false;
    }
}

void Counting::Show() {
    if (text) text->SetText(Format(recentNumber));
}

}  // namespace glim
