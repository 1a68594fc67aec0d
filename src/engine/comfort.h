#pragma once
// How the player asked the game to look and move: larger labels and less motion. The game's
// settings write it; the renderer, tweens, popups and particles read it. Durations never change
// with it, so whatever waits on a tween or a timer waits as long as before.
namespace eng {

class Comfort {
  public:
    // Every label's font grows by this much with larger text (best fit keeps it in its box).
    static constexpr float kLargerTextScale = 1.25f;

    static bool largerText() { return largerText_; }
    static void SetLargerText(bool on) { largerText_ = on; }
    static float textScale() { return largerText_ ? kLargerTextScale : 1.0f; }

    // Overshooting grows land at once, popups appear without growing, particles stay off.
    static bool reducedMotion() { return reducedMotion_; }
    static void SetReducedMotion(bool on) { reducedMotion_ = on; }

  private:
    static inline bool largerText_ = false;
    static inline bool reducedMotion_ = false;
};

}  // namespace eng
