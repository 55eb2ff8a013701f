#include "ImageDecode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <limits>
#include <mutex>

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

} // namespace

bool DecodeImage(const void* data, size_t size, DecodedImage& out) {
    if (!data || size == 0 || size > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
    InitDecoders();
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return false;
    return FromSurface(IMG_Load_RW(rw, 1), out);
}

bool DecodeImageFile(const char* path, DecodedImage& out) {
    if (!path || !*path) return false;
    InitDecoders();
    return FromSurface(IMG_Load(path), out);
}

} // namespace ZEM
