#pragma once
// The board's model: the pieces with their places and groups, the play
// order, the piece in the hand, the join, the counters of units and border
// units, the score and the result, the tools' choices and what a save holds
// of them. It draws, plays and asks nothing: what happened goes out as
// events, and each join to ShowJoin.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/BoardEvents.h"
#include "puzzle/BoardView.h"
#include "app/JSTTypes.h"
#include "puzzle/KeyboardPlay.h"
#include "puzzle/PUZZLE_PIECES.h"
#include "puzzle/PUZZLE_PLAYER_PROFILE.h"
#include "puzzle/PUZZLE_SCATTER.h"
#include "puzzle/REG.h"
#include "puzzle/SAVED_PUZZLE.h"

namespace GAME {

// One join as the model made it, for whoever shows the board: its sound,
// burst and glow follow from it.
struct BoardJoin {
    const PUZZLE_PIECES* a = nullptr; // the piece that came
    const PUZZLE_PIECES* b = nullptr; // the piece it joined
    int32_t group = 0;                // the group the two belong to now
    int32_t gain = 0;                 // the points it brought
    float sinceLast = 0.0f;           // seconds since the join before; 0 in the same frame
    bool assembled = false;           // it was the puzzle's last join
};

class BoardModel {
public:
    // Board states, set by the main screen.
    enum : int { kIdle = 0, kWait1 = 1, kWait2 = 2, kToCut = 3, kPlaying = 4 };

    BoardModel() = default;
    virtual ~BoardModel();
    BoardModel(const BoardModel&) = delete;
    BoardModel& operator=(const BoardModel&) = delete;

    int IndexOf(const PUZZLE_PIECES* piece) const;
    std::vector<BoardEvent> TakeEvents() { return events.Take(); }

    // Snapping and groups. Indices are places in the play order.
    // Grid neighbours of one turn not yet joined: 1 in a row, 2 in a column, 0 not.
    int TestTwo(const PUZZLE_PIECES* a, const PUZZLE_PIECES* b) const;
    // Renumbers a group.
    void SetNewStrTo(int oldGroup, int newGroup);
    // The units and border units two groups bring into a join.
    void CheckRegistr(int groupA, int groupB, bool borderPiece);
    // Play order: a group to the top (lifting it) or to the bottom (settling
    // it, above a finished border); the selection to the top; a piece fast
    // assembly placed sinks.
    void SwapStrDown(int group, int index, bool lift);
    void SwapStrUp(int group, bool settle);
    void SwapVstr();
    void SwapDown(int index);
    // Highlights every piece of a group for this frame.
    void GlowNstr(int group);
    void ChangeShadow(int direction, int group, bool immediate);
    void ChangeShadowVstr(int direction);
    void DisablePieces(int index);
    // By piece number: a is pulled into place beside its neighbour b.
    void GlueTwoRot(int a, int b);
    void PieceMoveRot(int number, float dx, float dy);
    // Every grouped piece pulled into line with its neighbours.
    void KeepGroupsRigid();
    bool BorderComplete() const { return borderUnits < 2; }
    // Group of piece number 0, the top-left corner: the border's group.
    int BorderGroup() const { return allPieces.empty() ? 0 : allPieces[0]->group; }
    // Where a piece lies in board pixels, also when it is in the pocket.
    JST::fPOINT BoardPosition(const PUZZLE_PIECES* p) const;
    JST::iPOINT BoardPlace(const PUZZLE_PIECES* p) const;
    static JST::iPOINT RoundPoint(JST::fPOINT p);
    // Moves a piece into or out of the pocket, carrying its place between
    // the board's pixels and the pocket's screen pixels.
    void SetInPocket(PUZZLE_PIECES* p, bool on);
    // Takes every piece of a group out of the pocket.
    void VKoffNSTR(int group);
    // How far apart, in board pixels, two pieces may lie and still join: a
    // fixed number of screen pixels at the camera's zoom.
    float SnapTolerance() const;

    // Moves: a piece (with its selection or group), a group ("Str": a group
    // of joined pieces), the selection ("Vstr").
    void PieceMove(int index, float dx, float dy);
    void MoveStr(int group, float dx, float dy);
    void MoveStr(int group, int dx, int dy);
    void MoveVstr(float dx, float dy);

    // The join. Indices are places in the play order.
    // Joins the piece at index with every fitting neighbour it lies beside;
    // true when it joined any (a caller repeats while it does).
    bool Banzai(int index);
    // The three tests of a join: the distance between the pieces is about a
    // cell; TestTwo (above): grid neighbours of one turn not yet
    // joined; GlueTest: they lie on the screen as in the grid.
    bool RadiusTest(const PUZZLE_PIECES* a, const PUZZLE_PIECES* b) const;
    bool GlueTest(const PUZZLE_PIECES* a, const PUZZLE_PIECES* b) const;
    // Moves a (with its selection or group) exactly beside b.
    void GlueTwo(PUZZLE_PIECES* a, const PUZZLE_PIECES* b);
    // Records the join of a and b: counts and scores it, merges their groups.
    void Campai(PUZZLE_PIECES* a, PUZZLE_PIECES* b);
    // Tries joins for the piece at index and, in a group, for every member.
    void GlueNstr(int index);
    // The counters of a join before the merge renumbers anything; its points.
    int CalculateRegistr(PUZZLE_PIECES* a, PUZZLE_PIECES* b);
    // The hint's pair is forgotten.
    void HelpOff();

    // What a save holds of the model: the puzzle's names and settings, the
    // counters and every piece where it will rest. The view adds its own.
    void WriteState(SAVED_PUZZLE& s) const;
    // Changes whenever a piece is moved, turned, joined or pocketed.
    uint64_t LayoutFingerprint() const;
    // Every piece as a checked save holds it, onto the upright pieces of the
    // same cut; the groups settle at the bottom of the play order.
    void RestorePieces(const SAVED_PUZZLE& s);
    // After a load: every group goes to the bottom of the play order and settles.
    void PlacementPuzzle();
    // The counters: what follows from the pieces is counted again, the rest
    // comes from the save. False when the save's own counters disagreed.
    bool RestoreCounters(const SAVED_PUZZLE& s);

    // Once the final show is over: counts the trophies into the profile and
    // makes the result (BoardEvent::Finished).
    void LevelWin();

    // Settings of the current puzzle
    int32_t sideCount = 3;
    float distortion = 0.0f;
    bool rotationAllowed = false;
    PUZZLE_PLAYER_PROFILE* profile = nullptr;
    std::string imageName;
    std::string smallImageName;
    std::string saveName;
    std::string packName;
    int32_t state = kIdle;

    // The finished puzzle's result and the trophy levels it reached, made
    // once the final show is over (BoardEvent::Finished).
    std::unique_ptr<REG> result;
    // The main screen has recorded this puzzle's completion (cleared by Init).
    bool completionSaved = false;
    // A save from another screen size was resumed (BoardEvent::OtherScreenSize):
    // the board stands still until the main screen has the player's answer.
    bool waitsForAnswer = false;
    // What happened since the main screen last took it.
    BoardEvents events;
    // Why the last load or save failed.
    std::string stateError;
    // The last load was refused because its picture is gone.
    bool pictureMissing = false;

    // Containers
    std::deque<PUZZLE_PIECES*> pieces;    // play order, index 0 on top
    std::vector<PUZZLE_PIECES*> allPieces; // by number row * cols + col; owns the pieces
    std::vector<PUZZLE_PIECES*> borderRing;
    int32_t cols = 0, rows = 0;

    int32_t held = 0; // index + 1 in pieces of the piece under the cursor or in the hand

    // Where pieces may lie, in board pixels.
    struct BOARD {
        int32_t left, top, right, bottom;
    } board{50, 50, 974, 718};
    // A piece in the pocket keeps its place in screen pixels: the camera
    // carries it to the board. Without one the board is the screen.
    const BoardView* camera = nullptr;
    const BoardView& Camera() const;
    // How far off, in screen pixels, a drop may be and still join; the
    // board's owner hands it in.
    float snapScreenPixels = 9.0f;
    // The group that was just dropped or joined: it settles to the bottom
    // of the play order once it has come down (-1 none).
    int32_t justDropped = -1;

    // Tools' choices
    bool hintActive = false;
    JST::iPOINT hintA{0, 0}, hintB{0, 0}; // (col, row)
    bool borderOnly = false;

    // Snapping counters
    int32_t nextGroup = 0;
    int32_t unitsLeft = 0;
    int32_t borderUnits = 0;
    int32_t joins = 0;
    int32_t unitA = 0, unitB = 0;
    int32_t mergedSize = 0;
    int32_t borderGroupSize = 0;
    int32_t quickJoins = 0;

    // Scoring
    float playTime = 0.0f;
    float sinceJoin = 0.0f;
    float heldTime = 0.0f;
    int32_t points = 0;
    int32_t speedSum = 0;
    int32_t hintsUsed = 0;
    bool pocketUsed = false, sortUsed = false;

    // The piece in the hand, so that held follows it when the play order changes.
    void SetHeld(int index);
    void FollowHeld();
    PUZZLE_PIECES* HeldPiece() const { return heldPiece; }
    void MovePiece(PUZZLE_PIECES* p, float dx, float dy);
    // A piece of the finished border: it stays in its frame.
    bool TakenByBorder(const PUZZLE_PIECES* p) const {
        return BorderComplete() && p->group != 0 && p->group == BorderGroup();
    }

    // The player's choices on the pieces (BoardModel_Choices.cpp).
    // A loose piece to the top of the play order.
    void ToTop(PUZZLE_PIECES* p);
    // Starts a quarter-turn of a group about (x, y) in board pixels.
    void RotStr(int group, int x, int y);
    // Whether every piece of the group (0: a loose piece) can take a quarter-turn.
    bool GroupTurnable(int group) const;
    bool SelectionTurnable() const;
    // Selects the whole group of the piece at index; returns the index after its run.
    int VidelStr(int index);
    void ResetAllocation();
    // A selection is kept only when it spans more than one unit.
    void CheckCountAllocation();
    bool IsHintPiece(const PUZZLE_PIECES* p) const;

    // The tools' choices (BoardModel_Choices.cpp). Pieces in the pocket
    // count only while it is open (pocketOpen).
    // Pieces that the hint may point at: on show and within reach.
    bool HintUsable(const PUZZLE_PIECES* p, bool pocketOpen) const;
    // The first grid neighbour of a in play order that the hint may use and
    // that is not already joined to a.
    PUZZLE_PIECES* HintPartner(const PUZZLE_PIECES* a, bool pocketOpen) const;
    // Picks the hint's pair: random pieces first (pick(n) gives one of 0 ..
    // n - 1), away from the rows and columns of the last pair, then every
    // piece in turn. The pair comes to the top of the play order, marked
    // and counted; {nullptr, nullptr} (and no pair) when there is none.
    std::pair<PUZZLE_PIECES*, PUZZLE_PIECES*> ChooseHint(const std::function<int(int)>& pick, bool pocketOpen);
    // Where sort lays out the loose pieces on the board: the picture's
    // corners to the board's corners, the rest in four runs, one a quarter
    // about middle, each filling outwards from its corner, off keepClear.
    struct SortPlace {
        PUZZLE_PIECES* piece;
        JST::iPOINT place;
    };
    std::vector<SortPlace> SortPlaces(JST::iPOINT middle, const std::vector<SCATTER_RECT>& keepClear) const;
    // The pieces the pocket takes with the selection: its loose ones.
    std::vector<PUZZLE_PIECES*> PocketTakes() const;
    // Where in a closed pocket of size a piece of cell pixels lands, from
    // rand(lo, hi) (both included); its top-left corner when it is larger.
    static JST::iPOINT ClosedPocketPlace(JST::iPOINT size, int cell, const std::function<int(int, int)>& rand);
    // Keyboard play: the pieces the highlight may reach, the stop of a
    // piece's unit (its group's middle, or its own place), and every loose
    // piece and group the player could take now, one stop each.
    bool KeyReachable(const PUZZLE_PIECES* p) const;
    KEY_STOP StopOf(PUZZLE_PIECES* p) const;
    std::vector<KEY_STOP> KeyStops() const;

protected:
    // A hinted piece comes to the top: a loose one alone, a group whole and
    // lifted. The border's pieces stay where they lie.
    void RaiseForHint(PUZZLE_PIECES* p);
    // The hint's pair with a, marked and counted; nullptr when a has none.
    PUZZLE_PIECES* TryHint(PUZZLE_PIECES* a, bool pocketOpen);
    PUZZLE_PIECES* heldPiece = nullptr;
    // A piece's cell as it lies turned.
    static JST::iPOINT CellOnScreen(const PUZZLE_PIECES* p);
    // A join's points, from how quickly it followed the last one.
    int ScoreJoin();
    // Each join, at once, for whoever shows the board (nothing here).
    virtual void ShowJoin(const BoardJoin&) {}
    // The complete border moves only when it is put into its frame.
    bool borderMoveAllowed = false;
    // The last join has been made.
    bool assembled = false;
};

} // namespace GAME
