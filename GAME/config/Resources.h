#pragma once
// The main screen, which the main loop and the application's and buttons'
// callbacks (plain functions) reach: made by the start-up loader
// (Initgoizflhgz) on the loading thread, it lives until the process ends.

namespace GAME {
class PUZZLE;
} // namespace GAME

// Null until loading ends.
extern GAME::PUZZLE* puzzle;
