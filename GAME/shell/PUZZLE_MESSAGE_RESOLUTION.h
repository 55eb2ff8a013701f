#pragma once
// A small notice window over the board with OK and Cancel: by default the
// question whether to go on with a saved puzzle that was assembled at another
// screen resolution; with another text and without Cancel it tells the player
// something that only needs to be acknowledged (a save that failed).
#include <memory>
#include <string>
#include <vector>

#include "config/GameContext.h"
#include "render/JSPRITE.h"
#include "ui/TextLayout.h"

class BUTTONACT;


class PUZZLE_MESSAGE_RESOLUTION : public JSPRITE {
public:
    // The engine's services it works with.
    GAME::GameContext ctx;
    // text null: the resolution question.
    explicit PUZZLE_MESSAGE_RESOLUTION(const GAME::GameContext& ctx, const char* text = nullptr,
                                       bool withCancel = true);
    ~PUZZLE_MESSAGE_RESOLUTION() override;
    PUZZLE_MESSAGE_RESOLUTION(const PUZZLE_MESSAGE_RESOLUTION&) = delete;
    PUZZLE_MESSAGE_RESOLUTION& operator=(const PUZZLE_MESSAGE_RESOLUTION&) = delete;

    // 0 waiting; 1 OK (go on); -1 Cancel.
    int Update(float dt) override;
    int Render() override;
    int Message(int) override { return 1; }
    // Places the window at the screen centre and the buttons on it.
    void Reset();
    // The text as drawn: measured, wrapped and placed inside the window.
    std::vector<ZEM::PlacedText> Layout() const;

    std::unique_ptr<BUTTONACT> okButton;
    std::unique_ptr<BUTTONACT> cancelButton; // null for a notice
    std::vector<std::string> lines;    // the text, one entry per line
};

