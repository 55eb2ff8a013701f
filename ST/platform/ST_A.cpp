#include "platform/ST_A.h"
#include "app/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>
#include <cstdio>

namespace ZEM {

void ST_A::CheckAudio() {
    // Without an audio device a sound stays silent; say so once, not per sound.
    if (SDL_WasInit(SDL_INIT_AUDIO)) return;
    static bool told = false;
    if (!told) {
        told = true;
        ZEM::Log(ZEM::LogLevel::Warn, "Sound made without audio: it stays silent\n");
    }
}

ST_A::ST_A(const char* path) {
    CheckAudio();
    if (!SDL_WasInit(SDL_INIT_AUDIO) || !path) return;
    if (SDL_RWops* rw = SDL_RWFromFile(path, "rb")) chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) ZEM::Log(ZEM::LogLevel::Error, "Sound not decoded %s: %s\n", path, Mix_GetError());
}

ST_A::ST_A(char* data, unsigned int size) {
    CheckAudio();
    if (!SDL_WasInit(SDL_INIT_AUDIO) || !data || size == 0) return;
    if (size > static_cast<unsigned int>(INT_MAX)) return;
    if (SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size))) chunk = Mix_LoadWAV_RW(rw, 1);
}

ST_A::~ST_A() {
    if (chunk) Mix_FreeChunk(chunk);
}

ST_A* ST_A::Silent() {
    static ST_A silent;
    return &silent;
}

int ST_A::Render(int) {
    if (!chunk) return 0;
    if (multistream) {
        Mix_PlayChannelTimed(-1, chunk, loops, -1);
        started = true;
        return 0;
    }
    if (started) return 1;
    channel = Mix_PlayChannelTimed(-1, chunk, loops, -1);
    return 0;
}

bool ST_A::OwnsChannel() const {
    // The last voice may have ended and its channel gone to another sound:
    // stopping or pausing this one must not touch that one.
    return channel < 0 || Mix_GetChunk(channel) == chunk;
}

int ST_A::Stop() {
    if (chunk && OwnsChannel()) Mix_HaltChannel(channel);
    return 0;
}

int ST_A::Pause() {
    if (chunk && OwnsChannel()) Mix_Pause(channel);
    return 0;
}

int ST_A::Resume() {
    if (chunk && OwnsChannel()) Mix_Resume(channel);
    return 0;
}

int ST_A::setRepeat(bool on) {
    if (chunk) loops = on ? -1 : 0;
    return 0;
}

int ST_A::setMultistriam(bool on) {
    if (chunk) multistream = on;
    return 0;
}

int ST_A::GetVolume() const { return chunk ? Mix_VolumeChunk(chunk, -1) : 0; }

int ST_A::setVolume(float v) {
    if (!chunk) return 0;
    float scaled = v * 128;
    // The mixer ignores negative volumes and caps at 128; keep the conversion
    // itself in range too.
    if (!(scaled >= 0)) return 0;
    Mix_VolumeChunk(chunk, scaled > 128 ? 128 : static_cast<int>(scaled));
    return 0;
}

} // namespace ZEM
