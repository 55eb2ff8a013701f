#pragma once
// The main screen. For now: the menu's floor, border, corners and panels,
// and the exit button; the book, the board and the dialogs join it later.
#include <vector>

#include "JST.h"
#include "JSTTypes.h"

class JSPRITE;
class JBUTTON;
class BUTTONACT;
class FRAME_CHOISE_GROUP;

namespace GAME {

class PUZZLE_BOOK;
extern int PUZZLE_PACK_COUNT;

class PUZZLE : public JST::ST {
public:
    // Loads its own resources (selecting its packs); made by the loading
    // thread while it holds cs.
    PUZZLE();
    ~PUZZLE() override;
    PUZZLE(const PUZZLE&) = delete;
    PUZZLE& operator=(const PUZZLE&) = delete;

    int Update(int, float) override;
    // The board layer (nothing while the menu shows).
    int Render(int) override;
    // Everything drawn over the board.
    void PostRender();
    // Lays every element out for the current screen size.
    void Reset(ZEM::JENUM::SCREEN_RES res);

    void OnPuzzleExit();
    void GoodCloseGame();
    void SetVolume(float v);
    void SetVolumeMelody(float v);
    void RenderMenuBorder();
    void LoadFramesList();

    int state = 0; // 0 menu
    int screenHeight = 0, screenWidth = 0;
    ZEM::JENUM::SCREEN_RES resolution = 480000;
    JSPRITE* menuPanel = nullptr;
    JSPRITE* background = nullptr;
    JSPRITE* border = nullptr;
    JSPRITE* leftCorner = nullptr;
    JSPRITE* rightCorner = nullptr;
    JBUTTON* upPanel = nullptr;
    BUTTONACT* exitButton = nullptr;
    std::vector<FRAME_CHOISE_GROUP*> groups;
    FRAME_CHOISE_GROUP* currentGroup = nullptr;
    GAME::PUZZLE_BOOK* book = nullptr;

private:
    bool settingsApplied = false;
};

// Button callbacks that lead back into the main screen.
void Quit();

} // namespace GAME

// Lets the main screen rebuild what the renderer lost.
void PuzzleReset();
