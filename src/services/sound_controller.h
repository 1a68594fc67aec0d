#pragma once
// Plays the background music and the short effects of every screen, honouring the music and
// sound switches of the settings (stored under "MUSIC" and "SOUND", on unless switched off).
// Lives on a persistent node from wiring on; fades run as sequences of that node.
#include <array>
#include <string>

#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/node.h"
#include "state/services.h"

namespace glim {

// Every clip the game plays, named by use; each is a file of that name in the sounds folder.
// clang-format off
#define GLIMMORA_SOUND_CLIPS(X) \
    X(bgm_home) X(bgm_play) X(appear_model) X(bgm_open_chest) X(bullet_fly) X(camera1) \
    X(claim_gem) X(claim_key) X(close_loading) X(close_popup) X(confetti) X(display_text_winner) \
    X(drumroll) X(find_opponent_done) X(find_opponent_start) X(got_best_reward) X(move_model) \
    X(open_chest_result) X(open_loading) X(open_one_chest) X(open_popup) X(open_popup_find) \
    X(open_popup_result) X(random_topic_done) X(random_topic_start) X(sfx_tap) X(item_deselect) \
    X(spin) X(spin_wheel) X(tap_category) X(tap_item) X(tool_end) X(tool_select) X(you_lose) \
    X(you_win) X(zoom_item) X(collect_trophy) X(open_gift_box) X(unlock_new_city) \
    X(sfx_roadmap_bar_moving) X(increase_currency)
// clang-format on

class SoundController : public eng::Component {
  public:
    // The first object created takes the slot; it is released when that object is destroyed.
    static SoundController* instance;
    // The settings' switches (bools, on when absent).
    static constexpr const char* kMusicKey = "MUSIC";
    static constexpr const char* kSoundKey = "SOUND";
    static constexpr float kFadeInSeconds = 1.5f;
    static constexpr float kFadeOutSeconds = 2.0f;

#define GLIMMORA_CLIP_FIELD(name) static constexpr const char* name = #name;
    GLIMMORA_SOUND_CLIPS(GLIMMORA_CLIP_FIELD)
#undef GLIMMORA_CLIP_FIELD

#define GLIMMORA_CLIP_ENTRY(name) #name,
    static constexpr std::array kAllClips = {GLIMMORA_SOUND_CLIPS(GLIMMORA_CLIP_ENTRY)};
#undef GLIMMORA_CLIP_ENTRY

    explicit SoundController(const Services& services);
    ~SoundController() override;

    eng::AudioSource bgmSource;
    eng::AudioSource sfxSource;

    // Sets the music clip, starts it when music is on, and fades it in.
    void PlayMusic(const std::string& clip);
    // Plays the clip once on the effects source when sound is on.
    void PlaySFX(const std::string& clip);
    // Music volume to 0, then up to 1 over 1.5 s.
    void FadeInMusic();
    // Down to 0 over 2 s (a match is about to start).
    void FadeOutMusic();
    // Volume to 0 while an advert shows (any running fade stops), and back to 1.
    void PauseMusic();
    void ContinueMusic();
    void StopSFX();

    // The settings' switches as stored.
    bool isMusicOn() const;
    bool isSoundOn() const;
    // The settings popup's toggles: store the switch; music also stops or starts the clip.
    void SetMusicOn(bool on);
    void SetSoundOn(bool on);

    // eng::Component
    void OnDestroy() override;

  private:
    void Fade(float duration, float target);
    void StopFade();

    Services services_;
    eng::SequenceId musicFade_ = 0;
};

}  // namespace glim
