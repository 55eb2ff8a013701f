#pragma once
// Image files for the data tools: reading any picture SDL2_image knows,
// writing PNG and JPEG with fixed settings (same pixels, same bytes), and a
// high-quality downscale for photographs.
#include <cstdint>
#include <string>
#include <vector>

namespace media {

// 8-bit RGBA pixels, rows without gaps, straight (not premultiplied) alpha.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Returns an error text, empty on success.
std::string LoadImage(const std::string& path, Image& out);
std::string WritePng(const std::string& path, const Image& image);
std::string WriteJpeg(const std::string& path, const Image& image, int quality);

// The rectangle (x, y, w, h) of src scaled to outW x outH by area averaging
// (every source pixel weighs by the part of it that falls into a target
// pixel), in linear light, then gently sharpened.
Image ResampleArea(const Image& src, double x, double y, double w, double h, int outW, int outH,
                   double sharpen = 0.0);

// Creates the folders leading to path.
void MakeParentDirs(const std::string& path);

} // namespace media
