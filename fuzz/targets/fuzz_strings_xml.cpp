// strings.xml: every text the game shows, category names, copyright lines.
#include "config_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::LoadConfigWith("strings.xml", data, size);
}
