#include "PackWriter.h"

#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

// libzip asks this function for the random bytes of each entry's encryption
// header. Defining it here makes those bytes repeatable, so the same sources
// always give the same pack. The packs' protection rests on the password,
// which the game's settings carry anyway.
namespace {
uint64_t g_headerState = 0x9E3779B97F4A7C15ull;
}

extern "C" bool zip_secure_random(zip_uint8_t* buffer, zip_uint16_t length) {
    for (zip_uint16_t i = 0; i < length; ++i) {
        g_headerState ^= g_headerState << 13;
        g_headerState ^= g_headerState >> 7;
        g_headerState ^= g_headerState << 17;
        buffer[i] = static_cast<zip_uint8_t>(g_headerState >> 24);
    }
    return true;
}

namespace tools {

namespace {

// 1 January 2026: every entry carries this time, so rebuilding never changes
// a byte. It has to come from the source itself: the encryption header's
// check byte is made from the source's time.
constexpr time_t kEntryTime = 1767225600;

struct FixedTimeSource {
    explicit FixedTimeSource(const std::string* d) : data(d) { zip_error_init(&error); }
    ~FixedTimeSource() { zip_error_fini(&error); }
    const std::string* data;
    zip_uint64_t offset = 0;
    zip_error_t error;
};

zip_int64_t FixedTimeCallback(void* user, void* out, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto* src = static_cast<FixedTimeSource*>(user);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        src->offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        zip_uint64_t left = src->data->size() - src->offset;
        zip_uint64_t n = len < left ? len : left;
        std::memcpy(out, src->data->data() + src->offset, n);
        src->offset += n;
        return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(out);
        zip_stat_init(st);
        st->size = src->data->size();
        st->mtime = kEntryTime;
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(*st);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&src->error, out, len);
    case ZIP_SOURCE_FREE:
        delete src;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return -1;
    }
}

} // namespace

std::string WritePack(const std::string& path, const std::string& password, const std::vector<PackEntry>& entries,
                      bool compress) {
    g_headerState = 0x9E3779B97F4A7C15ull;
    std::remove(path.c_str());
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) return "cannot create " + path;
    for (const auto& e : entries) {
        zip_source_t* src = zip_source_function(z, FixedTimeCallback, new FixedTimeSource(&e.data));
        if (!src) {
            zip_discard(z);
            return "out of memory for " + e.name;
        }
        zip_int64_t idx = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (idx < 0) {
            std::string msg = "cannot add " + e.name + ": " + zip_strerror(z);
            zip_source_free(src);
            zip_discard(z);
            return msg;
        }
        zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 9);
        if (!password.empty() &&
            zip_file_set_encryption(z, static_cast<zip_uint64_t>(idx), ZIP_EM_TRAD_PKWARE, password.c_str()) != 0) {
            std::string msg = "cannot encrypt " + e.name + ": " + zip_strerror(z);
            zip_discard(z);
            return msg;
        }
    }
    if (zip_close(z) != 0) {
        std::string msg = std::string("cannot write ") + path + ": " + zip_strerror(z);
        zip_discard(z);
        return msg;
    }
    return {};
}

} // namespace tools
