#pragma once
// Sound through SDL_mixer: one music source and one effects source, each with a volume, clips
// by name (file stem) loaded from a directory of wav/ogg files. When the audio device cannot
// be opened everything still works, silently.
#include <memory>
#include <string>
#include <unordered_map>

namespace eng {

class Audio {
  public:
    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the device; false (one log line) leaves the facade silent.
    bool Init();
    bool available() const { return open_; }
    // Names every .wav/.ogg under `root`/`dir` (by file stem); each decodes when first played.
    // Folders that cannot be read are skipped and links that lead out of `root` are not taken.
    int LoadClips(const std::string& root, const std::string& dir = {});
    bool HasClip(const std::string& name) const;

    void PlayMusic(const std::string& name, bool loop = true);
    void StopMusic();
    void FadeOutMusic(float seconds);
    // The same: the music fades out over `seconds` and stops.
    void FadeMusic(float seconds) { FadeOutMusic(seconds); }
    void PlayEffect(const std::string& name);
    void StopEffects();

    // 0..1.
    void SetMusicVolume(float v);
    float musicVolume() const { return musicVolume_; }
    void SetEffectsVolume(float v);
    float effectsVolume() const { return effectsVolume_; }

    bool musicPlaying() const;
    const std::string& currentMusic() const { return music_; }
    const std::string& lastEffect() const { return lastEffect_; }

  private:
    struct Clip;
    std::unordered_map<std::string, std::unique_ptr<Clip>> clips_;
    bool open_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::string music_;
    std::string lastEffect_;
};

}  // namespace eng
