#pragma once
// The keyboard's hand on the board: the loose piece or group that Tab and
// Shift+Tab have highlighted, and whether Enter has taken it to follow the
// pointer. It knows nothing of input or drawing; the board asks it where
// the highlight goes and tells it what was taken and dropped.
#include <vector>

#include "app/JSTTypes.h"

namespace GAME {

class PUZZLE_PIECES;

// One place the highlight can stop at: a loose piece, or a whole group seen
// through one of its pieces, with the middle of what it covers.
struct KEY_STOP {
    PUZZLE_PIECES* piece = nullptr;
    JST::fPOINT centre{0.0f, 0.0f};
    int number = 0; // the piece's number in the grid, to break ties
};

class KeyboardPlay {
public:
    // Reading order, as lines of text are read: by rows of rowHeight pixels
    // top to bottom, in a row left to right. Ties go by piece number, so
    // every two distinct stops have an order.
    static bool ReadsBefore(const KEY_STOP& a, const KEY_STOP& b, float rowHeight);

    // Moves the highlight to the stop after the one it is on (before it,
    // when back), wrapping round; from nothing, to the first (last) stop.
    // It goes by where the highlight last stood rather than by a list kept
    // from before, so pieces moved, joined or taken meanwhile never make it
    // jump back or skip. Returns the new stop, or nullptr when there is none.
    const KEY_STOP* Step(const std::vector<KEY_STOP>& stops, bool back, float rowHeight);

    // Whether Tab goes on from somewhere (a highlight, or where it stood).
    bool Placed() const { return placed; }
    // With nothing highlighted, Tab starts from this point: the first stop
    // reading after it (for a board larger than the screen, the corner of
    // what is seen, so the first Tab does not send the view away).
    void StartFrom(JST::fPOINT point);

    PUZZLE_PIECES* Highlighted() const { return highlight; }
    // Where the highlight stood when it last moved or was shown.
    JST::fPOINT Where() const { return at.centre; }
    // Keeps the highlight's place up to date while its piece moves.
    void Follow(const KEY_STOP& stop);
    // No highlight, and Tab starts again from the first stop.
    void Clear();
    // The highlighted piece can no longer be taken (pocketed, fixed): no
    // highlight, but Tab goes on from where it stood.
    void Lose();

    bool Carrying() const { return carrying; }
    // Enter took the highlighted piece from where: Escape puts it back there.
    void Take(JST::fPOINT from);
    JST::fPOINT TakenFrom() const { return takenFrom; }
    void Drop() { carrying = false; }

private:
    PUZZLE_PIECES* highlight = nullptr;
    KEY_STOP at;
    bool placed = false; // at holds where the highlight last stood
    bool carrying = false;
    JST::fPOINT takenFrom{0.0f, 0.0f};
};

} // namespace GAME
