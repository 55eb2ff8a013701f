#pragma once
// One thumbnail of the book (or of the saved-puzzle panel): a button showing
// the picture, with the plate that tells its piece count.
#include <cstdint>
#include <memory>
#include <string>

#include "config/GameContext.h"
#include "ui/JBUTTON.h"

class FRAME_INFO;

class FRAME : public JBUTTON {
public:
    // A picture of the book. amount is the total number of pieces; 0 (or a
    // negative value) asks for a random size.
    FRAME(const GAME::GameContext& ctx, const char* thumb, int amount, bool rotation);
    // A saved puzzle with minCount pieces along its shorter side.
    FRAME(const GAME::GameContext& ctx, const char* thumb, bool rotation, int minCount);
    ~FRAME() override;
    FRAME(const FRAME&) = delete;
    FRAME& operator=(const FRAME&) = delete;

    // 0, 1 left click, 2 right click, 3 double click.
    int Update(float dt) override;
    // Draws the plate (the argument has no effect).
    void RenderHint(bool);

    // Total pieces for m pieces along the shorter side of the thumbnail.
    int GetCountFromMin(int m) const;
    // Pieces along the shorter side for about n pieces in all; never below 2,
    // as a puzzle of one piece on a side can never be finished.
    int GetMinFromCount(int n) const;

    GAME::GameContext ctx;
    std::string picturePath;
    std::string thumbPath;
    std::string saveFile;
    JST::iPOINT saveOrder{0, 0};
    int32_t minCount = 2;
    bool rotation = false;
    std::unique_ptr<FRAME_INFO> info;
    int32_t resolution = 0;
    // The store's name of an own picture of the player's; empty for the game's.
    std::string ownId;

    static constexpr int kMinSide = 2;

private:
    void Setup(const char* thumb);
    // The shorter and the longer side of the thumbnail; a square when it has no size.
    void Sides(float& shorter, float& longer) const;
    int RawMinFromCount(int n) const;
};
