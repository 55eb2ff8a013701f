#include "PUZZLE_MESSAGE_RESOLUTION.h"

#include <sstream>

#include "BUTTONACT.h"
#include "Config.h"
#include "Globals.h"
#include "JFONT.h"
#include "PackSelection.h"
#include "Resources.h"
#include "ST_A.h"


namespace {

// The window image, loaded from the dialogs' pack before the sprite is built.
const char* WindowImage() {
    ZEM::ifile.currentPack = C_NAME_PACK_GUI;
    ZEM::ifile.currentPassword = C_PAS_GUI;
    return chWINDOWMINI ? chWINDOWMINI : "";
}

} // namespace

PUZZLE_MESSAGE_RESOLUTION::PUZZLE_MESSAGE_RESOLUTION(const char* text, bool withCancel) : JSPRITE(WindowImage()) {
    PackSelection gui(C_NAME_PACK_GUI, C_PAS_GUI);
    okButton = new BUTTONACT(chBUTTON_OK ? chBUTTON_OK : "", nullptr);
    if (withCancel) cancelButton = new BUTTONACT(chBUTTON_CANCEL ? chBUTTON_CANCEL : "", nullptr);
    const char* shown = text ? text : chTEXT_PUUZLE_WAS_ASSEMBLY_OTHER_RES;
    std::istringstream in(shown ? shown : "");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    Reset();
}

PUZZLE_MESSAGE_RESOLUTION::~PUZZLE_MESSAGE_RESOLUTION() {
    delete okButton;
    delete cancelButton;
}

void PUZZLE_MESSAGE_RESOLUTION::Reset() {
    const int x = Game->middleScreen.x, y = Game->middleScreen.y;
    CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    SetPos(x, y);
    const int buttonsY = static_cast<int>(y + GetMyTexHeight(ZEM::JENUM::POT_TEXTURE) * BUTTONSOKANDCANCELINDENTY);
    if (cancelButton) {
        okButton->SetPos(static_cast<int>(x - okButton->GetW() / 2.0f), buttonsY);
        cancelButton->SetPos(static_cast<int>(x + cancelButton->GetW() / 2.0f), buttonsY);
    } else {
        okButton->SetPos(x, buttonsY);
    }
}

int PUZZLE_MESSAGE_RESOLUTION::Update(int, float) {
    if (cancelButton && cancelButton->Update(0, 0.0f) == 1) {
        eButton->Render(0);
        return -1;
    }
    if (okButton->Update(0, 0.0f) == 1) {
        eButton->Render(0);
        return 1;
    }
    return 0;
}

int PUZZLE_MESSAGE_RESOLUTION::Render(int) {
    if (blackTranslucent) blackTranslucent->Render(0);
    JSPRITE::Render(0);
    okButton->Render(0);
    if (cancelButton) cancelButton->Render(0);
    if (!comix || lines.empty()) return 1;
    // Every line centred on its own, the block centred a little above the
    // window's middle so it clears the buttons.
    const int lineHeight = comix->GetStringHeight("A");
    const int top = static_cast<int>(position.y) - 20 - lineHeight * static_cast<int>(lines.size()) / 2;
    comix->SetColor(C_FONT_MAIN_COLOR);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int w = comix->GetStringLenght(lines[i].c_str());
        comix->align = ZEM::JENUM::HS_TOP_LEFT;
        comix->Render(static_cast<int>(position.x) - w / 2, top + lineHeight * static_cast<int>(i), "%s",
                      lines[i].c_str());
    }
    return 1;
}

