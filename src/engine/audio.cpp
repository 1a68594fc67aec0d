/*
 * Plays one music track and one effect at a time by name through SDL_mixer. LoadClips only records
 * file paths; a clip is read and decoded when it is first played on an open device. Init opens
 * that device, and if it fails the calls still keep names and volumes but make no sound. Volumes
 * are kept here as 0 to 1 and turned into mixer steps on each use.
 */
#include "engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/clamp_int.h"
#include "platform/confined_path.h"
#include "platform/log.h"
#include "platform/outside_file.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
constexpr int kEffectsChannel = 0;
int ToMix(float v) {
    // Adding a half rounds to the nearest step: with a maximum of 128, 0.7 gives 89.6 + 0.5 and so
    // 90.
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

// A clip is decoded the first time it is played, as music or as an effect: decoding all of
// them at start-up costs more time and memory than the whole first frame.
struct Audio::Clip {
    std::string path;
    // The decoder reads from this buffer for as long as `music` exists, so it must not be changed
    // or freed before the music is.
    std::vector<uint8_t> musicBytes;  // music streams from here while it plays
    Mix_Music* music = nullptr;
    Mix_Chunk* chunk = nullptr;
    // Set before the first attempt, so a file that fails is not read and logged again at every
    // play.
    bool musicTried = false;
    bool chunkTried = false;
    // The file as an outside file: a FIFO or a device in its place is refused, never waited on.
    std::optional<std::vector<uint8_t>> Read() const {
        std::string why;
        auto bytes = plat::ReadOutsideFile(path, plat::kMaxOutsideFileBytes, &why);
        if (!bytes) plat::Log().warn("Sound not loaded: {}: {}", plat::Excerpt(path, 300), why);
        return bytes;
    }
    void Failed() const {
        plat::Log().warn("Sound not loaded: {}: {}", plat::Excerpt(path, 300), Mix_GetError());
    }
    Mix_Music* Music() {
        if (musicTried) return music;
        musicTried = true;
        auto bytes = Read();
        if (!bytes) return nullptr;
        musicBytes = std::move(*bytes);
        SDL_RWops* rw = SDL_RWFromConstMem(musicBytes.data(), static_cast<int>(musicBytes.size()));
        // The 1 hands `rw` over to the mixer, which closes it whether or not the loading succeeds.
        music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!music) Failed();
        return music;
    }
    Mix_Chunk* Chunk() {
        if (chunkTried) return chunk;
        chunkTried = true;
        // An effect is decoded whole into its own samples; the bytes can go afterwards.
        auto bytes = Read();
        if (!bytes) return nullptr;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) Failed();
        return chunk;
    }
    ~Clip() {
        // This runs before the members are destroyed, so the music goes before the bytes it
        // streams from.
        if (music) Mix_FreeMusic(music);
        if (chunk) Mix_FreeChunk(chunk);
    }
};

Audio::Audio() = default;

Audio::~Audio() {
    if (open_) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
    }
    // Clips must be freed after playback is halted and before the mixer is closed, since their
    // destructors call into it.
    clips_.clear();
    if (open_) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool Audio::Init() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        plat::Log().warn("Audio unavailable, playing silently: {}", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        plat::Log().warn("Audio unavailable, playing silently: {}", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // With a single channel, a new effect cuts off the one still playing.
    Mix_AllocateChannels(1);
    open_ = true;
    // Volumes set while the device was closed were only remembered; they reach the mixer here.
    SetMusicVolume(musicVolume_);
    SetEffectsVolume(effectsVolume_);
    return true;
}

int Audio::LoadClips(const std::string& root, const std::string& dir) {
    std::error_code ec;
    int loaded = 0;
    const fs::path folder = dir.empty() ? fs::path(root) : fs::path(root) / dir;
    if (!fs::is_directory(folder, ec)) {
        plat::Log().warn("Sound directory missing: {}", plat::Excerpt(folder.string(), 300));
        return 0;
    }
    for (const std::string& rel : plat::ListConfinedFiles(root, dir, true)) {
        const fs::path file(rel);
        std::string ext = file.extension().string();
        if (ext != ".wav" && ext != ".ogg") continue;
        auto clip = std::make_unique<Clip>();
        clip->path = (fs::path(root) / file).string();
        // The key is the file name without folder or extension, so "a/tap.wav" and "b/tap.ogg"
        // share the name "tap" and the later one replaces the earlier. Both are counted in the
        // result.
        clips_[file.stem().string()] = std::move(clip);
        ++loaded;
    }
    return loaded;
}

bool Audio::HasClip(const std::string& name) const {
    return clips_.count(name) > 0;
}

void Audio::PlayMusic(const std::string& name, bool loop) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        plat::Log().warn("No sound named {}", name);
        return;
    }
    // The name is kept even without a device, because musicPlaying answers from it then.
    music_ = name;
    if (open_) {
        if (Mix_Music* music = it->second->Music()) {
            Mix_VolumeMusic(ToMix(musicVolume_));
            // -1 repeats the music without end; 1 plays it once.
            Mix_PlayMusic(music, loop ? -1 : 1);
        }
    }
}

void Audio::StopMusic() {
    music_.clear();
    if (open_) Mix_HaltMusic();
}

void Audio::FadeOutMusic(float seconds) {
    // The mixer wants whole milliseconds, so 1.5 becomes 1500; a negative time counts as 0. The
    // name is cleared at once, although the sound lasts until the fade is over.
    if (open_) Mix_FadeOutMusic(plat::ClampToInt<int>(std::max(0.0f, seconds) * 1000.0f));
    music_.clear();
}

void Audio::PlayEffect(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        plat::Log().warn("No sound named {}", name);
        return;
    }
    lastEffect_ = name;
    if (open_) {
        if (Mix_Chunk* chunk = it->second->Chunk()) Mix_PlayChannel(kEffectsChannel, chunk, 0);
    }
}

void Audio::StopEffects() {
    if (open_) Mix_HaltChannel(-1);
}

void Audio::SetMusicVolume(float v) {
    musicVolume_ = std::clamp(v, 0.0f, 1.0f);
    if (open_) Mix_VolumeMusic(ToMix(musicVolume_));
}

void Audio::SetEffectsVolume(float v) {
    effectsVolume_ = std::clamp(v, 0.0f, 1.0f);
    if (open_) Mix_Volume(kEffectsChannel, ToMix(effectsVolume_));
}

bool Audio::musicPlaying() const {
    // An open device reports what really plays, a fade included. Without one, music counts as
    // playing from PlayMusic until it is stopped or faded out, even if it was not to loop.
    if (open_) return Mix_PlayingMusic() != 0;
    return !music_.empty();
}

}  // namespace eng
