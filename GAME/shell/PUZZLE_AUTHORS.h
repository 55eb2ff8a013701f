#pragma once
// The credits window: who made the game, over the big dialog window.
#include <memory>
#include <vector>

#include "config/GameContext.h"
#include "render/JSPRITE.h"
#include "ui/TextLayout.h"

class JBUTTONMAP4;

namespace GAME {

class PUZZLE_AUTHORS : public JSPRITE {
public:
    // Builds from the GUI pack (the caller selects it).
    // The engine's services it works with.
    GAME::GameContext ctx;
    explicit PUZZLE_AUTHORS(const GAME::GameContext& ctx);
    ~PUZZLE_AUTHORS() override;
    PUZZLE_AUTHORS(const PUZZLE_AUTHORS&) = delete;
    PUZZLE_AUTHORS& operator=(const PUZZLE_AUTHORS&) = delete;

    // 1 when closed (OK, Enter or Escape), else 0.
    int Update(float dt) override;
    int Render() override;
    // Places the window at the screen centre and lays its texts out.
    void Reset();

    std::unique_ptr<JSPRITE> picture;
    std::unique_ptr<JBUTTONMAP4> okButton;
    // Every text as laid out: the header first, then the column beside the
    // picture.
    std::vector<ZEM::PlacedText> lines;
};

} // namespace GAME
