#pragma once
// The win dialog: the result of the finished puzzle (pieces, turning, score,
// time) on the results card, with every trophy the puzzle reached and their
// hover hints; OK or Enter closes it.
#include <memory>
#include <string>
#include <vector>

#include "config/GameContext.h"
#include "render/JSPRITE.h"
#include "puzzle/REG.h"

class BUTTONACT;
class TROFEI;

namespace ZEM {
class JFONT;
}

namespace GAME {

class JDIALOGWIN : public JSPRITE {
public:
    // Takes result over (a blank one when null). The title and the four numbers have no effect.
    // The engine's services it works with.
    GAME::GameContext ctx;
    JDIALOGWIN(const GAME::GameContext& ctx, const char* background, const char* title, ZEM::JFONT* font,
               std::unique_ptr<REG> result, int, int, int, int);
    ~JDIALOGWIN() override;

    // -1 once closed, else 0.
    int Update(float dt) override;
    int Render() override;
    int Message(int) override { return 0; }
    // Takes the puzzle's thumbnail over (not drawn).
    void SetMinPrev(std::unique_ptr<JSPRITE> thumbnail);

    ZEM::JFONT* font; // not owned
    std::unique_ptr<REG> result;
    std::unique_ptr<JSPRITE> winPicture;
    std::unique_ptr<BUTTONACT> okButton;
    std::vector<std::unique_ptr<TROFEI>> trophies;
    std::unique_ptr<JSPRITE> thumbnail;
};

// The win dialog for a finished puzzle's result, with the puzzle's thumbnail
// (a picture pack's entry, or an own picture's stored file).
std::unique_ptr<JDIALOGWIN> MakeWinDialog(const GAME::GameContext& ctx, const REG& result,
                                          const std::string& thumbnail);

// Where the win dialog puts count trophies (1...7), relative to its centre.
std::vector<JST::iPOINT> WinTrophyPlaces(int count, int x, int y);
// The play time as the win dialog shows it: "mm:ss", or "hh:mm:ss" from an hour.
std::string WinTimeText(const REG& result);

} // namespace GAME
