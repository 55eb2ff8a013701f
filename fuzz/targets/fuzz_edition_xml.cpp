// The edition file (editions.xml): splash pictures and what opens at exit.
#include "config/Config.h"
#include "config/EDITION_CONF.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchFolder();
    fuzz::Quiet();
    // No edition pack in the scratch folder: the file is read from disk.
    fuzz::WriteBytes("editions.xml", data, size);
    LoadEdition();
    return 0;
}
