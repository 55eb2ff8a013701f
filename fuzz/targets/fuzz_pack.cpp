// The resource pack reader on a zip held in memory: every entry is looked up
// by name and read with the game's password.
#include <zip.h>

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/iFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    ZEM::iFile file;
    if (file.ZipOpenMemory(data, size) != 1) return 0;
    // The names the directory holds, listed straight from the zip library.
    std::vector<std::string> names;
    zip_error_t error;
    zip_error_init(&error);
    if (zip_source_t* source = zip_source_buffer_create(data, size, 0, &error)) {
        if (zip_t* z = zip_open_from_source(source, ZIP_RDONLY, &error)) {
            const zip_int64_t count = zip_get_num_entries(z, 0);
            for (zip_int64_t i = 0; i < count && i < 64; ++i)
                if (const char* n = zip_get_name(z, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW)) names.emplace_back(n);
            zip_discard(z);
        } else {
            zip_source_free(source);
        }
    }
    zip_error_fini(&error);
    names.emplace_back("not-in-the-pack.png");
    for (const std::string& name : names) {
        if (file.ZipFindFile(name.c_str()) != 1) continue;
        if (file.ZipReadFile("qelm4") == 1) {
            volatile char last = file.GetReadBuffer()[file.GetReadSize()];
            (void)last;
        }
        file.ZipClearData();
    }
    file.ZipCloze();
    return 0;
}
