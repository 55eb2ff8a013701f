/*
 * Defines the process-wide engine pointers, each null at start, and the lock.
 */
#include "app/Globals.h"

ZEM::ST_GAME* Game = nullptr;
ZEM::ZEMGFX* zem = nullptr;
ZEM::ST_INPUT* INPUTNAME = nullptr;
std::recursive_mutex cs;
