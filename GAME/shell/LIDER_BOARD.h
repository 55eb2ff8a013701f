#pragma once
// The leaderboard: every player on this computer ranked by accumulated score,
// five rows at a time, the first three places marked, over a dark overlay
// with OK and a scroll slider.
#include <memory>
#include <string>
#include <vector>

#include "config/GameContext.h"
#include "render/JSPRITE.h"

class JBUTTONMAP4;
class JVSLIDER_E;

namespace ZEM {
class JFONT;
}

namespace GAME {

struct LIDER_OPT {
    std::string name;
    int score = 0;
};

class LIDER_BOARD : public JSPRITE {
public:
    // The engine's services it works with.
    GAME::GameContext ctx;
    explicit LIDER_BOARD(const GAME::GameContext& ctx, ZEM::JFONT* font);
    ~LIDER_BOARD() override;

    void AddLider(LIDER_OPT entry);
    // Highest score first; players with equal scores keep their order.
    void SortVect();
    // -1 once closed (OK or Enter), else 0.
    int Update(float dt) override;
    int Render() override;

    static constexpr int kRowsShown = 5;

    ZEM::JFONT* font; // not owned
    std::unique_ptr<JVSLIDER_E> slider;
    std::unique_ptr<JBUTTONMAP4> okButton;
    std::unique_ptr<JSPRITE> picture;
    std::unique_ptr<JSPRITE> row;
    std::unique_ptr<JSPRITE> rowMark;
    int first = 0;
    std::vector<LIDER_OPT> entries;
};

} // namespace GAME
