/*
 * Forwards play, stop and volume calls to the shared Audio facade, choosing its music or effects
 * side by channel_; without a facade, volume_ and playing_ answer instead.
 */
#include "engine/audio_source.h"

#include <algorithm>

#include "engine/audio.h"

namespace eng {

// The facade's volume belongs to the channel, so two sources on the same channel read and change
// the same value.
float AudioSource::volume() const {
    if (audio_ == nullptr) return volume_;
    return channel_ == Channel::Music ? audio_->musicVolume() : audio_->effectsVolume();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (audio_ == nullptr) return;
    if (channel_ == Channel::Music) {
        audio_->SetMusicVolume(volume_);
    } else {
        audio_->SetEffectsVolume(volume_);
    }
}

void AudioSource::Play() {
    if (clip_.empty()) return;
    if (channel_ == Channel::Effects) {
        PlayOneShot(clip_);
        return;
    }
    playing_ = true;
    if (audio_ != nullptr) audio_->PlayMusic(clip_);
}

void AudioSource::PlayOneShot(const std::string& name) {
    if (audio_ != nullptr) audio_->PlayEffect(name);
}

void AudioSource::Stop() {
    playing_ = false;
    if (audio_ == nullptr) return;
    if (channel_ == Channel::Music) {
        audio_->StopMusic();
    } else {
        audio_->StopEffects();
    }
}

bool AudioSource::isPlaying() const {
    if (channel_ == Channel::Effects) return false;
    // With a facade, a music source counts as playing only while its own clip is the current one,
    // so music started by another source under a different name turns this false.
    return audio_ != nullptr ? audio_->musicPlaying() && audio_->currentMusic() == clip_ : playing_;
}

}  // namespace eng
