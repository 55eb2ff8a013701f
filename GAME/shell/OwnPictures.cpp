// Importing the player's photos and keeping the store of own pictures.
#include "shell/OwnPictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <libexif/exif-data.h>
#include <webp/decode.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>
#include <sstream>

#include "render/ImageDecode.h"
#include "platform/iFile.h"
#include "app/Log.h"
#include "app/TestLog.h"

namespace GAME {

namespace {

namespace fs = std::filesystem;

// Reads a little-endian number of bytes length, with p[0] the least significant: {0x28, 0x00}
// gives 40.
uint32_t Le(const unsigned char* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

enum class FORMAT { Unknown, Jpeg, Png, Webp, Bmp };

// The format comes from the file's leading bytes, whatever its extension. Each minimum size covers
// the header bytes read later for that format; for BMP, bytes up to 25 are read.
FORMAT FormatOf(const unsigned char* p, size_t size) {
    if (size >= 8 && p[0] == 0x89 && std::memcmp(p + 1, "PNG", 3) == 0) return FORMAT::Png;
    if (size >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF) return FORMAT::Jpeg;
    if (size >= 16 && std::memcmp(p, "RIFF", 4) == 0 && std::memcmp(p + 8, "WEBP", 4) == 0) return FORMAT::Webp;
    if (size >= 26 && p[0] == 'B' && p[1] == 'M') return FORMAT::Bmp;
    return FORMAT::Unknown;
}

// A JPEG whose end was cut off still decodes (the rest comes out grey):
// the end-of-image marker must follow the first scan.
bool JpegComplete(const unsigned char* p, size_t size) {
    // Starts after the two-byte start marker. Each segment must begin with 0xFF; padding 0xFF
    // bytes are skipped, and the walk stops at 0xDA, where the coded data begins.
    size_t i = 2;
    while (i + 4 <= size) {
        if (p[i] != 0xFF) return false;
        const unsigned char marker = p[i + 1];
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        if (marker == 0xDA) break;
        // Markers that carry no length field are stepped over by their two bytes alone.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2;
            continue;
        }
        const size_t length = (static_cast<size_t>(p[i + 2]) << 8) | p[i + 3];
        if (length < 2) return false;
        // The length field counts its own two bytes, so the next marker lies 2 + length further
        // on.
        i += 2 + length;
    }
    if (i + 4 > size) return false;
    // Inside the coded data 0xFF is followed only by 0 or a restart marker.
    for (size_t k = size - 1; k > i; --k)
        if (p[k] == 0xD9 && p[k - 1] == 0xFF) return true;
    return false;
}

// Always 16 lowercase hex digits, zero-padded: exactly the shape IsStoredName accepts.
std::string Hex64(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// Each byte is XORed in and then multiplied. The same bytes always give the same id, so Store and
// Import recognise a picture already stored.
uint64_t Fnv1a(const std::string& bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

// Where a pixel's bytes lie in a decoded surface; other layouts are converted.
struct LAYOUT {
    // Bytes per pixel, then the byte offset of each channel; a is -1 when there is no alpha.
    int bytes = 0, r = 0, g = 0, b = 0, a = -1;
};

bool LayoutOf(uint32_t format, LAYOUT& l) {
    switch (format) {
    case SDL_PIXELFORMAT_RGB24: l = {3, 0, 1, 2, -1}; return true;
    case SDL_PIXELFORMAT_BGR24: l = {3, 2, 1, 0, -1}; return true;
    case SDL_PIXELFORMAT_RGBA32: l = {4, 0, 1, 2, 3}; return true;
    case SDL_PIXELFORMAT_BGRA32: l = {4, 2, 1, 0, 3}; return true;
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    // On a little-endian machine this 32-bit format keeps blue in byte 0 and leaves byte 3 unused.
    case SDL_PIXELFORMAT_RGB888: l = {4, 2, 1, 0, -1}; return true;
#endif
    default: return false;
    }
}

// Averages the source over each stored pixel (area sampling); for a picture
// made larger, the nearest four pixels are blended instead. Transparent
// parts come out over white, as the page shows them.
std::vector<uint32_t> Resample(const unsigned char* src, int pitch, const LAYOUT& l, int w, int h, int dw, int dh) {
    std::vector<uint32_t> out(static_cast<size_t>(dw) * dh);
    auto channel = [&](int x, int y, int c) { return src[static_cast<size_t>(y) * pitch + x * l.bytes + c]; };
    auto pack = [](double r, double g, double b) {
        auto q = [](double v) { return static_cast<uint32_t>(std::clamp(v + 0.5, 0.0, 255.0)); };
        return 0xFF000000u | (q(r) << 16) | (q(g) << 8) | q(b);
    };
    auto flatten = [&](int x, int y, double& r, double& g, double& b) {
        const double a = l.a >= 0 ? channel(x, y, l.a) / 255.0 : 1.0;
        r = channel(x, y, l.r) * a + 255.0 * (1.0 - a);
        g = channel(x, y, l.g) * a + 255.0 * (1.0 - a);
        b = channel(x, y, l.b) * a + 255.0 * (1.0 - a);
    };
    // The blend path is taken when either side does not shrink. For example, w = 2 and dw = 4 map
    // x = 1 to fx = 0.25, which is 75% of source pixel 0 and 25% of pixel 1. fx is clamped so edge
    // pixels never read outside the source.
    if (dw >= w || dh >= h) {
        for (int y = 0; y < dh; ++y) {
            const double fy = std::clamp((y + 0.5) * h / dh - 0.5, 0.0, h - 1.0);
            const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, h - 1);
            const double ty = fy - y0;
            for (int x = 0; x < dw; ++x) {
                const double fx = std::clamp((x + 0.5) * w / dw - 0.5, 0.0, w - 1.0);
                const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, w - 1);
                const double tx = fx - x0;
                double c[4][3];
                flatten(x0, y0, c[0][0], c[0][1], c[0][2]);
                flatten(x1, y0, c[1][0], c[1][1], c[1][2]);
                flatten(x0, y1, c[2][0], c[2][1], c[2][2]);
                flatten(x1, y1, c[3][0], c[3][1], c[3][2]);
                double v[3];
                for (int k = 0; k < 3; ++k)
                    v[k] = (c[0][k] * (1 - tx) + c[1][k] * tx) * (1 - ty) + (c[2][k] * (1 - tx) + c[3][k] * tx) * ty;
                out[static_cast<size_t>(y) * dw + x] = pack(v[0], v[1], v[2]);
            }
        }
        return out;
    }
    // Column sums of the source rows that fall into one stored row, then
    // the sums of the columns that fall into each stored pixel.
    std::vector<uint32_t> sums(static_cast<size_t>(w) * 3);
    for (int y = 0; y < dh; ++y) {
        // Each stored row takes the source rows from ya to yb, always at least one. For example, h
        // = 10 and dh = 3 give rows 0..3, 3..6 and 6..10.
        const int ya = static_cast<int>(static_cast<int64_t>(y) * h / dh);
        const int yb = std::max(ya + 1, static_cast<int>(static_cast<int64_t>(y + 1) * h / dh));
        std::fill(sums.begin(), sums.end(), 0u);
        for (int sy = ya; sy < yb; ++sy) {
            const unsigned char* row = src + static_cast<size_t>(sy) * pitch;
            if (l.a < 0) {
                for (int x = 0; x < w; ++x, row += l.bytes) {
                    sums[3 * x] += row[l.r];
                    sums[3 * x + 1] += row[l.g];
                    sums[3 * x + 2] += row[l.b];
                }
            } else {
                for (int x = 0; x < w; ++x, row += l.bytes) {
                    const uint32_t a = row[l.a];
                    // Alpha is flattened over white before summing, so a fully transparent pixel
                    // adds 255 to each channel.
                    sums[3 * x] += (row[l.r] * a + 255 * (255 - a)) / 255;
                    sums[3 * x + 1] += (row[l.g] * a + 255 * (255 - a)) / 255;
                    sums[3 * x + 2] += (row[l.b] * a + 255 * (255 - a)) / 255;
                }
            }
        }
        for (int x = 0; x < dw; ++x) {
            const int xa = static_cast<int>(static_cast<int64_t>(x) * w / dw);
            const int xb = std::max(xa + 1, static_cast<int>(static_cast<int64_t>(x + 1) * w / dw));
            uint64_t r = 0, g = 0, b = 0;
            for (int sx = xa; sx < xb; ++sx) {
                r += sums[3 * sx];
                g += sums[3 * sx + 1];
                b += sums[3 * sx + 2];
            }
            // n is the number of source pixels in the box, so the result is their mean.
            const double n = static_cast<double>(xb - xa) * (yb - ya);
            out[static_cast<size_t>(y) * dw + x] = pack(r / n, g / n, b / n);
        }
    }
    return out;
}

// Turns a w x h picture as its EXIF orientation says (1-8).
PHOTO_PIXELS Orient(const std::vector<uint32_t>& px, int w, int h, int orientation) {
    PHOTO_PIXELS o;
    // Orientations 5 to 8 swap width and height. Each output pixel reads the source pixel mapped
    // from it.
    const bool swap = orientation >= 5 && orientation <= 8;
    o.w = swap ? h : w;
    o.h = swap ? w : h;
    o.pixels.resize(px.size());
    for (int y = 0; y < o.h; ++y)
        for (int x = 0; x < o.w; ++x) {
            int sx = x, sy = y;
            switch (orientation) {
            case 2: sx = w - 1 - x; break;
            case 3: sx = w - 1 - x, sy = h - 1 - y; break;
            case 4: sy = h - 1 - y; break;
            case 5: sx = y, sy = x; break;
            // For 6, output (0, 0) reads source (0, h − 1), the bottom-left pixel, which turns the
            // picture a quarter clockwise.
            case 6: sx = y, sy = h - 1 - x; break;
            case 7: sx = w - 1 - y, sy = h - 1 - x; break;
            case 8: sx = w - 1 - y, sy = x; break;
            default: break;
            }
            o.pixels[static_cast<size_t>(y) * o.w + x] = px[static_cast<size_t>(sy) * w + sx];
        }
    return o;
}

// An SDL stream that appends to a string: the encoders write into memory, and
// the file is then written whole and safely.
SDL_RWops* StringWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    // The stream's position is always the end of the string. Seeks only report the size, reads
    // give nothing, and writes append.
    rw->size = [](SDL_RWops* c) { return static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size()); };
    rw->seek = [](SDL_RWops* c, Sint64, int) {
        return static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t n) {
        static_cast<std::string*>(c->hidden.unknown.data1)->append(static_cast<const char*>(p), size * n);
        return n;
    };
    rw->close = [](SDL_RWops* c) {
        // Closing frees only the stream; the string stays with the caller.
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

bool EncodeJpeg(const PHOTO_PIXELS& img, std::string& out) {
    // The surface wraps the pixel words without copying them, with 4 bytes per pixel per row. img
    // must outlive it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(img.pixels.data()), img.w, img.h, 32,
                                                        img.w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    SDL_RWops* rw = StringWriter(out);
    // The encoder is asked to close rw itself and writes at quality 90. An empty result counts as
    // a failure.
    const bool ok = rw && IMG_SaveJPG_RW(s, rw, 1, 90) == 0 && !out.empty();
    SDL_FreeSurface(s);
    return ok;
}

std::string Lower(std::string s) {
    // Only ASCII letters are lowered, which is enough for the extension test: "IMG.JPG" passes.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool HasImageExtension(const std::string& name) {
    const std::string ext = Lower(fs::path(name).extension().string());
    return ext == ".jpg" || ext == ".jpeg" || ext == ".png" || ext == ".webp" || ext == ".bmp";
}

// The index keeps one line per file; these bytes would break a line.
std::string Escape(const std::string& s) {
    std::string o;
    for (char c : s) {
        // '%' is escaped too, so Unescape can tell an escape from a literal percent. A tab becomes
        // "%09".
        if (c == '%' || c == '\t' || c == '\n' || c == '\r') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            o += buf;
        } else {
            o += c;
        }
    }
    return o;
}

std::string Unescape(const std::string& s) {
    std::string o;
    for (size_t i = 0; i < s.size(); ++i) {
        // A '%' needs two characters after it to be decoded; otherwise it is kept as it is.
        if (s[i] == '%' && i + 2 < s.size()) {
            o += static_cast<char>(std::strtol(s.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            o += s[i];
        }
    }
    return o;
}

bool FileStat(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

const char* kIndexName = "index.txt";
// The index's first line. ReadIndex discards any index whose first line differs.
const char* kIndexHeader = "kusochki own pictures 1";

// The store folder's path is set and read under this lock.
std::mutex folderLock;
std::string ownFolder;

} // namespace

bool PeekPhotoSize(const void* data, size_t size, int& w, int& h) {
    const auto* p = static_cast<const unsigned char*>(data);
    if (!p) return false;
    switch (FormatOf(p, size)) {
    case FORMAT::Png:
    case FORMAT::Jpeg: return ZEM::PeekImageSize(data, size, w, h);
    case FORMAT::Webp: return WebPGetInfo(p, size, &w, &h) != 0;
    case FORMAT::Bmp: {
        // A 12-byte header holds 16-bit sizes at offsets 18 and 20; the other headers hold 32-bit
        // signed ones at 18 and 22.
        const uint32_t header = Le(p + 14, 4);
        if (header == 12) {
            w = static_cast<int>(Le(p + 18, 2));
            h = static_cast<int>(Le(p + 20, 2));
        } else {
            w = static_cast<int32_t>(Le(p + 18, 4));
            const int32_t rows = static_cast<int32_t>(Le(p + 22, 4));
            // Negative heights are stored top row first.
            h = rows == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int>::max() : std::abs(rows);
        }
        return w > 0 && h > 0;
    }
    default: return false;
    }
}

int PhotoOrientation(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    // Only JPEGs are asked for an orientation; every other case gives 1, upright. The size must
    // fit libexif's unsigned int length.
    if (!p || FormatOf(p, size) != FORMAT::Jpeg || size > std::numeric_limits<unsigned int>::max()) return 1;
    ExifData* exif = exif_data_new_from_data(p, static_cast<unsigned int>(size));
    if (!exif) return 1;
    int orientation = 1;
    if (ExifEntry* e = exif_data_get_entry(exif, EXIF_TAG_ORIENTATION))
        if (e->format == EXIF_FORMAT_SHORT && e->components >= 1 && e->data && e->size >= 2)
            orientation = exif_get_short(e->data, exif_data_get_byte_order(exif));
    exif_data_unref(exif);
    // Any value outside 1..8 counts as upright.
    return orientation >= 1 && orientation <= 8 ? orientation : 1;
}

void StoredSize(int w, int h, const PHOTO_LIMITS& limits, int& sw, int& sh) {
    const double area = static_cast<double>(w) * h;
    // k scales the area to targetPixels, but never past maxUpscale or a long side of maxLongSide.
    // For example, 4000 x 3000 with a target of 3,000,000 gives k = 0.5, which is 2000 x 1500
    // unless a cap is lower. Each side is at least 1.
    double k = std::sqrt(limits.targetPixels / area);
    k = std::min({k, limits.maxUpscale, static_cast<double>(limits.maxLongSide) / std::max(w, h)});
    sw = std::max(1, static_cast<int>(w * k + 0.5));
    sh = std::max(1, static_cast<int>(h * k + 0.5));
}

PHOTO_ERROR DecodePhoto(const void* data, size_t size, const PHOTO_LIMITS& limits, PHOTO_PIXELS& out,
                        std::string& why) {
    const auto* p = static_cast<const unsigned char*>(data);
    const FORMAT format = p ? FormatOf(p, size) : FORMAT::Unknown;
    int w = 0, h = 0;
    // Every check up to the decode reads only the header, so a refused file costs no pixel memory.
    if (format == FORMAT::Unknown || !PeekPhotoSize(data, size, w, h) || w <= 0 || h <= 0) {
        why = "not a JPEG, PNG, WebP or BMP image";
        return PHOTO_ERROR::NotAnImage;
    }
    // Measured from the header, before a single pixel takes memory.
    if (static_cast<uint64_t>(w) * static_cast<uint64_t>(h) > limits.maxPixels) {
        why = "the image claims " + std::to_string(w) + " x " + std::to_string(h) + " pixels";
        return PHOTO_ERROR::TooManyPixels;
    }
    const bool cut = (format == FORMAT::Jpeg && !JpegComplete(p, size)) ||
                     (format == FORMAT::Png && !ZEM::PngChunksFit(data, size)) ||
                     (format == FORMAT::Webp && static_cast<uint64_t>(Le(p + 4, 4)) + 8 > size);
    // The size must also fit the int that SDL_RWFromConstMem takes.
    if (cut || size > static_cast<size_t>(std::numeric_limits<int>::max())) {
        why = "the file is truncated";
        return PHOTO_ERROR::NotAnImage;
    }
    const int orientation = PhotoOrientation(data, size);
    const bool swap = orientation >= 5;
    int sw = 0, sh = 0;
    // The stored size is measured on the upright picture. A 4000 x 3000 photo with orientation 6
    // is measured as 3000 x 4000.
    StoredSize(swap ? h : w, swap ? w : h, limits, sw, sh);
    // A picture is refused when its shorter stored side has room for fewer than three pieces of
    // minPiecePixels.
    if (std::min(w, h) < 2 || std::min(sw, sh) < 3 * limits.minPiecePixels) {
        why = "too small: " + std::to_string(w) + " x " + std::to_string(h) + " pixels";
        return PHOTO_ERROR::TooSmall;
    }

    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) {
        why = SDL_GetError();
        return PHOTO_ERROR::NotAnImage;
    }
    // Only the decoder of the format the header names.
    SDL_Surface* s = nullptr;
    switch (format) {
    case FORMAT::Jpeg: s = IMG_LoadJPG_RW(rw); break;
    case FORMAT::Png: s = IMG_LoadPNG_RW(rw); break;
    case FORMAT::Webp: s = IMG_LoadWEBP_RW(rw); break;
    case FORMAT::Bmp: s = IMG_LoadBMP_RW(rw); break;
    default: break;
    }
    SDL_RWclose(rw);
    // The decoded size must equal the header's, because the limits above were checked against the
    // header.
    if (!s || s->w != w || s->h != h) {
        why = std::string("cannot be decoded: ") + (s ? "its size is not the header's" : SDL_GetError());
        if (s) SDL_FreeSurface(s);
        return PHOTO_ERROR::NotAnImage;
    }
    LAYOUT layout;
    if (!LayoutOf(s->format->format, layout)) {
        // Pixel layouts the resampler does not know are converted to RGBA32 first.
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        s = c;
        if (!s) {
            why = SDL_GetError();
            return PHOTO_ERROR::NotAnImage;
        }
        LayoutOf(SDL_PIXELFORMAT_RGBA32, layout);
    }
    // Resampling works in the file's own orientation, with the sides swapped back. Orient then
    // turns the result into the sw x sh picture: 2000 x 1500 becomes 1500 x 2000 in the example
    // above.
    const int rw0 = swap ? sh : sw, rh0 = swap ? sw : sh;
    SDL_LockSurface(s);
    const std::vector<uint32_t> scaled =
        Resample(static_cast<const unsigned char*>(s->pixels), s->pitch, layout, w, h, rw0, rh0);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    out = Orient(scaled, rw0, rh0, orientation);
    return PHOTO_ERROR::None;
}

// ---------------------------------------------------------------- the store

OWN_PICTURES::OWN_PICTURES(std::string folder_, PHOTO_LIMITS limits_) : folder(std::move(folder_)), limits(limits_) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
}

// Pictures and thumbnails live in the kStoreName subfolder of the player's folder.
std::string OWN_PICTURES::StoreFolder() const { return folder + "/" + kStoreName; }
std::string OWN_PICTURES::PictureFile(const std::string& id) const { return StoreFolder() + "/" + PictureName(id); }
std::string OWN_PICTURES::ThumbFile(const std::string& id) const { return StoreFolder() + "/" + ThumbName(id); }

// Accepts only "photo-", then 16 hex digits, then ".jpg" or "-thumb.jpg". Such a name holds no
// path separator, so it cannot lead outside the store.
bool OWN_PICTURES::IsStoredName(const std::string& name) {
    static const std::string prefix = "photo-";
    if (name.compare(0, prefix.size(), prefix) != 0 || name.size() < prefix.size() + 16) return false;
    for (size_t i = prefix.size(); i < prefix.size() + 16; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
    const std::string rest = name.substr(prefix.size() + 16);
    return rest == ".jpg" || rest == "-thumb.jpg";
}

bool OWN_PICTURES::Prepare() {
    std::error_code ec;
    // Makes the player's folder and the store together if they are missing.
    fs::create_directories(StoreFolder(), ec);
    if (ec) ZEM::Log(ZEM::LogLevel::Error, "Own pictures: the folder %s cannot be made: %s\n", folder.c_str(), ec.message().c_str());
    return !ec;
}

void OWN_PICTURES::ReadIndex() {
    // Marked as read even when reading fails, so Scan, Import and Remove do not read again and
    // start from an empty index.
    indexRead = true;
    index.clear();
    std::string text;
    if (!ZEM::iFile::ReadFileBounded(StoreFolder() + "/" + kIndexName, text)) return;
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kIndexHeader) {
        ZEM::Log(ZEM::LogLevel::Warn, "Own pictures: the index is not one the game wrote; the folder is read anew\n");
        return;
    }
    while (std::getline(in, line)) {
        std::istringstream f(line);
        ENTRY e;
        std::string id, size, mtime, w, h, source;
        // A line must hold six tab-separated fields; shorter lines are skipped. An id of "-" marks
        // a refused file that was remembered.
        if (!std::getline(f, id, '\t') || !std::getline(f, size, '\t') || !std::getline(f, mtime, '\t') ||
            !std::getline(f, w, '\t') || !std::getline(f, h, '\t') || !std::getline(f, source))
            continue;
        e.id = id == "-" ? "" : id;
        e.source = Unescape(source);
        e.size = std::strtoull(size.c_str(), nullptr, 10);
        e.mtime = std::strtoll(mtime.c_str(), nullptr, 10);
        e.w = std::atoi(w.c_str());
        e.h = std::atoi(h.c_str());
        // An entry is dropped if its id does not form a stored name or its source fails
        // iFile::IsPlainName.
        if ((!e.id.empty() && !IsStoredName(PictureName(e.id))) || !ZEM::iFile::IsPlainName(e.source)) continue;
        index.push_back(e);
    }
    ListPictures();
}

bool OWN_PICTURES::WriteIndex() {
    std::string text = std::string(kIndexHeader) + "\n";
    for (const ENTRY& e : index)
        text += (e.id.empty() ? "-" : e.id) + "\t" + std::to_string(e.size) + "\t" + std::to_string(e.mtime) + "\t" +
                std::to_string(e.w) + "\t" + std::to_string(e.h) + "\t" + Escape(e.source) + "\n";
    std::string why;
    const std::string path = StoreFolder() + "/" + kIndexName;
    // The index is replaced whole through WriteFileAtomic; on failure the old file's state is kept
    // and false is returned.
    if (ZEM::ifile.WriteFileAtomic(path.c_str(), text.data(), text.size(), true, &why) != 0) {
        ZEM::Log(ZEM::LogLevel::Error, "Own pictures: the index %s not written: %s\n", path.c_str(), why.c_str());
        return false;
    }
    return true;
}

void OWN_PICTURES::ListPictures() {
    pictures.clear();
    for (const ENTRY& e : index) {
        // Refused files have no id and show no picture. Several files with the same content show
        // one picture, with the first entry's name and size.
        if (e.id.empty()) continue;
        const bool twice =
            std::any_of(pictures.begin(), pictures.end(), [&](const OWN_PICTURE& p) { return p.id == e.id; });
        if (!twice) pictures.push_back(OWN_PICTURE{e.id, e.source, e.w, e.h});
    }
}

PHOTO_RESULT OWN_PICTURES::Store(const std::string& bytes, ENTRY entry, bool rememberRefusal) {
    PHOTO_RESULT r;
    r.source = entry.source;
    const std::string id = "photo-" + Hex64(Fnv1a(bytes));
    auto known = std::find_if(index.begin(), index.end(), [&](const ENTRY& e) { return e.id == id; });
    struct stat st;
    // When the content's id is already indexed and both its files exist, the file is only
    // recorded, with the stored size, and nothing is decoded or written.
    if (known != index.end() && FileStat(PictureFile(id), st) && FileStat(ThumbFile(id), st)) {
        entry.id = id;
        entry.w = known->w;
        entry.h = known->h;
        r.id = id;
        r.known = true;
        index.push_back(entry);
        return r;
    }
    PHOTO_PIXELS img;
    // Reached is told 0.2, 0.8 and 0.9 as the decode and the encoding go by.
    Reached(0.2f);
    r.error = DecodePhoto(bytes.data(), bytes.size(), limits, img, r.why);
    Reached(0.8f);
    if (r.error != PHOTO_ERROR::None) {
        // A file of the folder is not tried again until it changes.
        if (rememberRefusal) index.push_back(entry);
        return r;
    }
    int tw = 0, th = 0;
    // The thumbnail's long side is thumbLongSide: 1500 x 2000 with 200 gives k = 0.1, which is 150
    // x 200.
    const double k = static_cast<double>(limits.thumbLongSide) / std::max(img.w, img.h);
    tw = std::max(1, static_cast<int>(img.w * k + 0.5));
    th = std::max(1, static_cast<int>(img.h * k + 0.5));
    PHOTO_PIXELS thumb;
    thumb.w = tw;
    thumb.h = th;
    // Read as bytes, each pixel word is B, G, R, A. Alpha is ignored because every stored pixel is
    // opaque.
    LAYOUT argb{4, 2, 1, 0, -1}; // 0xAARRGGBB words in memory, little-endian
    thumb.pixels = Resample(reinterpret_cast<const unsigned char*>(img.pixels.data()), img.w * 4, argb, img.w, img.h,
                            tw, th);
    std::string picture, small;
    Reached(0.9f);
    if (!Prepare() || !EncodeJpeg(img, picture) || !EncodeJpeg(thumb, small) ||
        ZEM::ifile.WriteFileAtomic(PictureFile(id).c_str(), picture.data(), picture.size(), true, &r.why) != 0 ||
        ZEM::ifile.WriteFileAtomic(ThumbFile(id).c_str(), small.data(), small.size(), true, &r.why) != 0) {
        if (r.why.empty()) r.why = "the picture could not be encoded";
        // On any failure the picture file is removed, and no entry is added.
        std::remove(PictureFile(id).c_str());
        r.error = PHOTO_ERROR::StoreFailed;
        return r;
    }
    entry.id = id;
    entry.w = img.w;
    entry.h = img.h;
    index.push_back(entry);
    r.id = id;
    return r;
}

std::vector<PHOTO_RESULT> OWN_PICTURES::Scan() {
    std::vector<PHOTO_RESULT> refused;
    if (!indexRead) ReadIndex();
    std::vector<std::string> names;
    std::error_code ec;
    // Lists the folder's image files, skipping hidden names. An error ends the listing early
    // rather than failing the scan.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.' || !HasImageExtension(name)) continue;
        names.push_back(name);
    }
    // Sorted so new files are imported in name order.
    std::sort(names.begin(), names.end());
    bool changed = false;
    // Files taken away (or changed) leave the book; their pictures go with
    // them unless another file still shows the same picture.
    std::vector<ENTRY> kept;
    for (const ENTRY& e : index) {
        struct stat st;
        const std::string path = folder + "/" + e.source;
        // An entry is kept only while its file is still a regular file with the recorded size and
        // modification time.
        const bool same = FileStat(path, st) && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) == e.size &&
                          static_cast<int64_t>(st.st_mtime) == e.mtime;
        if (same)
            kept.push_back(e);
        else
            changed = true;
    }
    for (const ENTRY& e : index) {
        if (e.id.empty()) continue;
        const bool used = std::any_of(kept.begin(), kept.end(), [&](const ENTRY& k) { return k.id == e.id; });
        if (!used) {
            // A picture is deleted only once no kept entry shares its id.
            std::remove(PictureFile(e.id).c_str());
            std::remove(ThumbFile(e.id).c_str());
        }
    }
    index = kept;
    for (const std::string& name : names) {
        // Names already in the kept index are not read again, including remembered refusals.
        if (std::any_of(index.begin(), index.end(), [&](const ENTRY& e) { return e.source == name; })) continue;
        changed = true;
        ENTRY e;
        e.source = name;
        const std::string path = folder + "/" + name;
        struct stat st;
        std::string bytes, why;
        PHOTO_RESULT r;
        r.source = name;
        if (!FileStat(path, st) || !S_ISREG(st.st_mode)) continue;
        e.size = static_cast<uint64_t>(st.st_size);
        e.mtime = static_cast<int64_t>(st.st_mtime);
        if (e.size > limits.maxFileBytes) {
            r.error = PHOTO_ERROR::FileTooLarge;
            r.why = std::to_string(e.size) + " bytes";
            // A file that is too large is remembered. An unreadable one is not, so it is tried
            // again at the next scan.
            index.push_back(e);
        } else if (!ZEM::iFile::ReadFileBounded(path, bytes, limits.maxFileBytes, &why)) {
            r.error = PHOTO_ERROR::Unreadable;
            r.why = why;
        } else {
            r = Store(bytes, e, true);
        }
        if (r.error != PHOTO_ERROR::None) {
            ZEM::Log(ZEM::LogLevel::Error, "Own picture %s refused: %s\n", name.c_str(), r.why.c_str());
            refused.push_back(r);
        } else {
            ZEM::Log(ZEM::LogLevel::Info, "Own picture %s imported as %s\n", name.c_str(), r.id.c_str());
        }
    }
    // The index is rewritten only when something was dropped or added, but the picture list is
    // always rebuilt.
    if (changed) WriteIndex();
    ListPictures();
    return refused;
}

std::string OWN_PICTURES::FreeName(const std::string& name) const {
    std::string base = name, ext;
    const size_t dot = name.rfind('.');
    // A dot at position 0 is not taken as an extension's dot. ".jpg" thus keeps the base ".jpg",
    // which then becomes "photo.jpg".
    if (dot != std::string::npos && dot > 0) {
        base = name.substr(0, dot);
        ext = name.substr(dot);
    }
    if (base.empty() || base[0] == '.') base = "photo" + base;
    struct stat st;
    std::string candidate = base + ext;
    // Numbers from 2 until the name is free: "cat.jpg", then "cat (2).jpg", "cat (3).jpg", and so
    // on.
    for (int n = 2; FileStat(folder + "/" + candidate, st); ++n) candidate = base + " (" + std::to_string(n) + ")" + ext;
    return candidate;
}

PHOTO_RESULT OWN_PICTURES::Import(const std::string& path) {
    if (!indexRead) ReadIndex();
    PHOTO_RESULT r;
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    r.source = fs::path(trimmed).filename().string();
    // Every refusal records the error and reason, logs them, and returns the result.
    auto refuse = [&](PHOTO_ERROR e, const std::string& why) {
        r.error = e;
        r.why = why;
        ZEM::Log(ZEM::LogLevel::Error, "Photo %s refused: %s\n", path.c_str(), why.c_str());
        return r;
    };
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return refuse(PHOTO_ERROR::Unreadable, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return refuse(PHOTO_ERROR::NotAFile, "not a file");
    if (static_cast<uint64_t>(st.st_size) > limits.maxFileBytes)
        return refuse(PHOTO_ERROR::FileTooLarge, std::to_string(st.st_size) + " bytes");
    std::string bytes, why;
    if (!ZEM::iFile::ReadFileBounded(path, bytes, limits.maxFileBytes, &why)) return refuse(PHOTO_ERROR::Unreadable, why);

    // A file of the folder itself is not copied into it again.
    std::error_code ec;
    // A bare file name is compared through ".", the current folder. If the test fails, the file is
    // treated as being outside the folder.
    const bool inFolder = fs::equivalent(fs::path(path).parent_path().empty() ? "." : fs::path(path).parent_path(),
                                         folder, ec);
    if (inFolder) {
        // Any earlier entry for that file is replaced, and the import is remembered even when
        // refused.
        index.erase(std::remove_if(index.begin(), index.end(), [&](const ENTRY& e) { return e.source == r.source; }),
                    index.end());
        ENTRY e;
        e.source = r.source;
        e.size = static_cast<uint64_t>(st.st_size);
        e.mtime = static_cast<int64_t>(st.st_mtime);
        r = Store(bytes, e, true);
        WriteIndex();
        ListPictures();
        if (r.error != PHOTO_ERROR::None) ZEM::Log(ZEM::LogLevel::Error, "Photo %s refused: %s\n", path.c_str(), r.why.c_str());
        return r;
    }

    // The same picture already in the book is simply found again.
    const std::string id = "photo-" + Hex64(Fnv1a(bytes));
    for (const ENTRY& e : index)
        if (e.id == id && FileStat(PictureFile(id), st)) {
            r.id = id;
            r.known = true;
            return r;
        }
    if (!Prepare()) return refuse(PHOTO_ERROR::StoreFailed, "the pictures folder cannot be made");
    ENTRY e;
    // The copy gets a name not yet used in the folder, but the result keeps the name the player
    // chose.
    e.source = FreeName(r.source);
    const std::string shown = r.source;
    r = Store(bytes, e, false);
    r.source = shown;
    if (r.error != PHOTO_ERROR::None) {
        ZEM::Log(ZEM::LogLevel::Error, "Photo %s refused: %s\n", path.c_str(), r.why.c_str());
        return r;
    }
    // The player's copy in the folder, written whole or not at all.
    const std::string copy = folder + "/" + e.source;
    // Store has pushed this file's entry last. If the copy fails, that entry is taken back, and
    // the stored files go too unless another entry still uses them.
    if (ZEM::ifile.WriteFileAtomic(copy.c_str(), bytes.data(), bytes.size(), false, &why) != 0 ||
        !FileStat(copy, st)) {
        index.pop_back();
        if (std::none_of(index.begin(), index.end(), [&](const ENTRY& k) { return k.id == r.id; })) {
            std::remove(PictureFile(r.id).c_str());
            std::remove(ThumbFile(r.id).c_str());
        }
        r.id.clear();
        return refuse(PHOTO_ERROR::StoreFailed, "the copy " + copy + " not written: " + why);
    }
    // The copy's own size and time are recorded, so the next Scan finds it unchanged and does not
    // import it twice.
    index.back().size = static_cast<uint64_t>(st.st_size);
    index.back().mtime = static_cast<int64_t>(st.st_mtime);
    WriteIndex();
    ListPictures();
    ZEM::TestLog("photo-imported", "file=%s id=%s copy=%s", path.c_str(), r.id.c_str(), copy.c_str());
    return r;
}

bool OWN_PICTURES::Remove(const std::string& id) {
    if (!indexRead) ReadIndex();
    const std::string deleted = folder + "/" + kDeletedName;
    std::error_code ec;
    // A player's file moved out goes to kDeletedName. If that folder cannot be made, nothing
    // changes and false is returned.
    fs::create_directories(deleted, ec);
    bool ok = !ec;
    std::vector<ENTRY> kept;
    for (const ENTRY& e : index) {
        if (e.id != id) {
            kept.push_back(e);
            continue;
        }
        // The player's file is kept, out of the book's way.
        std::string name = e.source;
        struct stat st;
        // A name already taken there gets a number in front: "2 cat.jpg", "3 cat.jpg", and so on.
        for (int n = 2; FileStat(deleted + "/" + name, st); ++n) name = std::to_string(n) + " " + e.source;
        // A file already gone (ENOENT) does not stop the removal; any other failure keeps the
        // entry and ends with false, leaving the index unchanged.
        if (ok && std::rename((folder + "/" + e.source).c_str(), (deleted + "/" + name).c_str()) != 0 &&
            errno != ENOENT) {
            ZEM::Log(ZEM::LogLevel::Error, "Own picture %s not moved to %s: %s\n", e.source.c_str(), deleted.c_str(), std::strerror(errno));
            ok = false;
        }
        if (!ok) kept.push_back(e);
    }
    if (!ok) return false;
    index = kept;
    std::remove(PictureFile(id).c_str());
    std::remove(ThumbFile(id).c_str());
    WriteIndex();
    ListPictures();
    ZEM::Log(ZEM::LogLevel::Info, "Own picture %s taken out of the book; its file is in %s\n", id.c_str(), deleted.c_str());
    return true;
}

const std::string& OwnPicturesFolder() {
    std::lock_guard<std::mutex> lock(folderLock);
    return ownFolder;
}

void SetOwnPicturesFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(folderLock);
    ownFolder = folder;
}

std::string OwnPictureFile(const std::string& name) {
    // Gives "" unless the name is a stored picture name and the store folder has been set.
    if (!OWN_PICTURES::IsStoredName(name)) return "";
    const std::string& folder = OwnPicturesFolder();
    if (folder.empty()) return "";
    return folder + "/" + OWN_PICTURES::kStoreName + "/" + name;
}

} // namespace GAME
