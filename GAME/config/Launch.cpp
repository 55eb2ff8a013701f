/*
 * Answers the command-line options the game handles itself and moves the process into its folders.
 * main calls AnswerCommandLine first and calls EnterGameFolders only when it returned -1.
 */
#include "config/Launch.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/GameFolders.h"
#include "platform/iFile.h"

#ifndef KUSO_VERSION
// Used when the build defines no version, so --version still prints a line.
#define KUSO_VERSION "unknown"
#endif

namespace {

const char kUsage[] =
    "Usage: kusochki [OPTION]... [PICTURE]...\n"
    "A jigsaw-puzzle game: pick a picture, cut it into pieces and put it together.\n"
    "Pictures named (JPEG, PNG, WebP, BMP) join the book's own pictures.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "\n"
    "Settings are kept in $XDG_CONFIG_HOME/kusochki (by default ~/.config/kusochki),\n"
    "the players' records in the documents folder under Kusochki/Kusochki.\n"
    "The language follows the system's (Russian for ru, uk, be; English otherwise)\n"
    "until chosen in the settings; KUSOCHKI_LANG=ru or en overrides both.\n"
    "KUSOCHKI_LOG_LEVEL=error, warn, info (the default) or debug sets how much it prints.\n";

} // namespace

int AnswerCommandLine(int argc, char** argv) {
    // The argv[i] test also stops at a null entry before argc is reached.
    for (int i = 1; i < argc && argv[i]; ++i) {
        const char* a = argv[i];
        // After "--" every remaining argument goes to the game, even one starting with '-'.
        if (std::strcmp(a, "--") == 0) break;
        // Arguments without a leading '-', and a lone "-", such as a picture path, are left to the
        // game.
        if (a[0] != '-' || a[1] == '\0') continue;
        if (std::strcmp(a, "-h") == 0 || std::strcmp(a, "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(a, "--version") == 0) {
            std::printf("kusochki %s\n", KUSO_VERSION);
            return 0;
        }
        // The first unknown option ends the process with status 2, even if --help follows it.
        std::fprintf(stderr, "kusochki: unknown option %s\n%s", a, kUsage);
        return 2;
    }
    return -1;
}

void EnterGameFolders(const char* programAsStarted) {
    // A null program name is passed on as an empty string.
    const std::string folder =
        ZEM::FindGameFolder(programAsStarted ? programAsStarted : "", ZEM::OwnExecutable(), "kusochki");
    // When no game folder is found, the process stays in the directory the player started from.
    if (!folder.empty()) ZEM::ifile.SetCurrentDir(folder.c_str());
    ZEM::SetSettingsFolder(ZEM::UserSettingsFolder("kusochki"));
}
