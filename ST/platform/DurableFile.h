#pragma once
// A write that survives a crash or a power cut: the bytes go to a temporary
// file in the same folder, are flushed to the disk, renamed over the target
// and the folder itself is flushed, so the disk holds either the old file or
// the new one, never a mix.
#include <cstddef>
#include <functional>
#include <string>

namespace ZEM {

// The system calls a durable write makes; a test replaces one to make it fail.
struct DURABLE_CALLS {
    std::function<int(int fd)> syncFile;
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(int dirFd)> syncFolder;
    // The system's own calls.
    static const DURABLE_CALLS& System();
};

struct DURABLE_OPTIONS {
    // False: an existing target is never overwritten (the write fails).
    bool replace = true;
    // The file being replaced is kept beside the new one as "<path>.prev".
    bool keepPrevious = false;
};

// 0 on success; otherwise 1, the old file untouched and why in *error.
int WriteDurable(const std::string& path, const void* data, size_t size, const DURABLE_OPTIONS& options = {},
                 std::string* error = nullptr, const DURABLE_CALLS& calls = DURABLE_CALLS::System());

// Where the kept previous version of a file lies.
std::string PreviousVersionPath(const std::string& path);

// Flushes a folder's entries (a rename or a removal in it) to the disk.
bool SyncFolderOf(const std::string& path, const DURABLE_CALLS& calls = DURABLE_CALLS::System());

} // namespace ZEM
