#pragma once
// One of the two sources of the audio facade (music or effects) as an object: its clip, its
// volume, play and stop. Fades and switches work on a source without knowing which one it is.
#include <string>
#include <utility>

namespace eng {

class Audio;

class AudioSource {
  public:
    enum class Channel { Music, Effects };

    // `audio` may be null: the source then keeps its clip and volume silently.
    AudioSource(Audio* audio, Channel channel) : audio_(audio), channel_(channel) {}

    Channel channel() const { return channel_; }
    const std::string& clip() const { return clip_; }
    // Sets the clip without playing it.
    void SetClip(std::string name) { clip_ = std::move(name); }

    // 0..1.
    float volume() const;
    void SetVolume(float volume);

    // Music: starts the clip looping. Effects: plays it once (effects overlap).
    void Play();
    void PlayOneShot(const std::string& name);
    void Stop();
    bool isPlaying() const;

  private:
    Audio* audio_;
    Channel channel_;
    std::string clip_;
    float volume_ = 1.0f;
    bool playing_ = false;
};

}  // namespace eng
