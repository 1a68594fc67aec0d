/*
 * Writes a small folder of sound files to the temp directory and runs the same calls on an Audio
 * with Init and on one without it. Names, volumes and missing-clip messages must come out the same
 * both ways; only the decoding check needs an available device.
 */
#include "engine/audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A tenth of a second of silence as a 16-bit mono WAV.
void WriteWav(const fs::path& p) {
    // 22050 / 10 = 2205 samples of two bytes each, so 4410 bytes of data.
    const uint32_t rate = 22050, samples = rate / 10, bytes = samples * 2;
    std::ofstream f(p, std::ios::binary);
    // Copies the bytes as they lie in memory, which matches WAV's little-endian fields only on a
    // little-endian host.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 of header plus 4410 is 4446.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    std::string zeros(bytes, '\0');
    f.write(zeros.data(), bytes);
}

TEST(Audio, ClipsPlayByNameWithOrWithoutADevice) {
    fs::path dir = fs::temp_directory_path() / ("glimmora_audio_" + std::to_string(::getpid()));
    fs::create_directories(dir / "sfx");
    WriteWav(dir / "bgm_menu.wav");
    WriteWav(dir / "sfx" / "click.wav");
    std::ofstream(dir / "notes.txt") << "not a sound";
    std::ofstream(dir / "broken.ogg") << "not an ogg stream";

    for (bool open : {true, false}) {
        Audio audio;
        if (open) audio.Init();  // the dummy driver in tests; may still fail: then silent
        // The text file is skipped, the sfx subfolder is searched, and broken.ogg counts because
        // nothing is decoded yet.
        EXPECT_EQ(audio.LoadClips(dir.string()), 3);
        EXPECT_TRUE(audio.HasClip("click"));
        audio.SetMusicVolume(1.5f);
        audio.SetEffectsVolume(-1.0f);
        EXPECT_FLOAT_EQ(audio.musicVolume(), 1.0f);
        EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.0f);
        audio.PlayMusic("bgm_menu");
        EXPECT_EQ(audio.currentMusic(), "bgm_menu");
        audio.PlayEffect("click");
        // The name is recorded even when no device can play it.
        EXPECT_EQ(audio.lastEffect(), "click");
        {
            plat::LogCapture capture;
            audio.PlayEffect("missing");
            EXPECT_EQ(capture.Count("missing"), 1u);
        }
        if (audio.available()) {
            // Clips decode when first played: a broken one says so once and stays silent.
            plat::LogCapture capture;
            audio.PlayEffect("broken");
            audio.PlayEffect("broken");
            EXPECT_EQ(capture.Count("Sound not loaded"), 1u);
        }
        audio.StopMusic();
        EXPECT_EQ(audio.currentMusic(), "");
        EXPECT_FALSE(audio.musicPlaying());
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace eng
