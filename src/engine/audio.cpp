#include "engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>

#include "platform/log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
constexpr int kEffectsChannel = 0;
int ToMix(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

// A clip is decoded the first time it is played, as music or as an effect: decoding all of
// them at start-up costs more time and memory than the whole first frame.
struct Audio::Clip {
    std::string path;
    Mix_Music* music = nullptr;
    Mix_Chunk* chunk = nullptr;
    bool musicTried = false;
    bool chunkTried = false;
    Mix_Music* Music() {
        if (!musicTried) {
            musicTried = true;
            music = Mix_LoadMUS(path.c_str());
            if (!music) plat::Log().warn("Sound not loaded: {}: {}", path, Mix_GetError());
        }
        return music;
    }
    Mix_Chunk* Chunk() {
        if (!chunkTried) {
            chunkTried = true;
            chunk = Mix_LoadWAV(path.c_str());
            if (!chunk) plat::Log().warn("Sound not loaded: {}: {}", path, Mix_GetError());
        }
        return chunk;
    }
    ~Clip() {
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
    Mix_AllocateChannels(1);
    open_ = true;
    SetMusicVolume(musicVolume_);
    SetEffectsVolume(effectsVolume_);
    return true;
}

int Audio::LoadClips(const std::string& dir) {
    std::error_code ec;
    int loaded = 0;
    if (!fs::is_directory(dir, ec)) {
        plat::Log().warn("Sound directory missing: {}", dir);
        return 0;
    }
    for (auto& entry : fs::recursive_directory_iterator(dir, ec)) {
        if (!entry.is_regular_file()) continue;
        std::string ext = entry.path().extension().string();
        if (ext != ".wav" && ext != ".ogg") continue;
        std::string name = entry.path().stem().string();
        auto clip = std::make_unique<Clip>();
        clip->path = entry.path().string();
        clips_[name] = std::move(clip);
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
    music_ = name;
    if (open_) {
        if (Mix_Music* music = it->second->Music()) {
            Mix_VolumeMusic(ToMix(musicVolume_));
            Mix_PlayMusic(music, loop ? -1 : 1);
        }
    }
}

void Audio::StopMusic() {
    music_.clear();
    if (open_) Mix_HaltMusic();
}

void Audio::FadeOutMusic(float seconds) {
    if (open_) Mix_FadeOutMusic(static_cast<int>(std::max(0.0f, seconds) * 1000.0f));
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
    if (open_) return Mix_PlayingMusic() != 0;
    return !music_.empty();
}

}  // namespace eng
