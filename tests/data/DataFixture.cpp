/*
 * Backs the data tests' shared helpers: LoadDefaults fills the game's configuration once per
 * process, and ReadPack and ListPack open a pack read-only through libzip. ReadPack decrypts and
 * collects every entry's bytes by name, while ListPack only lists the names. Both release the
 * archive with zip_discard.
 */
#include "DataFixture.h"

#include <zip.h>

#include <filesystem>
#include <mutex>

#include "config/Config.h"
#include "TestSupport.h"

namespace datatest {

std::string GameDir() { return KUSO_GAME_DIR; }

void LoadDefaults() {
    static std::once_flag once;
    // call_once makes every later call a no-op. LoadConfig runs with the working directory
    // switched to a temporary folder, so any relative path it uses resolves there and not in the
    // test's folder; the old directory is restored afterwards.
    std::call_once(once, [] {
        testsupport::TempDir dir;
        auto previous = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        LoadConfig(GAME::TheConfig());
        std::filesystem::current_path(previous);
    });
}

bool ReadPack(const std::string& path, const char* password, std::map<std::string, std::string>& entries,
              std::string* error) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!z) {
        if (error) *error = "cannot open " + path;
        return false;
    }
    bool ok = true;
    zip_int64_t n = zip_get_num_entries(z, 0);
    // Reading stops at the first entry that cannot be opened or fully read. Entries read before it
    // stay in the map, and a repeated name overwrites the earlier data.
    for (zip_int64_t i = 0; i < n && ok; ++i) {
        zip_stat_t st;
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        zip_file_t* f = zip_fopen_index_encrypted(z, static_cast<zip_uint64_t>(i), 0, password);
        std::string data(st.size, '\0');
        if (!f || zip_fread(f, data.data(), st.size) != static_cast<zip_int64_t>(st.size)) {
            ok = false;
            if (error) *error = std::string("cannot read ") + st.name + " from " + path;
        } else {
            entries[st.name] = std::move(data);
        }
        if (f) zip_fclose(f);
    }
    zip_discard(z);
    return ok;
}

std::vector<std::string> ListPack(const std::string& path) {
    std::vector<std::string> names;
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
    // An unopenable pack gives an empty list, the same result as an empty pack.
    if (!z) return names;
    zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) names.push_back(zip_get_name(z, static_cast<zip_uint64_t>(i), 0));
    zip_discard(z);
    return names;
}

} // namespace datatest
