/*
 * Keeps one source for music and one for effects, and reads the player's switches from the
 * preferences whenever they are needed. The music switch starts and stops the source while fades
 * and advert pauses change only its volume, so the two work independently. musicFade_ names the
 * latest fade, and each volume change stops that fade first or starts a new one in its place.
 */
#include "services/sound_controller.h"

#include "platform/log.h"
#include "platform/preferences.h"
#include "services/fade_audio_source.h"

namespace glim {

SoundController* SoundController::instance = nullptr;

SoundController::SoundController(const Services& services)
    : bgmSource(services.audio, eng::AudioSource::Channel::Music),
      sfxSource(services.audio, eng::AudioSource::Channel::Effects),
      services_(services) {
    if (instance == nullptr) instance = this;
}

SoundController::~SoundController() {
    if (instance == this) instance = nullptr;
}

void SoundController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool SoundController::isMusicOn() const {
    // Without preferences the music counts as on, and the sound switch follows the same rule.
    return services_.preferences == nullptr || services_.preferences->GetBool(kMusicKey, true);
}

bool SoundController::isSoundOn() const {
    return services_.preferences == nullptr || services_.preferences->GetBool(kSoundKey, true);
}

void SoundController::SetMusicOn(bool on) {
    if (services_.preferences != nullptr) services_.preferences->SetBool(kMusicKey, on);
    if (on) {
        // PlayMusic sets the clip even with music off, so switching it on here starts the latest
        // one requested.
        bgmSource.Play();
    } else {
        bgmSource.Stop();
    }
}

void SoundController::SetSoundOn(bool on) {
    // Affects later effects only; one already playing is not cut.
    if (services_.preferences != nullptr) services_.preferences->SetBool(kSoundKey, on);
}

void SoundController::PlayMusic(const std::string& clip) {
    bgmSource.SetClip(clip);
    if (isMusicOn()) bgmSource.Play();
    // With music off the fade still runs, on a silent source.
    FadeInMusic();
}

void SoundController::PlaySFX(const std::string& clip) {
    if (isSoundOn()) sfxSource.PlayOneShot(clip);
}

void SoundController::StopFade() {
    if (musicFade_ != 0 && node() != nullptr) node()->StopSequence(musicFade_);
    musicFade_ = 0;
}

void SoundController::Fade(float duration, float target) {
    // One fade at a time: a new one takes over from the volume the old one reached.
    StopFade();
    // A fade needs a node to run on; without one the volume jumps straight to the target.
    if (node() == nullptr) {
        bgmSource.SetVolume(target);
        return;
    }
    musicFade_ =
        node()->StartSequence(FadeAudioSource::StartFade(bgmSource, duration, target), true);
}

void SoundController::FadeInMusic() {
    bgmSource.SetVolume(0.0f);
    Fade(kFadeInSeconds, 1.0f);
}

void SoundController::FadeOutMusic() {
    Fade(kFadeOutSeconds, 0.0f);
}

void SoundController::PauseMusic() {
    // A fade left running would overwrite the silence on its next step. It is not resumed later:
    // music paused at volume 0.4 comes back at 1.
    StopFade();
    bgmSource.SetVolume(0.0f);
}

void SoundController::ContinueMusic() {
    StopFade();
    bgmSource.SetVolume(1.0f);
}

void SoundController::StopSFX() {
    sfxSource.Stop();
}

}  // namespace glim
