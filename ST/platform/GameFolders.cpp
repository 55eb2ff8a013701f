/*
 * Finds the game's data folder and the user's settings folder, and resolves settings-file names
 * against the folder stored in settingsFolder. Until SetSettingsFolder stores a non-empty folder,
 * SettingsFile returns bare names, which are relative to the current folder. FindGameFolder tries
 * its candidates in order and takes the first one that has a DATA subfolder.
 */
#include "platform/GameFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/iFile.h"

namespace ZEM {

namespace {

std::string settingsFolder;

bool IsFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

std::string Parent(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // A path without a slash gives an empty parent, and FindGameFolder skips empty candidates.
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes every missing folder of an absolute path.
void MakeFolders(const std::string& path) {
    // The search starts at 1 to skip the root slash: "/a/b/c" makes "/a", then "/a/b", then
    // "/a/b/c". mkdir errors for folders that already exist are ignored.
    for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
        mkdir(path.substr(0, at).c_str(), 0755);
    mkdir(path.c_str(), 0755);
}

} // namespace

std::string FindGameFolder(const std::string& programAsStarted, const std::string& executable,
                           const std::string& app) {
    std::vector<std::string> candidates;
    // A program started by a path runs from the folder that path names, even
    // through a link (a test's scratch game folder links the executable).
    if (programAsStarted.find('/') != std::string::npos) candidates.push_back(Parent(programAsStarted));
    if (!executable.empty()) {
        const std::string bin = Parent(executable);
        candidates.push_back(bin);
        // An executable at /usr/bin/game with app "game" gives /usr/bin/../share/game.
        candidates.push_back(bin + "/../share/" + app);
    }
    for (const std::string& folder : candidates)
        if (!folder.empty() && IsFolder(folder + "/DATA")) return folder;
    return {};
}

std::string OwnExecutable() {
    std::vector<char> buffer(4096);
    for (;;) {
        // readlink neither terminates nor reports truncation, so a result that fills the buffer
        // may be cut short; the buffer is doubled (4096, 8192, ...) and the call retried.
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

std::string UserSettingsFolder(const std::string& app) {
    // A relative XDG_CONFIG_HOME is invalid and ignored.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return std::string(config) + "/" + app;
    const std::string home = iFile::HomeFolder();
    if (home.empty()) return {};
    return home + "/.config/" + app;
}

void SetSettingsFolder(const std::string& folder) {
    settingsFolder = folder;
    while (settingsFolder.size() > 1 && settingsFolder.back() == '/') settingsFolder.pop_back();
}

const std::string& SettingsFolder() { return settingsFolder; }

std::string SettingsFile(const std::string& name, bool writing) {
    if (settingsFolder.empty()) return name;
    const std::string own = settingsFolder + "/" + name;
    if (writing) {
        MakeFolders(settingsFolder);
        return own;
    }
    // The current folder's copy is read only when it exists and the settings folder's does not;
    // when neither exists, the settings folder's path is returned so the default is written there.
    if (Exists(own) || !Exists(name)) return own;
    return name;
}

} // namespace ZEM
