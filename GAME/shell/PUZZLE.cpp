#include "PUZZLE.h"

#include <cmath>
#include <cstdio>

#include "BUTTONACT.h"
#include "Config.h"
#include "Globals.h"
#include "JBUTTON.h"
#include "JFONT.h"
#include "JMOUSEB.h"
#include "JSPRITE.h"
#include "PackSelection.h"
#include "ST_A.h"

namespace GAME {

namespace {

constexpr float kHalfPi = 1.5707963f;
// What a new player starts with until profiles carry their own settings.
constexpr float kNewPlayerVolume = 0.3f;

int TexHeight(const JSPRITE* s) { return s->GetMyTexHeight(ZEM::JENUM::POT_IMAGE); }
int TexWidth(const JSPRITE* s) { return s->GetMyTexWidth(ZEM::JENUM::POT_IMAGE); }

} // namespace

PUZZLE::PUZZLE() {
    std::printf("PUZZLE::PUZZLE()\n");
    screenWidth = Game->GetScreenWidth();
    screenHeight = Game->GetScreenHeight();
    JST::iPOINT mid = *Game->middle;
    {
        PackSelection pack(C_NAME_PACK_MENU, C_PAS_MENY);
        upPanel = new JBUTTON(chMAIN_MENU_UP_PANELKA);
        menuPanel = new JSPRITE(chMAIN_MENU_DWN_PANELKA, 0);
        menuPanel->CompressTexture();
        exitButton = new BUTTONACT(chMAIN_MENU_DWN_PANELKA_EXIT, GAME::Quit);
        exitButton->tip = chTEXT_DWNPANELKA_EXIT;
        exitButton->tipFont = comix;
        exitButton->tipBackColor = static_cast<uint32_t>(PLAY_PANEL_BUTTON_HINT_COLOR_BACK);
        exitButton->tipBorderColor = static_cast<uint32_t>(PLAY_PANEL_BUTTON_HINT_COLOR_BORDR);
        exitButton->SetOver(eButtonOver);

        background = new JSPRITE(chMAIN_MENU_LENOLIUM, 0);
        background->SetSizePix(2 * mid.x, 2 * mid.y);
        background->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
        background->StreckenTexelz();
        background->SetPos(mid.x, mid.y);
        border = new JSPRITE(chMAIN_MENU_BORDER, 0);
        border->SetHotSpot(0, 0);
        border->SetSize(0.5f, 2.1f);
        border->SetTexelCoord(0.0f, 0.0f, 0.5f, 1.0f);

        leftCorner = new JSPRITE(chMAIN_MENU_LEFT_CORNER, 0);
        leftCorner->CalculateHotSpot(ZEM::JENUM::HS_BOTTOM_LEFT);
        rightCorner = new JSPRITE(chMAIN_MENU_RIGHT_CORNER, 0);
        rightCorner->CalculateHotSpot(ZEM::JENUM::HS_BOTTOM_RIGHT);
    }
    Reset(Game->screenRes);
}

PUZZLE::~PUZZLE() {
    delete menuPanel;
    delete background;
    delete border;
    delete leftCorner;
    delete rightCorner;
    delete upPanel;
    delete exitButton;
}

int PUZZLE::Update(int, float) {
    if (!settingsApplied) {
        // The first frame applies the player's settings: the game's own
        // cursor and the volumes.
        settingsApplied = true;
        Game->ShowCursor(false);
        if (Mouse) Mouse->SetColor(static_cast<int>(0xFFFFFFFFu));
        SetVolume(kNewPlayerVolume);
        SetVolumeMelody(kNewPlayerVolume);
    }
    if (INPUTNAME->Key(0x11) && INPUTNAME->Key(0x51)) GoodCloseGame();
    exitButton->Update(0, 0.0f);
    return 0;
}

int PUZZLE::Render(int) { return 0; }

void PUZZLE::PostRender() {
    ZEM::ZEMGFX* gfx = Game->GetGfx();
    background->Render(0);
    gfx->SetAnisotropic(true);
    leftCorner->Render(0);
    rightCorner->Render(0);
    gfx->SetAnisotropic(false);
    RenderMenuBorder();
    menuPanel->Render(0);
    upPanel->Render(0);
    exitButton->Render(0);
    exitButton->RenderTip();
}

void PUZZLE::RenderMenuBorder() {
    float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    float sx = border->size.x, sy = border->size.y;
    int stripWidth = static_cast<int>(border->quad.x3 - border->quad.x0);
    border->RenderMe(0, 0, sx, sy, 0, 0, 0);
    border->RenderMe(0, h, sx, sy, -kHalfPi, 0, 0);
    border->RenderMe(w, 0, sx, sy, 0, stripWidth, 0);
    border->RenderMe(0, 0, sx, sy, -kHalfPi, stripWidth, 0);
}

void PUZZLE::Reset(ZEM::JENUM::SCREEN_RES res) {
    if (blackTranslucent) {
        blackTranslucent->SetSizePix(Game->GetScreenWidth(), Game->GetScreenHeight());
        blackTranslucent->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
        blackTranslucent->SetPos(Game->middle->x, Game->middle->y);
    }
    screenWidth = Game->GetScreenWidth();
    screenHeight = Game->GetScreenHeight();
    resolution = res;
    int w = screenWidth, h = screenHeight;

    border->SetSizePix(TexWidth(border), w);
    upPanel->SetPos(w / 2, TexHeight(upPanel) / 2);
    menuPanel->SetPos(w / 2, h - TexHeight(menuPanel) / 2);
    int step = static_cast<int>(0.8f * static_cast<float>(exitButton->GetW()));
    int buttonY = h - TexHeight(menuPanel) / 2;
    exitButton->SetPos(static_cast<int>(static_cast<float>(w / 2) + 3.2f * static_cast<float>(step)), buttonY);

    background->SetSizePix(w, h);
    background->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    background->StreckenTexelz();
    background->SetPos(w / 2, h / 2);

    for (JSPRITE* corner : {leftCorner, rightCorner}) {
        int th = TexHeight(corner);
        float scale = 1.0f;
        if (th > 0 && h / 2 < th) scale = static_cast<float>(static_cast<int>(100.0f * static_cast<float>(h / 2) / static_cast<float>(th))) / 100.0f;
        corner->SetSize(scale, scale);
    }
    leftCorner->CalculateHotSpot(ZEM::JENUM::HS_BOTTOM_LEFT);
    leftCorner->SetPos(0, h);
    rightCorner->CalculateHotSpot(ZEM::JENUM::HS_BOTTOM_RIGHT);
    rightCorner->SetPos(w, h);
    std::printf("Menu exit button at %d %d\n", static_cast<int>(exitButton->position.x),
                static_cast<int>(exitButton->position.y));
    std::printf("Reset puzzle ok\n");
}

void PUZZLE::OnPuzzleExit() {
    // No quit question yet: the exit button ends the game at once.
    Game->Off();
}

void PUZZLE::GoodCloseGame() { Game->Off(); }

void PUZZLE::SetVolume(float v) {
    for (ZEM::ST_A* s : {eButtonDisabled, eButtonOver, eButtonPlay, eButton, eClosePocket, eElArrive, eConHi, eConMi,
                         eConLo, eElPickUp, eElPut, eElRotation, eElRotationWrong, eGroupsArrive, eGuiClick, eLevelWin,
                         ePuzzleOver, ePuzzleSelection, eToolHint, eToolSort, eUsePocket, eWindowClose, eWindowOpen,
                         eToolOn, eToolOff})
        if (s) s->setVolume(v);
}

void PUZZLE::SetVolumeMelody(float v) {
    if (eBack1) eBack1->setVolume(v);
    if (eBack2) eBack2->setVolume(v);
}

void Quit() {
    if (eButton) eButton->Render(0);
    if (puzzle) puzzle->OnPuzzleExit();
}

} // namespace GAME

void PuzzleReset() {
    if (puzzle) puzzle->Reset(Game->screenRes);
}
