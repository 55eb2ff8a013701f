#pragma once
// Helpers of the configuration tests: run in a scratch game folder.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "TestSupport.h"

namespace configtest {

// Makes a fresh folder the current directory for the object's lifetime.
class ScratchGameDir {
public:
    ScratchGameDir() {
        char buf[4096];
        if (getcwd(buf, sizeof buf)) old = buf;
        if (chdir(dir.path().c_str()) != 0) std::perror("chdir");
    }
    ~ScratchGameDir() {
        if (!old.empty() && chdir(old.c_str()) != 0) std::perror("chdir");
    }
    const std::string& path() const { return dir.path(); }
    std::string operator/(const std::string& name) const { return dir / name; }

private:
    testsupport::TempDir dir;
    std::string old;
};

} // namespace configtest
