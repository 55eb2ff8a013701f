#pragma once
// The board's input: the pointer and keys of one frame turned into commands
// on the model (take, drag, turn, drop, select, pocket) and on the view (zoom
// and pan). It keeps what a gesture needs between frames and reaches the rest
// of the board only through BoardInputHost.
#include "app/JSTTypes.h"
#include "puzzle/BoardModel.h"
#include "puzzle/BoardView.h"
#include "puzzle/KeyboardPlay.h"

namespace ZEM {
class ST_INPUT;
}

namespace GAME {

// What the input needs of the board around the model: the pointer's place on
// it, the pocket, the tools that take the pointer, and the sounds a gesture
// makes.
class BoardInputHost {
public:
    enum class Sound { PickUp, Put, Turn, TurnRefused };
    // What the small picture window did with the pointer.
    enum class FrameTook { Nothing, Pointer, Closed };

    virtual ~BoardInputHost() = default;
    // The piece under a screen point, by its outline: its place in the play order plus 1, 0 for none.
    virtual int WhoIn(int x, int y) = 0;
    // A screen point on the board, and a board point on the screen, in whole pixels.
    virtual JST::iPOINT PointOnBoard(int x, int y) const = 0;
    virtual JST::iPOINT ScreenPoint(JST::fPOINT boardPoint) const = 0;
    virtual bool PocketOpen() const = 0;
    virtual bool MouseInPocket() const = 0;
    virtual bool PocketSliding() const = 0;
    // The selection's loose pieces into (on) or out of the pocket.
    virtual void VK(bool on) = 0;
    virtual void PutIntoPocket(PUZZLE_PIECES* p) = 0;
    virtual bool MagnifierOn() const = 0;
    virtual void MagnifierOff() = 0;
    // The small picture window, when shown, has the pointer first.
    virtual FrameTook FlyFrameInput(float dt) = 0;
    // The miniature, when shown, takes a press on it and its drag.
    virtual bool OverviewTakes(JST::fPOINT pointer, int left) = 0;
    // Fast assembly: the piece at index, dropped near its place, goes into it.
    virtual bool TestFastCollector(int index) = 0;
    // The group whose join is flashing (-1 none): hovering does not light it.
    virtual int FlashGroup() const = 0;
    // The selection rectangle's box on the screen; an empty one hides it.
    virtual void SelectionBox(int x, int y, int w, int h) = 0;
    virtual void Play(Sound s) = 0;
    // Where every piece rests, for tests that play (see the board's LogPieces).
    virtual void LogPieces() const = 0;
};

// The board's hands: the player's pointer, wheel and keys read each frame and
// turned into commands on the model and the view.
class BoardInput {
public:
    // Values of PlayerActivity; the board's Update passes them on.
    enum : int {
        kNothing = 0,
        kHintOff = 1004,
        kFlyFrameOff = 1005,
        kMagnifierOff = 1007,
        kSecondHelpPage = 126,
    };

    BoardInput(BoardModel& model, BoardView& view, ZEM::ST_INPUT& in, BoardInputHost& host);
    BoardInput(const BoardInput&) = delete;
    BoardInput& operator=(const BoardInput&) = delete;

    // Input: the pointer and keys on the board (take, turn, drop, select).
    int PlayerActivity(float dt);
    // The pointer's zoom and pan: wheel, right or middle drag over empty
    // board, Space held, arrows, WASD, +/-, Home. True when it took the frame.
    bool ViewInput(float dt);
    // Every frame while selecting: what lies in the rectangle is selected.
    void CheckTheSelection();
    // The rectangle goes, the selection stays as it is.
    void EndSelection();
    // A loose piece let go where it lies: it joins what fits, or goes into
    // the pocket under the pointer; fast assembly placed it (fastPlaced).
    void DropOnBoard(PUZZLE_PIECES* p, bool fastPlaced, int& result);
    // Escape this frame lets go of the keyboard's highlight, not of the board.
    bool KeysTakeEscape() const { return keys.Highlighted() != nullptr; }

    // The selection rectangle, while selecting: its corners on the screen,
    // the first kept on the board while the view moves.
    bool selecting = false;
    JST::iPOINT selectionAnchor{0, 0}, selectionCorner{0, 0};
    JST::fPOINT selectionAnchorBoard{0.0f, 0.0f};
    // A press beginning now belongs to something over the board (a button of
    // the play panel): the board does not take it. Set by the main screen.
    bool pressesBlocked = false;
    // The first help page has been closed (set by the main screen): the
    // first piece a new player takes brings the pocket's help.
    bool helpPageClosed = false;
    // Keyboard play: Tab / Shift+Tab highlight a loose piece or group, Enter
    // takes it to the pointer and drops it, R or the menu key turns it.
    KeyboardPlay keys;

private:
    // The steps of PlayerActivity.
    bool TurnUnderCursor(int mx, int my, int& result);
    // A quarter-turn of p with its group or selection about (x, y), as the
    // right button gives it; true when the activity ends with result. A loose
    // piece does not turn on its way over the pocket (overPocket).
    bool TurnUnit(PUZZLE_PIECES* p, int x, int y, bool overPocket, int& result);
    int PressOnBoard(int mx, int my);
    // Lifts p with its group or selection into the hand.
    int TakePiece(PUZZLE_PIECES* p);
    int Hover(int mx, int my);
    int DragHeld(int mx, int my);
    int Release();
    void SelectionStart();
    void UpdateSelectionBox();
    void HideSelection();
    // The pivot of a turn about the pointer, in the piece's own pixels.
    JST::fPOINT PivotFor(const PUZZLE_PIECES* p, int mx, int my) const;
    JST::fPOINT PointerOnBoard(int mx, int my) const;
    // The steps of ViewInput: the wheel and the keys; a right or middle
    // drag that begins over empty board (true while it pans).
    void ZoomAndPanKeys(JST::fPOINT pointer, float dt);
    bool ButtonPan(int mx, int my, JST::iPOINT moved, bool busy);

    // Keyboard play (BoardInput_Keys.cpp).
    int KeysOnBoard(int mx, int my);
    int TakeByKeys(int mx, int my);
    int CarryByKeys(int mx, int my);
    void ShowHighlight();

    BoardModel& model;
    BoardView& view;
    ZEM::ST_INPUT& in;
    BoardInputHost& host;

    // Where the pointer was, on the screen and on the board, when the held piece last moved.
    JST::iPOINT dragOrigin{0, 0};
    JST::fPOINT dragBoard{0.0f, 0.0f};
    bool pressInPocket = false;
    // The pocket's help is shown after the first piece taken has been let go,
    // not on the press, which takes the piece as any other.
    bool pocketHelpDue = false;
    // A right or middle press on empty board that may become a pan; a right
    // one that does not move turns nothing (there was nothing under it).
    int panButton = 0;
    JST::iPOINT panFrom{0, 0};
    bool panning = false;
    JST::iPOINT lastPointer{0, 0}; // the pointer at the last frame, for pans that follow it
};

} // namespace GAME
