#pragma once
// Game time and real time. Game time obeys the time scale (0 pauses it, as adverts do);
// real time always runs. The engine advances both once per frame.
#include <cstdint>

namespace eng {

class Time {
  public:
    static constexpr double kFixedDeltaTime = 0.02;

    // Scaled game time since the engine started, in seconds.
    static double time();
    // Real time since the engine started (ignores the time scale).
    static double realtime();
    // Duration of the current frame, scaled / unscaled.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return static_cast<float>(kFixedDeltaTime); }
    // Frames begun since start; the first frame is 1.
    static int64_t frameCount();
    // Fixed ticks run since start.
    static int64_t fixedTickCount();

    static float timeScale();
    static void SetTimeScale(float scale);

    // Engine side: start a frame of `realDt` seconds; returns how many fixed ticks are due.
    static int BeginFrame(double realDt);
    static void Reset();
};

}  // namespace eng
