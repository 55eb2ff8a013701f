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

// The largest side of any image the game decodes.
constexpr int kMaxImageSide = 16384;

// False (and out untouched) when the bytes are not a PNG or JPEG image we
// can read or the image is more than maxSide pixels on a side (measured from
// its header, before any pixel is decoded).
bool DecodeImage(const void* data, size_t size, DecodedImage& out, int maxSide = kMaxImageSide);
bool DecodeImageFile(const char* path, DecodedImage& out, int maxSide = kMaxImageSide);

// The size a PNG or JPEG header declares; false for other data.
bool PeekImageSize(const void* data, size_t size, int& w, int& h);

// Whether every chunk of a PNG lies within the data, up to its end chunk.
bool PngChunksFit(const void* data, size_t size);

} // namespace ZEM
