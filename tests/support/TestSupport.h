#pragma once
// Helpers shared by the test binaries.
#include <cstdlib>
#include <string>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return dir; }
    std::string operator/(const std::string& name) const { return dir + "/" + name; }

private:
    std::string dir;
};

// Sets (or with nullptr unsets) an environment variable for the object's lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name;
    bool had = false;
    std::string old;
};

// Points HOME at a fresh folder and clears the XDG variables, so the game's
// per-user folders land in a sandbox.
class TempHome {
public:
    TempHome();
    const std::string& path() const { return home.path(); }
    std::string Documents() const { return home.path() + "/Documents"; }

private:
    TempDir home;
    ScopedEnv homeEnv;
    ScopedEnv docsEnv;
    ScopedEnv configEnv;
};

// Points the game's settings files at a folder for the object's lifetime.
class ScopedSettingsFolder {
public:
    explicit ScopedSettingsFolder(const std::string& folder);
    ~ScopedSettingsFolder();
    ScopedSettingsFolder(const ScopedSettingsFolder&) = delete;
    ScopedSettingsFolder& operator=(const ScopedSettingsFolder&) = delete;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& data);

} // namespace testsupport
