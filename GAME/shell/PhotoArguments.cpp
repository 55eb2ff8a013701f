/*
 * Gathers photo paths from the command line and from window drops into one list guarded by a
 * mutex, which TakePendingPhotos empties in a single step. InjectTestDrop puts the same kind of
 * events into SDL's queue that a real drop produces.
 */
#include "shell/PhotoArguments.h"
#include "app/Log.h"
#include "app/TestLog.h"

#include <filesystem>
#include <system_error>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace GAME {

namespace {

std::mutex pendingLock;
std::vector<std::string> pending;

void Add(const std::string& path) {
    std::lock_guard<std::mutex> guard(pendingLock);
    pending.push_back(path);
}

} // namespace

void TakePhotoArguments(int argc, char** argv) {
    bool options = true;
    for (int i = 1; i < argc && argv[i]; ++i) {
        const std::string a = argv[i];
        if (options && a == "--") {
            options = false;
            continue;
        }
        // An empty argument is skipped even after "--".
        if (options && !a.empty() && a[0] == '-') continue;
        if (a.empty()) continue;
        // Made whole now: the game works from its own folder later.
        std::error_code error;
        const std::filesystem::path whole = std::filesystem::absolute(a, error);
        // When the path cannot be made absolute, it is kept as given.
        const std::string path = error ? a : whole.string();
        ZEM::Log(ZEM::LogLevel::Info, "Photo from the command line: %s\n", path.c_str());
        Add(path);
    }
}

void FileDropped(const char* path) {
    if (!path || !*path) return;
    ZEM::TestLog("file-dropped", "file=%s", path);
    Add(path);
}

std::vector<std::string> TakePendingPhotos() {
    std::lock_guard<std::mutex> guard(pendingLock);
    std::vector<std::string> out;
    // The swap hands over everything that is waiting and leaves the list empty for the next drops.
    out.swap(pending);
    return out;
}

void InjectTestDrop() {
    const char* list = std::getenv("KUSOCHKI_TEST_DROP");
    if (!list || !*list) return;
    std::string all = list;
    size_t from = 0;
    // The <= lets the text after the last "|" be read. An empty name, as between "||", is skipped.
    while (from <= all.size()) {
        size_t to = all.find('|', from);
        if (to == std::string::npos) to = all.size();
        const std::string path = all.substr(from, to - from);
        if (!path.empty()) {
            SDL_Event e{};
            e.type = SDL_DROPFILE;
            e.drop.file = SDL_strdup(path.c_str());
            // SDL does not take the copy if the push fails, so it is freed here.
            if (SDL_PushEvent(&e) != 1) SDL_free(e.drop.file);
        }
        from = to + 1;
    }
    SDL_Event done{};
    done.type = SDL_DROPCOMPLETE;
    // The end-of-drop event follows all of the file events.
    SDL_PushEvent(&done);
}

} // namespace GAME
