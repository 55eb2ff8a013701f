// Decoding pictures and art (PNG, JPEG) from memory.
#include "render/ImageDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ZEM::DecodedImage image;
    ZEM::DecodeImage(data, size, image, 4096);
    return 0;
}
