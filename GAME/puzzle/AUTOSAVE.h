#pragma once
// The safety net under the player's own saves: while a puzzle is played its
// state goes, now and then, to an autosave file of the player (the same
// format as a save). The file outlives only an end the game did not choose
// (a crash, a kill, a power cut); every way out of a puzzle decides its fate.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/DurableFile.h"
#include "puzzle/SAVED_PUZZLE.h"

namespace ZEM {
class LATEST_JOB_THREAD;
}

namespace GAME {

// When the puzzle is written: after each join; after other moves at most
// every kInterval seconds; never when nothing moved. Times are seconds of
// any steady clock, given by the caller.
class AUTOSAVE_RULE {
public:
    static constexpr double kInterval = 30.0;

    // A puzzle starts or resumes at now: its state is on disk or not worth one.
    void Begin(double now);
    void Moved() { moved = true; }
    void Joined() { joined = moved = true; }
    bool Due(double now) const;
    // The state was handed to the writer at now.
    void Written(double now);
    bool Pending() const { return moved; }

private:
    double lastWrite = 0.0;
    bool moved = false;
    bool joined = false;
};

// Writes snapshots to the autosave file off the main thread.
class AUTOSAVE {
public:
    static constexpr const char* kFileName = "autosave.pzl";
    // The autosave file in a player's folder (ending with "/").
    static std::string PathIn(const std::string& playerDir);
    static bool IsAutosave(const std::string& path);

    AUTOSAVE();
    // Finishes the write under way.
    ~AUTOSAVE();
    AUTOSAVE(const AUTOSAVE&) = delete;
    AUTOSAVE& operator=(const AUTOSAVE&) = delete;

    // The text is made and written by the writer thread; a snapshot still
    // waiting is replaced by the newer one.
    void Write(const std::string& path, SAVED_PUZZLE snapshot);
    // Returns once every write handed over is on disk (or failed).
    void Settle();
    // Settles, then deletes the file; true when it is gone.
    bool Remove(const std::string& path);
    // An autosave still there when another puzzle starts one (the player
    // put its offer off) becomes an ordinary save in the first free slot:
    // true when path is free for the new puzzle's autosave.
    bool KeepAsSave(const std::string& path, const std::string& playerDir, int maxSaves);

private:
    ZEM::DURABLE_CALLS calls;
    // Last: its thread goes first, while what its jobs use still exists.
    std::unique_ptr<ZEM::LATEST_JOB_THREAD> writer;
};

} // namespace GAME
