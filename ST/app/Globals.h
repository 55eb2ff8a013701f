#pragma once
// Process-wide objects every layer reaches directly.
#include <mutex>

#include "app/ST_GAME.h"

extern ZEM::ST_GAME* Game;
extern ZEM::ZEMGFX* zem;
extern ZEM::ST_INPUT* INPUTNAME;
// The one lock: held by the main thread for each loading-screen frame and by
// the loading thread around everything that touches the renderer.
extern std::recursive_mutex cs;
