// config.xml: product and company names, colours, the book's and trophies' numbers.
#include "config_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::LoadConfigWith("config.xml", data, size);
}
