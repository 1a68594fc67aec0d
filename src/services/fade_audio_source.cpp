/*
 * Moves a volume to its target once per frame, computing each step from the starting volume and
 * the elapsed share of the duration, so rounding does not pile up.
 */
#include "services/fade_audio_source.h"

#include <algorithm>

#include "engine/time.h"

namespace glim {

eng::Sequence FadeAudioSource::StartFade(eng::AudioSource& source, float duration,
                                         float targetVolume) {
    const float start = source.volume();
    if (duration <= 0.0f) {
        source.SetVolume(targetVolume);
        co_return;
    }
    double elapsed = 0.0;
    while (elapsed < duration) {
        co_await eng::WaitFrames(1);
        elapsed += eng::Time::deltaTime();
        // The cap lands the last step on the target: with duration 2 and elapsed 2.1, t is 1.
        const double t = std::min(1.0, elapsed / duration);
        source.SetVolume(static_cast<float>(start + t * (targetVolume - start)));
    }
}

}  // namespace glim
