#pragma once
// Shared by the fuzz targets: a scratch folder that is the current folder
// (loaders read files by name from it) and quick file writing.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

// Makes a fresh scratch folder the current folder, once per process.
inline const std::string& ScratchFolder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/kusochki-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        std::string path = made ? made : "/tmp";
        if (chdir(path.c_str()) != 0) std::perror("chdir");
        return path;
    }();
    return folder;
}

inline void WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

// The game's loaders talk on standard output; a fuzzing run would drown in it.
inline void Quiet() {
    static const bool done = [] {
        if (!std::getenv("KUSO_FUZZ_VERBOSE")) {
            if (!std::freopen("/dev/null", "w", stdout)) std::perror("freopen");
        }
        return true;
    }();
    (void)done;
}

} // namespace fuzz
