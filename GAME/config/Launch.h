#pragma once
// How the process starts: the command line's own options (--help and
// --version answer and end the game before any window opens; other arguments
// are left to the game) and the folders it works in.

// The exit status when an option ended the game (after printing its answer
// or, for an unknown option, an error and the usage), -1 to go on.
int AnswerCommandLine(int argc, char** argv);

// Puts the process in its game folder (the build's, or an install's
// share/kusochki) and points the settings files at the user's settings folder.
void EnterGameFolders(const char* programAsStarted);
