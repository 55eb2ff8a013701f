#pragma once
// The completed-puzzles board: every puzzle the player has finished, in the
// order finished, three at a time, each with its thumbnail, score, piece
// count and time, over a dark overlay with OK and a scroll slider.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/GameContext.h"
#include "render/JSPRITE.h"
#include "puzzle/REG.h"

class JBUTTONMAP4;
class JVSLIDER_E;

namespace ZEM {
class JFONT;
class ZEMGFX;
}

namespace GAME {

// One finished puzzle on the board.
class ITEM_SCORE : public JST::STO {
public:
    // Takes result over (a blank one when null). The texture is lent: the
    // board owns it (items of one picture share it).
    // Texture 0, or one of no size, shows no thumbnail.
    ITEM_SCORE(ZEM::ZEMGFX& gfx, const GAME::GameAssets& assets, unsigned long texture, REG* result,
               ZEM::JFONT* font);
    ~ITEM_SCORE() override;
    ITEM_SCORE(const ITEM_SCORE&) = delete;
    ITEM_SCORE& operator=(const ITEM_SCORE&) = delete;

    // Draws the item in the row whose top is at y.
    int RenderRow(int y);

    ZEM::ZEMGFX& gfx;
    const GAME::GameAssets& assets; // the number's font and the thumbnail's white plate
    std::unique_ptr<JSPRITE> thumb;
    std::unique_ptr<REG> result;
    ZEM::JFONT* font;
    int number = 0; // place in the list, from 1
    int thumbWidth = 0, thumbHeight = 0;
};

class SCORE_BOARD : public JSPRITE {
public:
    // The engine's services it works with.
    GAME::GameContext ctx;
    explicit SCORE_BOARD(const GAME::GameContext& ctx, ZEM::JFONT* font);
    ~SCORE_BOARD() override;

    // Takes ownership of result.
    void AddScoreItem(REG* result, const char* picture);
    // The thumbnail's texture, loaded once per picture; 0 when it cannot be loaded.
    unsigned long LoadTexture(const char* picture);
    // -1 once closed (OK or Enter), else 0.
    int Update(float dt) override;
    int Render() override;

    static constexpr int kRowsShown = 3;

    ZEM::JFONT* font;
    std::unique_ptr<JVSLIDER_E> slider;
    std::unique_ptr<JBUTTONMAP4> okButton;
    std::unique_ptr<JSPRITE> picture;
    int first = 0;
    std::vector<std::unique_ptr<ITEM_SCORE>> items;
    std::map<std::string, unsigned long> textures;
};

// A completion of the progress file as the board shows it: hours stay 0 and
// the minutes are all whole minutes. The caller owns it.
REG* ScoreRecord(int score, int pieces, double seconds);
// The time line of an item (minutes and seconds, or hours, minutes and seconds).
std::string ScoreItemTimeText(const REG& result);

} // namespace GAME
