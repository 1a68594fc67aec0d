/*
 * Advances the game and real clocks from one frame duration and works out how many fixed ticks
 * fall due. All values sit in one shared state that BeginFrame updates, so the getters stay
 * constant between frames, apart from the time scale.
 */
#include "engine/time.h"

#include <algorithm>

namespace eng {
namespace {

struct State {
    double time = 0.0;
    double realtime = 0.0;
    float dt = 0.0f;
    float unscaledDt = 0.0f;
    int64_t frames = 0;
    int64_t fixedTicks = 0;
    double accumulator = 0.0;
    float scale = 1.0f;
};

State& S() {
    static State s;
    return s;
}

// Frame durations are sums of 1/60 and the like; a tick due within this is due now.
constexpr double kTickSlack = 1e-9;

}  // namespace

double Time::time() {
    return S().time;
}
double Time::realtime() {
    return S().realtime;
}
float Time::deltaTime() {
    return S().dt;
}
float Time::unscaledDeltaTime() {
    return S().unscaledDt;
}
int64_t Time::frameCount() {
    return S().frames;
}
int64_t Time::fixedTickCount() {
    return S().fixedTicks;
}
float Time::timeScale() {
    return S().scale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0, so game time can stop but not run backwards.
    S().scale = std::max(0.0f, scale);
}

int Time::BeginFrame(double realDt) {
    State& s = S();
    realDt = std::max(0.0, realDt);
    double scaled = realDt * s.scale;
    s.frames++;
    s.realtime += realDt;
    s.time += scaled;
    s.unscaledDt = static_cast<float>(realDt);
    s.dt = static_cast<float>(scaled);
    s.accumulator += scaled;
    int ticks = 0;
    // The remainder carries into the next frame: 0.05 s from an empty accumulator gives 2 ticks
    // and leaves 0.01 s.
    while (s.accumulator + kTickSlack >= kFixedDeltaTime) {
        s.accumulator -= kFixedDeltaTime;
        ticks++;
    }
    // A tick granted within the slack leaves a tiny negative remainder, dropped here.
    if (s.accumulator < 0.0) s.accumulator = 0.0;
    s.fixedTicks += ticks;
    return ticks;
}

void Time::Reset() {
    // Restores the time scale to 1 as well as zeroing the clocks.
    S() = State{};
}

}  // namespace eng
