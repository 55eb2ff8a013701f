/*
 * Scratch folders, environment variables and the settings folder, each undone by its destructor,
 * plus whole-file read and write helpers.
 */
#include "TestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/GameFolders.h"

namespace testsupport {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kusochki-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX and creates the folder; failure throws.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    dir = tmpl;
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

ScopedEnv::ScopedEnv(const char* n, const char* value) : name(n) {
    // Remembers whether the variable existed, so the destructor unsets it instead of setting an
    // empty value.
    if (const char* v = std::getenv(n)) {
        had = true;
        old = v;
    }
    if (value)
        setenv(n, value, 1);
    else
        unsetenv(n);
}

ScopedEnv::~ScopedEnv() {
    if (had)
        setenv(name.c_str(), old.c_str(), 1);
    else
        unsetenv(name.c_str());
}

// home is declared before homeEnv, so its path exists when HOME is set.
TempHome::TempHome()
    : homeEnv("HOME", home.path().c_str()), docsEnv("XDG_DOCUMENTS_DIR", nullptr),
      configEnv("XDG_CONFIG_HOME", nullptr) {}

ScopedSettingsFolder::ScopedSettingsFolder(const std::string& folder) { ZEM::SetSettingsFolder(folder); }

ScopedSettingsFolder::~ScopedSettingsFolder() { ZEM::SetSettingsFolder(""); }

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

} // namespace testsupport
