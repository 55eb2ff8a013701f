#pragma once
// Turns PNG and JPEG files into texture pixels: 0xAARRGGBB words, row after
// row, no padding, at the image's own size.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ZEM {

struct DecodedImage {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
};

// False (and out untouched) when the bytes are not an image we can read.
bool DecodeImage(const void* data, size_t size, DecodedImage& out);
bool DecodeImageFile(const char* path, DecodedImage& out);

} // namespace ZEM
