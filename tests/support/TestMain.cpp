// Entry point of every unit-test binary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

// Leak reports from system libraries (display, GL and audio drivers) are not
// the game's; the list lives in tests/lsan.supp beside the end-to-end tests'.
extern "C" const char* __lsan_default_suppressions() {
    static std::string list = [] {
        std::ifstream in(KUSO_SOURCE_DIR "/tests/lsan.supp");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return list.c_str();
}

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

int main(int argc, char** argv) {
    // No sound card on test machines, and no one to click message boxes away.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("KUSOCHKI_NO_DIALOGS", "1", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
