#pragma once
// The start-up loading thread: builds the loading screen, the shared fonts,
// sprites, cursor and sounds, and the main screen, then hands over to the
// main loop. Registered with SetIni; runs once. context: the GAME::GameContext
// the screens are made with, which outlives the game.
void Initgoizflhgz(void* context);
