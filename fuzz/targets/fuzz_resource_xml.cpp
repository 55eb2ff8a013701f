// resource.xml: names of packs, pictures, fonts and sounds.
#include "config_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::LoadConfigWith("resource.xml", data, size);
}
