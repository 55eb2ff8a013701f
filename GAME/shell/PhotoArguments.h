#pragma once
// Photos that reach the game from outside: file names on the command line
// (also what a file manager's "Open with" passes) and files dropped onto the
// window. They wait here until the main screen takes them for import.
#include <string>
#include <vector>

namespace GAME {

// Keeps the command line's file names: the arguments that are not options
// (not starting with "-"), and every argument after "--".
void TakePhotoArguments(int argc, char** argv);
// A file dropped onto the window (any thread).
void FileDropped(const char* path);
// The files waiting since the last call.
std::vector<std::string> TakePendingPhotos();
// For the end-to-end tests: with KUSOCHKI_TEST_DROP set (file names separated
// by "|"), puts one drop event per file into SDL's event queue, as the window
// system does for a real drop.
void InjectTestDrop();

} // namespace GAME
