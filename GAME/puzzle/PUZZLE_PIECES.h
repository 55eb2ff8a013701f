#pragma once
// One puzzle piece: where it lies and how it is turned, its place in the
// grid, its outline, the small animations that make it feel physical (glide,
// quarter-turn, lift with shadow, hint and glow overlays, fade), and the
// sprite with the cut texture that draws it there.
#include <cstdint>

#include "app/JSTTypes.h"
#include "puzzle/PUZZLE_CUT.h"
#include "puzzle/ZEMCUTVECTOR.h"

class JSPRITE;

namespace GAME {

class PUZZLE_PIECES {
public:
    PUZZLE_PIECES() = default;
    ~PUZZLE_PIECES();
    PUZZLE_PIECES(const PUZZLE_PIECES&) = delete;
    PUZZLE_PIECES& operator=(const PUZZLE_PIECES&) = delete;

    // Takes ownership of the outline (before InitPiece).
    void SetPoints(ZEMCUTVECTOR* head);
    // Makes the sprite at the start point and sends the piece gliding to its
    // first place; draws its speed from the application's random generator.
    void InitPiece(const PIECE_OPT& opt);
    // One frame, dt seconds long: lift, turn, fade and glide.
    void Update(bool fadeLoose, float dt);
    // Shifts the piece, its destination and a running quarter-turn's pivot.
    void Move(float dx, float dy);
    // Carries the piece into other coordinates: every place it has (where it
    // is, where it glides to, a running turn's pivot) becomes place * scale +
    // (dx, dy), and its glide speed scales with it.
    void Remap(float scale, float dx, float dy);
    // Starts a quarter-turn clockwise about (cx, cy), unless locked.
    void ChangeRot(float cx, float cy);
    // Advances a running quarter-turn.
    void Rotation();
    // Turns the outline by the current number of quarter-turns (after a load).
    void RotationPoint();
    // A one-second glide to p.
    void SetDestPoint(JST::iPOINT p);
    // Places the piece at once and stops any glide.
    void SetPos(int x, int y);
    void GetPos(float* x, float* y) const;
    int GetPosX() const;
    int GetPosY() const;
    // Fully visible and its centre inside the rectangle of the two corners.
    bool PieceInFrame(int x1, int y1, int x2, int y2) const;

    void Render();
    void Render(float x, float y);
    void RenderHelp(float strength);
    void RenderShadow();
    void RenderShadow(float x, float y);

    int32_t row = 0;
    int32_t col = 0;
    JST::iPOINT cell{0, 0};
    int32_t rotation = 0; // quarter-turns clockwise, 0-3
    int32_t group = 0;    // 0 = loose
    bool selected = false;
    bool border = false;
    bool glow = false; // highlighted for this frame
    bool inPocket = false;
    float lift = 0.0f;         // 0 on the board ... 1 carried
    int32_t liftDirection = 0; // 1 lifting, -1 settling, 0 still
    float turn = 0.0f;         // progress of a running quarter-turn; 0 = none
    ZEMCUTVECTOR* outline = nullptr;
    bool hint = false;
    float visibility = 0.0f;
    JST::fPOINT pivot{0.0f, 0.0f};
    JST::fPOINT turnStart{0.0f, 0.0f};
    JST::iPOINT velocity{0, 0}; // glide speed, pixels per second
    bool locked = false;        // fixed in its place
    JST::iPOINT destination{0, 0};
    // Where the piece lies (board pixels; screen pixels while in the pocket)
    // and its drawn turn in radians. The rules read these; the sprite only
    // draws the piece there.
    JST::fPOINT place{0.0f, 0.0f};
    float angle = 0.0f;
    JSPRITE* sprite = nullptr;

private:
    void TurnOutline(float angle);
    void TurnOutlineQuarter();
    void DrawAt(float x, float y, bool glowEvenIfLocked);
    void RenderHelpAt(float x, float y, float strength);
    void RenderShadowAt(float x, float y);
};

} // namespace GAME
