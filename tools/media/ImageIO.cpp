/*
 * Reads images through SDL_image into an RGBA Image, writes them as PNG through libpng or as JPEG
 * through libjpeg, and resamples a source rectangle by area averaging. LoadImage converts every
 * loaded surface to ABGR8888, which on little-endian machines stores each pixel as the bytes R, G,
 * B, A. The PNG writer passes those four bytes as RGBA, and the JPEG writer keeps the first three.
 * ResampleArea uses AreaTaps weights for a horizontal and then a vertical pass in linear light,
 * and can sharpen before converting back to sRGB. All functions that return a string give an empty
 * one on success and a message on failure.
 */
#include "ImageIO.h"

#include <SDL.h>
#include <SDL_image.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace media {

namespace {

// A function-local static in LoadImage constructs this once, on the first load; IMG_Quit then runs
// at program exit.
struct SdlImageInit {
    SdlImageInit() { IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG); }
    ~SdlImageInit() { IMG_Quit(); }
};

// sRGB decode from a byte to linear light in [0, 1]; for example, 128 gives about 0.216.
double ToLinear(uint8_t v) {
    double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Inverse of ToLinear, clamped on both sides, so values pushed out of range by sharpening saturate
// at 0 or 255 instead of wrapping.
uint8_t FromLinear(double c) {
    c = std::clamp(c, 0.0, 1.0);
    double s = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
    return static_cast<uint8_t>(std::lround(std::clamp(s, 0.0, 1.0) * 255.0));
}

// Weights of source samples [first, first + count) for each target sample
// when the span [start, start + length) of the source is squeezed into n samples.
struct Taps {
    std::vector<int> first;
    std::vector<std::vector<double>> weights;
};

// Output sample i covers the source interval [start + i*step, start + (i+1)*step). Each source
// sample gets a weight equal to its overlap with that interval, and the weights are then
// normalised to sum to 1. For example, start 0, length 3 and n 2 give step 1.5, so output 0 takes
// samples 0 and 1 with weights 1 and 0.5, normalised to 2/3 and 1/3. Indices are clamped to [0,
// limit).
Taps AreaTaps(double start, double length, int n, int limit) {
    Taps t;
    double step = length / n;
    for (int i = 0; i < n; ++i) {
        double a = start + i * step, b = a + step;
        int lo = std::max(0, static_cast<int>(std::floor(a)));
        int hi = std::min(limit, static_cast<int>(std::ceil(b)));
        std::vector<double> w;
        double sum = 0;
        for (int s = lo; s < hi; ++s) {
            double c = std::min<double>(b, s + 1) - std::max<double>(a, s);
            w.push_back(std::max(0.0, c));
            sum += w.back();
        }
        // When a span lies wholly outside the source, the weights sum to zero; dividing by 1 then
        // leaves them at zero instead of dividing by zero.
        for (double& v : w) v /= sum > 0 ? sum : 1;
        t.first.push_back(lo);
        t.weights.push_back(std::move(w));
    }
    return t;
}

} // namespace

void MakeParentDirs(const std::string& path) {
    std::filesystem::path p(path);
    // create_directories does nothing for folders that already exist and throws
    // std::filesystem_error on failure.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
}

std::string LoadImage(const std::string& path, Image& out) {
    static SdlImageInit init;
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return "cannot read " + path + ": " + IMG_GetError();
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!c) return "cannot convert " + path;
    out = Image(c->w, c->h);
    SDL_LockSurface(c);
    for (int y = 0; y < c->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(c->pixels) + static_cast<size_t>(y) * c->pitch, c->w * 4, out.At(0, y));
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    return {};
}

std::string WritePng(const std::string& path, const Image& image) {
    MakeParentDirs(path);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return "cannot write " + path;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by longjmp back to this setjmp, which then returns non-zero. That case
    // shares its cleanup with a failed allocation.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return "PNG encoder failed on " + path;
    }
    png_init_io(png, f);
    // Level 9 is zlib's strongest compression.
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The const_cast only fits libpng's row pointer type.
    for (int y = 0; y < image.height; ++y) png_write_row(png, const_cast<uint8_t*>(image.At(0, y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0 ? std::string() : "cannot finish " + path;
}

std::string WriteJpeg(const std::string& path, const Image& image, int quality) {
    MakeParentDirs(path);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return "cannot write " + path;
    // libjpeg's standard error manager ends the process on a fatal error instead of returning
    // here.
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = static_cast<JDIMENSION>(image.width);
    cinfo.image_height = static_cast<JDIMENSION>(image.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // jpeg_set_defaults chooses its defaults from in_color_space, so that field must be set first.
    // The quality and coding settings come afterwards so they override the defaults.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.optimize_coding = TRUE;
    // Full-resolution colour: the board cuts pieces along sharp colour edges.
    for (int i = 0; i < cinfo.num_components; ++i) cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(image.width) * 3);
    // Each RGBA row is packed into RGB in one reused buffer, and alpha is dropped.
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint8_t* src = image.At(0, static_cast<int>(cinfo.next_scanline));
        for (int x = 0; x < image.width; ++x) std::copy_n(src + x * 4, 3, &row[static_cast<size_t>(x) * 3]);
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(f) == 0 ? std::string() : "cannot finish " + path;
}

// Maps the source rectangle (x, y, w, h) to an outW x outH image. Colour is averaged in linear
// light through lut, while alpha is averaged as a plain fraction without premultiplying. A sharpen
// of 0 or less skips the unsharp step.
Image ResampleArea(const Image& src, double x, double y, double w, double h, int outW, int outH, double sharpen) {
    // Linear-light planes of the source rows we need.
    Taps tx = AreaTaps(x, w, outW, src.width), ty = AreaTaps(y, h, outH, src.height);
    // The 256 linear values are computed on the first call and reused by every later call.
    static double lut[256];
    static bool lutReady = false;
    if (!lutReady) {
        for (int i = 0; i < 256; ++i) lut[i] = ToLinear(static_cast<uint8_t>(i));
        lutReady = true;
    }
    // Horizontal pass over every source row in range: rows x outW x 4.
    int y0 = ty.first.front(), y1 = ty.first.back() + static_cast<int>(ty.weights.back().size());
    std::vector<double> mid(static_cast<size_t>(y1 - y0) * outW * 4, 0.0);
    for (int sy = y0; sy < y1; ++sy) {
        const uint8_t* row = src.At(0, sy);
        double* m = &mid[static_cast<size_t>(sy - y0) * outW * 4];
        for (int ox = 0; ox < outW; ++ox) {
            double acc[4] = {0, 0, 0, 0};
            const auto& wts = tx.weights[ox];
            for (size_t k = 0; k < wts.size(); ++k) {
                const uint8_t* p = row + (tx.first[ox] + static_cast<int>(k)) * 4;
                for (int c = 0; c < 3; ++c) acc[c] += wts[k] * lut[p[c]];
                acc[3] += wts[k] * p[3] / 255.0;
            }
            std::copy_n(acc, 4, m + ox * 4);
        }
    }
    std::vector<double> lin(static_cast<size_t>(outW) * outH * 4, 0.0);
    for (int oy = 0; oy < outH; ++oy) {
        const auto& wts = ty.weights[oy];
        double* o = &lin[static_cast<size_t>(oy) * outW * 4];
        for (size_t k = 0; k < wts.size(); ++k) {
            // mid holds only rows y0 to y1, so the row index is taken relative to y0.
            const double* m = &mid[static_cast<size_t>(ty.first[oy] + static_cast<int>(k) - y0) * outW * 4];
            for (int i = 0; i < outW * 4; ++i) o[i] += wts[k] * m[i];
        }
    }
    Image out(outW, outH);
    for (int oy = 0; oy < outH; ++oy) {
        for (int ox = 0; ox < outW; ++ox) {
            const double* p = &lin[(static_cast<size_t>(oy) * outW + ox) * 4];
            uint8_t* q = out.At(ox, oy);
            for (int c = 0; c < 3; ++c) {
                double v = p[c];
                if (sharpen > 0) {
                    // Unsharp mask against the 4-neighbour mean.
                    double sum = 0;
                    int n = 0;
                    const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
                    for (int k = 0; k < 4; ++k) {
                        int nx = ox + dx[k], ny = oy + dy[k];
                        if (nx < 0 || ny < 0 || nx >= outW || ny >= outH) continue;
                        sum += lin[(static_cast<size_t>(ny) * outW + nx) * 4 + c];
                        ++n;
                    }
                    // v moves away from the neighbour mean by sharpen times the difference; for
                    // example, v 0.5, mean 0.4 and sharpen 0.5 give 0.55. Neighbours are read from
                    // the unchanged lin, so the result does not depend on scan order, and edge
                    // pixels average only the neighbours that exist.
                    if (n) v += sharpen * (v - sum / n);
                }
                q[c] = FromLinear(v);
            }
            // Alpha is never sharpened; it is only clamped and scaled to a byte.
            q[3] = static_cast<uint8_t>(std::lround(std::clamp(p[3], 0.0, 1.0) * 255.0));
        }
    }
    return out;
}

} // namespace media
