#include "platform/ST_SS.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

#include "platform/ST_A.h"
#include "app/Log.h"

namespace ZEM {

ST_SS::ST_SS() {
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(frequency, format, channels, chunkSize) < 0) {
        enabled = false;
        // Said once per run: the game goes on without sound.
        static bool told = false;
        if (!told) {
            told = true;
            ZEM::Log(ZEM::LogLevel::Error, "No audio device (%s): the game runs without sound\n", Mix_GetError());
        }
    }
}

ST_SS::~ST_SS() {
    if (enabled) Mix_CloseAudio();
    // Only the audio part: the window and events belong to the application.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

ST_A* ST_SS::GetSound(const char* path) {
    if (!enabled) return nullptr;
    return new ST_A(path);
}

ST_A* ST_SS::GetSound(char* data, unsigned int size) {
    if (!enabled) return nullptr;
    return new ST_A(data, size);
}

} // namespace ZEM
