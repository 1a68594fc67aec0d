#pragma once
// A fade of a source's volume as a per-frame task: from the volume at the start, each frame the
// volume is start + min(1, elapsed / duration) * (target - start) until `duration` seconds of
// game time have passed. Run it on the node that owns the source:
//   node->StartSequence(FadeAudioSource::StartFade(source, 2.0f, 0.0f));
#include "engine/audio_source.h"
#include "engine/sequence.h"

namespace glim {

class FadeAudioSource {
  public:
    // `source` must outlive the sequence (it belongs to the node running it).
    static eng::Sequence StartFade(eng::AudioSource& source, float duration, float targetVolume);
};

}  // namespace glim
