#include "render/ImageDecode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <utility>

#include "platform/iFile.h"

namespace ZEM {

namespace {

void InitDecoders() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

bool FromSurface(SDL_Surface* loaded, DecodedImage& out) {
    if (!loaded) return false;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return false;
    bool ok = false;
    if (argb->w > 0 && argb->h > 0 &&
        static_cast<size_t>(argb->w) <= std::numeric_limits<size_t>::max() / 4 / static_cast<size_t>(argb->h)) {
        DecodedImage img;
        img.w = argb->w;
        img.h = argb->h;
        img.pixels.resize(static_cast<size_t>(img.w) * static_cast<size_t>(img.h));
        if (SDL_LockSurface(argb) == 0) {
            // SDL's ARGB8888 is a native 32-bit 0xAARRGGBB word, as textures hold them.
            const auto* src = static_cast<const unsigned char*>(argb->pixels);
            for (int y = 0; y < img.h; ++y)
                std::memcpy(&img.pixels[static_cast<size_t>(y) * img.w], src + static_cast<size_t>(y) * argb->pitch,
                            static_cast<size_t>(img.w) * 4);
            SDL_UnlockSurface(argb);
            out = std::move(img);
            ok = true;
        }
    }
    SDL_FreeSurface(argb);
    return ok;
}

uint32_t BigEndian(const unsigned char* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

} // namespace

bool PeekImageSize(const void* data, size_t size, int& w, int& h) {
    const auto* p = static_cast<const unsigned char*>(data);
    if (!p) return false;
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size >= 24 && std::memcmp(p, png, 8) == 0 && std::memcmp(p + 12, "IHDR", 4) == 0) {
        const uint32_t pw = BigEndian(p + 16, 4), ph = BigEndian(p + 20, 4);
        w = pw > 0x7FFFFFFFu ? std::numeric_limits<int>::max() : static_cast<int>(pw);
        h = ph > 0x7FFFFFFFu ? std::numeric_limits<int>::max() : static_cast<int>(ph);
        return true;
    }
    if (size >= 4 && p[0] == 0xFF && p[1] == 0xD8) {
        // Walk the segments to the first frame header.
        size_t i = 2;
        while (i + 4 <= size) {
            if (p[i] != 0xFF) return false;
            const unsigned char marker = p[i + 1];
            if (marker == 0xFF) {
                ++i;
                continue;
            }
            if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
                i += 2;
                continue;
            }
            const size_t length = BigEndian(p + i + 2, 2);
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                if (i + 9 > size) return false;
                h = static_cast<int>(BigEndian(p + i + 5, 2));
                w = static_cast<int>(BigEndian(p + i + 7, 2));
                return true;
            }
            if (length < 2) return false;
            i += 2 + length;
        }
    }
    return false;
}

bool PngChunksFit(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    if (!p || size < 8) return false;
    size_t at = 8;
    while (at + 12 <= size) {
        const uint32_t length = BigEndian(p + at, 4);
        if (length > size - at - 12) return false;
        if (std::memcmp(p + at + 4, "IEND", 4) == 0) return true;
        at += 12 + static_cast<size_t>(length);
    }
    return false;
}

bool DecodeImage(const void* data, size_t size, DecodedImage& out, int maxSide) {
    if (!data || size == 0 || size > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
    // PNG and JPEG only; too large an image is refused before its pixels
    // take any memory.
    int w = 0, h = 0;
    if (!PeekImageSize(data, size, w, h) || w <= 0 || h <= 0 || w > maxSide || h > maxSide) return false;
    // The PNG decoder reads past the end of the data as if it were there:
    // a chunk that claims gigabytes would keep it busy for minutes.
    if (static_cast<const unsigned char*>(data)[0] == 0x89 && !PngChunksFit(data, size)) return false;
    InitDecoders();
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return false;
    // Only the decoder of the format the header names: SDL_image's own
    // guessing would hand damaged data to others (its SVG reader, found by
    // fuzzing, loses memory on bytes that merely contain "<svg").
    const bool png = static_cast<const unsigned char*>(data)[0] == 0x89;
    SDL_Surface* decoded = png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    DecodedImage img;
    if (!FromSurface(decoded, img) || img.w > maxSide || img.h > maxSide) return false;
    out = std::move(img);
    return true;
}

bool DecodeImageFile(const char* path, DecodedImage& out, int maxSide) {
    if (!path || !*path) return false;
    std::string bytes;
    if (!iFile::ReadFileBounded(path, bytes)) return false;
    return DecodeImage(bytes.data(), bytes.size(), out, maxSide);
}

} // namespace ZEM
