/*
 * Offers four background colours as a row of clickable swatches. The constructor takes the colours
 * from the config and selects the one equal to the given colour. It loads the button, face and
 * shadow art from the menu pack, then restores the previous pack. Update selects and reports the
 * first swatch whose button returns anything but NONE. SetPos spaces the swatches kStep pixels
 * apart. Render draws the shadow under the selected swatch, then each swatch with a tinted face on
 * top.
 */
#include "shell/CHOICE_COLOR.h"

#include "config/Config.h"
#include "ui/JBUTTON.h"
#include "render/JSPRITE.h"
#include "platform/iFile.h"

namespace GAME {

CHOICE_COLOR::CHOICE_COLOR(int color)
    : colors{GAME::TheConfig().C_COLOR_BACKGROUND_0, GAME::TheConfig().C_COLOR_BACKGROUND_1,
             GAME::TheConfig().C_COLOR_BACKGROUND_2, GAME::TheConfig().C_COLOR_BACKGROUND_3} {
    for (int i = 0; i < kCount; ++i) {
        if (colors[i] == color) {
            selected = i;
            break;
        }
    }
    // The swatches' art is in the menu pack; whoever builds us may have
    // another pack selected, which stays selected afterwards.
    const char* oldPack = ZEM::ifile.currentPack;
    const char* oldPassword = ZEM::ifile.currentPassword;
    ZEM::ifile.currentPack = GAME::TheConfig().C_NAME_PACK_MENU;
    ZEM::ifile.currentPassword = GAME::TheConfig().C_PAS_MENY;
    for (std::unique_ptr<JBUTTON>& s : swatch) {
        s = std::make_unique<JBUTTON>(GAME::TheConfig().chWhitePlain);
        s->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
        s->SetSizePix(75, 75);
        // The hot spot is computed again after the resize, so the swatch stays centred on its
        // position.
        s->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    }
    front = std::make_unique<JSPRITE>(GAME::TheConfig().chFrontColor, 0);
    front->SetSizePix(51, 55);
    front->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    shadow = std::make_unique<JSPRITE>(GAME::TheConfig().chQShadow, 0);
    shadow->SetSizePix(75, 75);
    shadow->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    ZEM::ifile.currentPack = oldPack;
    ZEM::ifile.currentPassword = oldPassword;
}

CHOICE_COLOR::~CHOICE_COLOR() = default;

int CHOICE_COLOR::Update(float dt) {
    for (int i = 0; i < kCount; ++i) {
        if (swatch[i]->Update(dt) != JBUTTON::NONE) {
            selected = i;
            return i;
        }
    }
    return -1;
}

void CHOICE_COLOR::SetPos(int x, int y) {
    pos = JST::iPOINT(x, y);
    // Example: x = 100 puts the swatches at 100, 195, 290 and 385.
    for (int i = 0; i < kCount; ++i) swatch[i]->SetPos(x + kStep * i, y);
}

void CHOICE_COLOR::Render() {
    for (int i = 0; i < kCount; ++i) {
        JBUTTON* s = swatch[i].get();
        // The shadow is drawn first, 8 pixels right of and below the swatch, so the swatch covers
        // part of it.
        if (i == selected) shadow->Render(s->position.x + 8.0f, s->position.y + 8.0f);
        s->Render();
        // One face sprite serves all four swatches and is recoloured before each draw.
        front->SetColor(colors[i]);
        front->Render(static_cast<float>(static_cast<int>(s->position.x)), static_cast<float>(static_cast<int>(s->position.y)));
    }
}

} // namespace GAME
