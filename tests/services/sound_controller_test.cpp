/*
 * Plays music, fades and effects and then reads back the clip, the playing state and the volume.
 * The fixture tests use the shared services world, where fades run as sequences on the
 * controllers' node and move only while Pass() runs frames. The switches live in the preferences,
 * so a test may set them there directly or through the controller. The clip tests load the
 * built-in sounds into a real audio object and build their own small engine around it.
 */
#include "services/sound_controller.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio.h"
#include "services/fade_audio_source.h"
#include "services/services_test_support.h"

namespace glim {
namespace {

class SoundControllerTest : public ::testing::Test {
  protected:
    SoundControllerTest() { world.MakeControllers(); }
    SoundController& sound() { return *world.sound; }
    test::ServicesWorld world;
};

// The expected volume is from + (to - from) * time / duration. The third case gives 0.3 / 1.5 =
// 0.2. The fourth runs 5 s on a 1 s fade and must stop at its target, and a duration of 0 must
// arrive there within 0.02 s.
TEST_F(SoundControllerTest, FadeMovesTheVolumeInProportionToTheTimePassed) {
    struct Case {
        float from, to, duration;
        double after;
        float expected;
    };
    for (const Case c : {Case{1.0f, 0.0f, 2.0f, 1.0, 0.5f}, Case{1.0f, 0.0f, 2.0f, 2.0, 0.0f},
                         Case{0.0f, 1.0f, 1.5f, 0.3, 0.2f}, Case{0.2f, 0.6f, 1.0f, 5.0, 0.6f},
                         Case{0.8f, 0.3f, 0.0f, 0.02, 0.3f}}) {
        eng::AudioSource source(nullptr, eng::AudioSource::Channel::Music);
        source.SetVolume(c.from);
        world.controllers->StartSequence(FadeAudioSource::StartFade(source, c.duration, c.to));
        world.Pass(c.after);
        EXPECT_NEAR(source.volume(), c.expected, 1e-4)
            << c.from << "->" << c.to << " at " << c.after;
        // The node outlives the source of this round, so its sequences are stopped before the
        // source goes out of scope.
        world.controllers->StopAllSequences();
    }
}

TEST_F(SoundControllerTest, MusicFadesInOnPlayAndOutBeforeAMatch) {
    sound().PlayMusic(SoundController::bgm_home);
    EXPECT_EQ(sound().bgmSource.clip(), "bgm_home");
    EXPECT_TRUE(sound().bgmSource.isPlaying());
    EXPECT_EQ(sound().bgmSource.volume(), 0.0f);
    world.Pass(0.76);
    EXPECT_NEAR(sound().bgmSource.volume(), 0.76f / 1.5f, 1e-4);
    // 0.76 + 0.74 completes the 1.5 s of the fade in.
    world.Pass(0.74);
    EXPECT_FLOAT_EQ(sound().bgmSource.volume(), 1.0f);
    sound().FadeOutMusic();
    world.Pass(1.0);
    // Half the volume is left after one second, so the fade out takes two seconds, longer than the
    // fade in.
    EXPECT_NEAR(sound().bgmSource.volume(), 0.5f, 1e-4);
    // An advert silences the music at once and no fade brings it back while it shows.
    sound().PauseMusic();
    world.Pass(2.0);
    EXPECT_EQ(sound().bgmSource.volume(), 0.0f);
    // The volume jumps straight back to full, although a fade out was under way when the advert
    // began.
    sound().ContinueMusic();
    EXPECT_EQ(sound().bgmSource.volume(), 1.0f);
}

TEST_F(SoundControllerTest, SwitchesOfTheSettingsSilenceWhatTheyName) {
    world.fake.preferences.SetBool(SoundController::kMusicKey, false);
    sound().PlayMusic(SoundController::bgm_play);
    EXPECT_EQ(sound().bgmSource.clip(), "bgm_play") << "the clip is set";
    EXPECT_FALSE(sound().bgmSource.isPlaying()) << "but nothing is heard";
    world.Pass(1.5);
    EXPECT_FLOAT_EQ(sound().bgmSource.volume(), 1.0f) << "the fade ran on the silent source";
    // Switching the music on starts the clip chosen while it was off; no second PlayMusic is
    // needed.
    sound().SetMusicOn(true);
    EXPECT_TRUE(world.fake.preferences.GetBool(SoundController::kMusicKey, false));
    EXPECT_TRUE(sound().bgmSource.isPlaying());
    sound().SetMusicOn(false);
    EXPECT_FALSE(sound().bgmSource.isPlaying());
    EXPECT_FALSE(sound().isMusicOn());

    EXPECT_TRUE(sound().isSoundOn()) << "on when never switched";
    sound().SetSoundOn(false);
    // The default here is the opposite of the expected value, so only a stored false can pass.
    EXPECT_FALSE(world.fake.preferences.GetBool(SoundController::kSoundKey, true));
}

TEST(SoundClips, EveryNamedClipIsInTheBuiltInSounds) {
    const auto dir = std::filesystem::path(GLIMMORA_CONTENT_DIR) / "builtin" / "sounds";
    eng::Audio audio;
    ASSERT_GT(audio.LoadClips(dir.string()), 0);
    for (const char* clip : SoundController::kAllClips) {
        EXPECT_TRUE(audio.HasClip(clip)) << clip;
    }
    EXPECT_EQ(SoundController::kAllClips.size(), 41u) << "one clip per effect the game names";
}

TEST(SoundClips, EffectsPlayOnlyWithSoundOn) {
    const auto dir = std::filesystem::path(GLIMMORA_CONTENT_DIR) / "builtin" / "sounds";
    eng::Engine engine;
    test::FakeServices fake;
    eng::Audio audio;
    audio.LoadClips(dir.string());
    fake.services.audio = &audio;
    eng::Node* node = engine.persistentRoot()->CreateChild("sound");
    auto* sound = node->AddComponent<SoundController>(fake.services);
    sound->PlaySFX(SoundController::sfx_tap);
    EXPECT_EQ(audio.lastEffect(), "sfx_tap");
    fake.preferences.SetBool(SoundController::kSoundKey, false);
    sound->PlaySFX(SoundController::you_win);
    // The refused effect leaves the earlier one as the last played.
    EXPECT_EQ(audio.lastEffect(), "sfx_tap");
    // Sound is still off at this point, which shows that the music has a switch of its own.
    sound->SetMusicOn(true);
    sound->PlayMusic(SoundController::bgm_home);
    EXPECT_EQ(audio.currentMusic(), "bgm_home");
}

}  // namespace
}  // namespace glim
