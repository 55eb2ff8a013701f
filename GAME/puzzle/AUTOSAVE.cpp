/*
 * Decides when a puzzle in play is written, and writes it on a background thread. AUTOSAVE_RULE
 * tracks the time of the last write and whether anything moved or joined. The caller checks Due
 * and calls Written after handing a snapshot to Write. Write only posts a job to the writer
 * thread. Remove and KeepAsSave first wait for that thread, so no write lands after the file is
 * deleted or moved.
 */
#include "puzzle/AUTOSAVE.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <cstdio>
#include <cstring>

#include "platform/LatestJobThread.h"
#include "app/Log.h"
#include "app/TestLog.h"

namespace GAME {

void AUTOSAVE_RULE::Begin(double now) {
    lastWrite = now;
    moved = joined = false;
}

// Example: after a write at 0 s, a move at 10 s is not due until now reaches 30 s; a join is due
// at once.
bool AUTOSAVE_RULE::Due(double now) const { return joined || (moved && now - lastWrite >= kInterval); }

// Clears both flags, so nothing is due again until something else moves.
void AUTOSAVE_RULE::Written(double now) { Begin(now); }

std::string AUTOSAVE::PathIn(const std::string& playerDir) { return playerDir + kFileName; }

// Only the part after the last '/' is compared: "a/autosave.pzl" matches, "autosave.pzl.bak" does
// not.
bool AUTOSAVE::IsAutosave(const std::string& path) {
    const size_t slash = path.rfind('/');
    return path.compare(slash == std::string::npos ? 0 : slash + 1, std::string::npos, kFileName) == 0;
}

AUTOSAVE::AUTOSAVE() : calls(ZEM::DURABLE_CALLS::System()) {
    // A test aid for the end-to-end tests: each write lingers on the disk
    // flush, so that a kill can land in the middle of one.
    if (const char* env = std::getenv("KUSOCHKI_TEST_AUTOSAVE_DELAY_MS")) {
        const int ms = std::atoi(env);
        // Only a positive delay replaces the flush call.
        if (ms > 0)
            calls.syncFile = [ms](int fd) {
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                return fsync(fd);
            };
    }
    writer = std::make_unique<ZEM::LATEST_JOB_THREAD>();
}

AUTOSAVE::~AUTOSAVE() = default;

void AUTOSAVE::Write(const std::string& path, SAVED_PUZZLE snapshot) {
    // The job owns copies of path and the snapshot, so the caller's objects may go away before it
    // runs.
    writer->Post([this, path, s = std::move(snapshot)] {
        const std::string text = s.Write();
        std::string why;
        ZEM::TestLog("autosave-writing", "file=%s", path.c_str());
        // A failure is only logged, because the caller has already moved on.
        if (ZEM::WriteDurable(path, text.data(), text.size(), {}, &why, calls) == 0)
            ZEM::TestLog("autosaved", "file=%s joins=%d play=%.1f", path.c_str(), static_cast<int>(s.joins),
                        s.playTime);
        else
            ZEM::Log(ZEM::LogLevel::Error, "Autosave not written: %s\n", why.c_str());
    });
}

void AUTOSAVE::Settle() { writer->Wait(); }

bool AUTOSAVE::Remove(const std::string& path) {
    Settle();
    // A file that is already gone counts as removed.
    if (unlink(path.c_str()) != 0 && errno != ENOENT) {
        ZEM::Log(ZEM::LogLevel::Error, "Autosave not removed: %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    ZEM::SyncFolderOf(path);
    ZEM::TestLog("autosave-removed", "file=%s", path.c_str());
    return true;
}

bool AUTOSAVE::KeepAsSave(const std::string& path, const std::string& playerDir, int maxSaves) {
    Settle();
    // With no autosave on disk, the path is already free.
    if (access(path.c_str(), F_OK) != 0) return true;
    const std::string slot = FreeSaveSlot(playerDir, maxSaves);
    // A second name first: a slot taken meanwhile is never written over.
    if (slot.empty() || link(path.c_str(), slot.c_str()) != 0) {
        ZEM::Log(ZEM::LogLevel::Warn, "Autosave %s kept: no free save slot for it\n", path.c_str());
        return false;
    }
    // The autosave's old name is dropped only after the link succeeded, so its data always keeps
    // at least one name.
    unlink(path.c_str());
    ZEM::SyncFolderOf(path);
    ZEM::Log(ZEM::LogLevel::Info, "Autosave %s kept as the save %s\n", path.c_str(), slot.c_str());
    return true;
}

} // namespace GAME
