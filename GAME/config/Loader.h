#pragma once
// The start-up loading thread: builds the loading screen, the shared fonts,
// sprites, cursor and sounds, and the main screen, then hands over to the
// main loop. Registered with SetIni; runs once.
void Initgoizflhgz(void*);
