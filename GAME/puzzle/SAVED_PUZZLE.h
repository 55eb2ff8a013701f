#pragma once
// An unfinished puzzle as it is kept in a ".pzl" file of the player's folder:
// what to cut again (picture, pack, side count, distortion) and, per piece in
// piece-number order, where it lies, how it is turned, its group and whether
// it is in the pocket, plus the score and counters. Reading checks every value
// before anything is built from it; nothing here needs a window.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace GAME {

struct SAVED_PIECE {
    double x = 0.0, y = 0.0; // where the piece lies (pocket coordinates in the pocket)
    int32_t rotation = 0;    // quarter-turns, 0-3
    int32_t group = 0;       // 0 = loose
    bool inPocket = false;
};

// What the list of saved puzzles shows of a file.
struct SAVE_SUMMARY {
    std::string smallImage;
    std::string image;
    bool rotation = false;
    int32_t sideCount = 0;
    int32_t joins = 0;
    bool damaged = true; // the file would be refused by a load
};

struct SAVED_PUZZLE {
    // Limits of what a load accepts.
    static constexpr int kMinSideCount = 2;
    static constexpr int kMaxSideCount = 40;
    static constexpr int kMaxPieces = 10000;
    static constexpr double kMaxCoordinate = 1.0e6;
    static constexpr double kMaxViewZoom = 100.0;
    static constexpr int32_t kMaxGroup = 1000000000;
    static constexpr size_t kMaxFileSize = 16u << 20;
    // The most points one puzzle can hold; the score stops there. A file's
    // score and speed sum are brought down to it, as a hint count is to
    // kMaxHints, so play can never carry them past the integer's end.
    static constexpr int32_t kMaxScore = 100000000;
    static constexpr int32_t kMaxHints = 1000000;
    // Screen sizes a save may tell (width or height).
    static constexpr int32_t kMinBoardSide = 320;
    static constexpr int32_t kMaxBoardSide = 16384;
    // Sizes a big cut's picture may have (width or height), and the sides its
    // count's cells may then have: never a picture far beyond what the count
    // needs.
    static constexpr int32_t kMinCutSide = 16;
    static constexpr int32_t kMaxCutSide = 8192;
    static constexpr int32_t kMinCutCell = 16;
    static constexpr int32_t kMaxCutCell = 96;

    std::string image;      // the picture's entry name
    std::string smallImage; // the thumbnail's entry name
    std::string pack;       // the pack the picture comes from
    int32_t sideCount = 0;  // pieces along the shorter side
    int32_t distortion = 0; // percent
    int32_t reserved = 0;
    bool flyShown = false, frameShown = false;
    double sinceJoin = 0.0, playTime = 0.0; // seconds
    int32_t hints = 0;
    int32_t joins = 0;
    int32_t score = 0;
    int32_t speedSum = 0;
    int32_t borderUnits = 0;
    int32_t unitsLeft = 0;
    bool rotation = false;
    bool pocketUsed = false, sortUsed = false;
    int32_t quickJoins = 0;
    int32_t borderGroupSize = 0;
    int32_t resolution = 0; // screen-resolution code at the time of saving
    int32_t nextGroup = 0;
    // The screen the pieces lay on when saved; 0 in files that do not tell it.
    int32_t boardWidth = 0, boardHeight = 0;
    // A big cut: the pack of the sharp source it was cut from and the
    // picture's size on the board. Empty and 0 when the board picture itself
    // was cut (and in files that do not tell it).
    std::string cutPack;
    int32_t cutWidth = 0, cutHeight = 0;
    // The view: its zoom and where the board's origin is on the screen;
    // zoom 0 (files that do not tell it, or tell it damaged) shows the whole board.
    double viewZoom = 0.0, viewX = 0.0, viewY = 0.0;
    std::vector<SAVED_PIECE> pieces;
    // In an autosave: the file name of the save it continues (in the same
    // folder), empty for a puzzle never saved.
    std::string origin;

    // The XML text of the file (UTF-8, tab indentation).
    std::string Write() const;

    // Reads and checks the text of a file on its own (before the cut): the
    // root, the ranges of every value, non-finite numbers, pocket flags on
    // grouped pieces, group numbers above the group counter. False with the
    // reason in why; out is then unusable.
    static bool Parse(const char* data, size_t size, SAVED_PUZZLE& out, std::string& why);
    // Reads a file from disk and parses it.
    static bool Load(const char* path, SAVED_PUZZLE& out, std::string& why);

    // Checks the pieces against the cut made from the file's picture: one
    // piece per cell, every group one connected patch of the grid with one
    // turn, and at least two units left to join. False with the reason in why.
    bool FitsCut(int cols, int rows, std::string& why) const;

    // Where pieces may lie now: groups within the rectangle, loose pieces
    // (on the board or in the pocket) within the wider one; the screen's size.
    struct PLACE_LIMITS {
        double left = 0, top = 0, right = 0, bottom = 0;
        double looseLeft = 0, looseTop = 0, looseRight = 0, looseBottom = 0;
        int32_t width = 0, height = 0;
    };
    // Brings the pieces from the screen they were saved on to this one: the
    // positions scaled by the change of size (when the file tells its size),
    // then every loose piece and every group, as one, moved inside the
    // limits. True when the sizes differed.
    bool FitPlaces(const PLACE_LIMITS& to);

    // The counters that follow from the pieces (grid of cols x rows).
    struct COUNTS {
        int32_t unitsLeft = 0;       // loose pieces plus groups
        int32_t borderUnits = 0;     // units holding border pieces
        int32_t joins = 0;           // joins it took to get here
        int32_t borderGroupSize = 0; // pieces in the border's group once the border is whole
    };
    COUNTS Recount(int cols, int rows) const;

    // What the list of saved puzzles shows; damaged when Parse refuses it.
    static SAVE_SUMMARY Summary(const char* path);
};

// Saves: the number of save slots ("1.pzl" ... "N.pzl", N below the limit);
// a missing or too small limit in config.xml means the default.
int MaxSaves();
// The first free slot's path in the player's folder, or empty when every
// slot is taken.
std::string FreeSaveSlot(const std::string& playerDir, int maxSaves);

} // namespace GAME
