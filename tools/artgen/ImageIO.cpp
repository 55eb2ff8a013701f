/*
 * Turns a Canvas's pixels into PNG or JPEG bytes in memory, and writes bytes to a file only when
 * its contents differ. Both encoders read each pixel as a 32-bit word with alpha in the top byte
 * and red, green, blue below. Rows start stride() words apart and are copied through one reused
 * row buffer.
 */
#include "ImageIO.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace art {

std::string EncodePng(Canvas& canvas, int level) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng longjmps back here on any error, so a failed encode yields an empty string.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), length);
        },
        nullptr);
    png_set_compression_level(png, level);
    png_set_IHDR(png, info, canvas.width(), canvas.height(), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const uint32_t* px = canvas.pixels();
    std::vector<unsigned char> row(size_t(canvas.width()) * 4);
    for (int y = 0; y < canvas.height(); ++y) {
        const uint32_t* src = px + size_t(y) * canvas.stride();
        for (int x = 0; x < canvas.width(); ++x) {
            // Cairo keeps colour premultiplied by alpha; PNG wants it straight.
            uint32_t p = src[x], a = p >> 24;
            // Undoes the premultiplication with rounding and a clamp at 255. For a = 128 and v =
            // 64: (16320 + 64) / 128 = 128. Fully transparent pixels get colour 0.
            auto un = [a](uint32_t v) { return a ? std::min<uint32_t>(255, (v * 255 + a / 2) / a) : 0; };
            row[x * 4 + 0] = un((p >> 16) & 0xFF);
            row[x * 4 + 1] = un((p >> 8) & 0xFF);
            row[x * 4 + 2] = un(p & 0xFF);
            row[x * 4 + 3] = a;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string EncodeJpeg(Canvas& canvas, int quality) {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates buffer and sets size as it writes; the bytes are copied out before buffer
    // is freed.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = canvas.width();
    info.image_height = canvas.height();
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);
    const uint32_t* px = canvas.pixels();
    std::vector<unsigned char> row(size_t(canvas.width()) * 3);
    // next_scanline advances by one with each jpeg_write_scanlines call, ending the loop.
    while (info.next_scanline < info.image_height) {
        const uint32_t* src = px + size_t(info.next_scanline) * canvas.stride();
        for (int x = 0; x < canvas.width(); ++x) {
            // Opaque pictures: premultiplied colour equals colour over black.
            row[x * 3 + 0] = (src[x] >> 16) & 0xFF;
            row[x * 3 + 1] = (src[x] >> 8) & 0xFF;
            row[x * 3 + 2] = src[x] & 0xFF;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string out(reinterpret_cast<char*>(buffer), size);
    free(buffer);
    return out;
}

bool WriteIfChanged(const std::string& path, const std::string& bytes) {
    {
        std::ifstream in(path, std::ios::binary);
        // Identical contents skip the write and still count as success, so the file is left
        // untouched.
        if (in && std::string(std::istreambuf_iterator<char>(in), {}) == bytes) return true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace art
