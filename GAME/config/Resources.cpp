/*
 * Defines the main-screen pointer, which the loader sets.
 */
#include "config/Resources.h"

GAME::PUZZLE* puzzle = nullptr;
