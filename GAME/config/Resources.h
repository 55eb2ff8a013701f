#pragma once
// The screens the main loop and the application's callbacks reach: made by
// the start-up loader (Initgoizflhgz) on the loading thread; the main screen
// lives until the process ends.

namespace ZEM {
class PARTIC;
class PARTIC_CIRCLE;
} // namespace ZEM

namespace GAME {
class PUZZLE;
class LOADING_SCREEN;
} // namespace GAME

// Particle emitters of the board's effects: null until the board makes them.
extern ZEM::PARTIC_CIRCLE* partHelp;
extern ZEM::PARTIC* partGlue;
extern ZEM::PARTIC* ePartBullet;

// The main screen (null until loading ends) and the loading screen (only
// while loading).
extern GAME::PUZZLE* puzzle;
extern GAME::LOADING_SCREEN* loading;
