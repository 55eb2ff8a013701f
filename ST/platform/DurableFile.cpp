/*
 * Replaces files so that a crash leaves either the old or the new bytes. WriteDurable writes
 * "<path>.tmp" and flushes it, optionally keeps the current file as "<path>.prev" by a hard link
 * or a copy, renames the temporary onto the target (either overwriting or only when the target is
 * absent), then flushes the folder. Every sync and rename goes through DURABLE_CALLS, so a test
 * can make any of them fail; System() supplies fsync and std::rename. The temporary is unlinked
 * whenever the rename step fails.
 */
#include "platform/DurableFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ZEM {

namespace {

std::string FolderOf(const std::string& path) {
    // "a.txt" gives ".", "/a" gives "/" and "d/a" gives "d".
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

int WriteAll(int fd, const char* bytes, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes is reported as ENOSPC so the loop cannot spin forever.
        if (n <= 0) return n < 0 ? errno : ENOSPC;
        done += static_cast<size_t>(n);
    }
    return 0;
}

// The current file becomes "<path>.prev" (a second name for the same bytes,
// so nothing is copied); where links are not possible its bytes are copied.
int KeepPrevious(const std::string& path, const DURABLE_CALLS& calls) {
    struct stat st;
    // lstat does not follow links, so only a regular file at path is kept; a symlink or a missing
    // file means there is nothing to do.
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0; // nothing to keep
    const std::string prev = PreviousVersionPath(path);
    const std::string link = prev + ".tmp";
    // A leftover name from an earlier attempt would make link fail.
    unlink(link.c_str());
    // The hard link shares the bytes; where linking fails, the bytes are copied instead.
    if (::link(path.c_str(), link.c_str()) != 0) {
        std::FILE* in = std::fopen(path.c_str(), "rb");
        if (!in) return errno;
        std::string bytes;
        char buf[8192];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) bytes.append(buf, n);
        std::fclose(in);
        const int fd = open(link.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return errno;
        int err = WriteAll(fd, bytes.data(), bytes.size());
        if (!err && calls.syncFile(fd) != 0) err = errno;
        if (close(fd) != 0 && !err) err = errno;
        if (err) {
            unlink(link.c_str());
            return err;
        }
    }
    // Renaming onto prev replaces any older kept version in one step.
    if (calls.rename(link.c_str(), prev.c_str()) != 0) {
        const int err = errno;
        unlink(link.c_str());
        return err;
    }
    return 0;
}

// Renames without ever taking an existing name: 0, or why not.
int RenameNoReplace(const std::string& from, const std::string& to, const DURABLE_CALLS& calls) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    const int err = errno;
    // Only "unsupported" errors fall back; anything else, including EEXIST, is returned as is.
    if (err != EINVAL && err != ENOSYS) return err;
    // File systems without the no-replace rename: check, then rename.
    struct stat st;
    if (lstat(to.c_str(), &st) == 0) return EEXIST;
    // An errno of 0 after a failed rename becomes EIO, so a failure never reads as success.
    return calls.rename(from.c_str(), to.c_str()) != 0 ? (errno ? errno : EIO) : 0;
}

} // namespace

const DURABLE_CALLS& DURABLE_CALLS::System() {
    static const DURABLE_CALLS calls{[](int fd) { return fsync(fd); },
                                     [](const char* from, const char* to) { return std::rename(from, to); },
                                     [](int fd) { return fsync(fd); }};
    return calls;
}

std::string PreviousVersionPath(const std::string& path) { return path + ".prev"; }

bool SyncFolderOf(const std::string& path, const DURABLE_CALLS& calls) {
    const int dir = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    // Some file systems cannot flush a folder (EINVAL): their renames are as
    // safe as they get.
    const bool ok = calls.syncFolder(dir) == 0 || errno == EINVAL;
    close(dir);
    return ok;
}

int WriteDurable(const std::string& path, const void* data, size_t size, const DURABLE_OPTIONS& options,
                 std::string* error, const DURABLE_CALLS& calls) {
    // Always returns 1, and stores the reason only when the caller passed an error string.
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return 1;
    };
    if (path.empty()) return fail("no file name");
    // The temporary sits beside the target, so the rename stays within one file system.
    const std::string tmp = path + ".tmp";
    const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(tmp + ": " + std::strerror(errno));
    int err = WriteAll(fd, static_cast<const char*>(data), size);
    if (!err && calls.syncFile(fd) != 0) err = errno ? errno : EIO;
    if (close(fd) != 0 && !err) err = errno;
    // The previous version is kept only once the new bytes are on the disk.
    if (!err && options.keepPrevious) err = KeepPrevious(path, calls);
    // With replace, a plain rename overwrites the target; without it, an existing target fails
    // with EEXIST.
    if (!err) err = options.replace ? (calls.rename(tmp.c_str(), path.c_str()) != 0 ? (errno ? errno : EIO) : 0)
                                    : RenameNoReplace(tmp, path, calls);
    if (err) {
        unlink(tmp.c_str());
        return fail(path + ": " + std::strerror(err));
    }
    // The new name is on the disk only once its folder is.
    if (!SyncFolderOf(path, calls)) return fail(path + ": the folder could not be flushed: " + std::strerror(errno));
    return 0;
}

} // namespace ZEM
