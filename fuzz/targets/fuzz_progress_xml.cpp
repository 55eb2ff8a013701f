// Progress.xml: every completed puzzle with its score and time.
#include "FuzzSupport.h"
#include "shell/PROGRESS_FILE.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchFolder();
    fuzz::Quiet();
    fuzz::WriteBytes("Progress.xml", data, size);
    (void)GAME::PROGRESS_FILE("Progress.xml").Read();
    return 0;
}
