#include "PUZZLE_AUTHORS.h"

#include "Config.h"
#include "Globals.h"
#include "JBUTTONMAP4.h"
#include "JFONT.h"
#include "Resources.h"
#include "ST_A.h"

namespace GAME {

PUZZLE_AUTHORS::PUZZLE_AUTHORS() : JSPRITE(chSTBACK, 0) {
    int x = Game->middle->x, y = Game->middle->y;
    int w = GetMyTexWidth(ZEM::JENUM::POT_IMAGE), h = GetMyTexHeight(ZEM::JENUM::POT_IMAGE);
    CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    SetPos(x, y);
    picture = new JSPRITE(chAUTOR_PIC, 0);
    picture->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    picture->SetPos(x - w / 4, y);
    okButton = new JBUTTONMAP4(chBUTTON_OK);
    okButton->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    okButton->SetPos(x, y + static_cast<int>(static_cast<float>(h) * BUTTONSOKANDCANCELINDENTY));
}

PUZZLE_AUTHORS::~PUZZLE_AUTHORS() {
    delete picture;
    delete okButton;
}

int PUZZLE_AUTHORS::Update(int, float) {
    if (okButton->Update(0, 0.0f) == 1 || INPUTNAME->Key(0x0D) == 1) {
        eButton->Render(0);
        return 1;
    }
    return 0;
}

int PUZZLE_AUTHORS::Render(int) {
    JSPRITE::Render(0);
    picture->Render(0);
    int wx = static_cast<int>(position.x), wy = static_cast<int>(position.y);
    int x = wx + GetMyTexWidth(ZEM::JENUM::POT_IMAGE) / 5;
    // Texts from the strings file are drawn as text, never as formats.
    auto Line = [](ZEM::JFONT* f, int tx, int ty, const char* text) {
        if (!f || !text) return;
        f->align = ZEM::JENUM::HS_CENTER;
        f->SetColor(C_FONT_MAIN_COLOR);
        f->Render(tx, ty, "%s", text);
    };
    Line(big, wx, wy - startText, chTEXT_AUTHORS_HEADER);
    Line(big, x, wy - startTextOmbril, chTEXT_AUTHORS_COMPANY_1);
    Line(comix, x, wy - startTextOmbril + 40, chTEXT_AUTHORS_ARTIST);
    Line(comix, x, wy - startTextOmbril + 65, chTEXT_AUTHORS_ARTIST_NAME);
    Line(big, x, wy - startTextVantero, chTEXT_AUTHORS_COMPANY_2);
    Line(comix, x, wy - startTextVantero + 40, chTEXT_AUTHORS_PROGRAMMER);
    Line(comix, x, wy - startTextVantero + 65, chTEXT_AUTHORS_PROGRAMMER_NAME);
    Line(comix, x, wy - startTextVantero + 160, chTEXT_AUTHORS_MANAGER);
    Line(comix, x, wy - startTextVantero + 185, chTEXT_AUTHORS_MANAGER_NAME);
    if (chTEXT_COPYRIGHT1) Line(comix, x + COPYRIGHT_POS_X, wy + COPYRIGHT_POS_Y, chTEXT_COPYRIGHT1);
    okButton->Render(0);
    return 0;
}

} // namespace GAME
