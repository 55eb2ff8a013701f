/*
 * Builds and runs the new-name dialog: the constructor creates the OK and Cancel buttons and the
 * text field, then Reset lays them out around the window's centre. Update passes the frame to the
 * field first, then to both buttons, and turns a click or Return into acceptance and a click or
 * Escape into cancellation. Render recentres the window on the game's middle point every frame,
 * which through SetPos also lays the children out again, then draws header, prompt, buttons, field
 * and any hint. result is replaced on each acceptance and freed with delete[] in the destructor.
 */
#include "ui/JDIALOGEDIT.h"

#include "app/Globals.h"
#include "ui/JBUTTONMAP4.h"
#include "render/JFONT.h"
#include "ui/JTEXTBOX.h"
#include "platform/ST_A.h"
#include "ui/TextLayout.h"
#include "app/VirtualKeys.h"

namespace ZEM {

JDIALOGEDIT::JDIALOGEDIT(const LOOK& l, const char* boxImage, JFONT* f) : JSPRITE(l.window, 0), font(f), look(l) {
    // With a centred hot spot, position is the window's middle, which is what Reset and Render
    // measure from.
    CalculateHotSpot(JENUM::HS_CENTER);
    okButton = std::make_unique<JBUTTONMAP4>(look.okImage);
    cancelButton = std::make_unique<JBUTTONMAP4>(look.cancelImage);
    textBox = std::make_unique<JTEXTBOX>(boxImage, font);
    textBox->SetWidth(400);
    // Without Game the window keeps its default position.
    if (Game) JSPRITE::SetPos(Game->middle->x, Game->middle->y);
    Reset();
}

JDIALOGEDIT::~JDIALOGEDIT() {
    delete[] result;
}

void JDIALOGEDIT::Reset() {
    // The window's scaled height; with an image 300 tall at scale 1, both buttons sit 130 px below
    // the centre.
    float h = static_cast<float>(imageSize.y) * size.y;
    float px = position.x, py = position.y;
    // A button's image holds four frames, so an eighth of its width is half a frame: with a 400 px
    // image each button stands 50 px left or right of the centre.
    okButton->SetPos(static_cast<int>(px - static_cast<float>(okButton->imageSize.x) / 8.0f),
                     static_cast<int>(py + h / 2.0f - 20.0f));
    cancelButton->SetPos(static_cast<int>(px + static_cast<float>(cancelButton->imageSize.x) / 8.0f),
                         static_cast<int>(py + h / 2.0f - 20.0f));
    // The field is placed by its top-left corner, so half its size is taken off before moving it
    // 50 px down.
    textBox->SetPos(px - textBox->width / 2.0f, py - textBox->height / 2.0f + 50.0f);
}

void JDIALOGEDIT::SetPos(int x, int y) {
    JSPRITE::SetPos(x, y);
    Reset();
}

int JDIALOGEDIT::Update(float dt) {
    textBox->Update(dt);
    ST_INPUT* in = INPUTNAME;
    // Both buttons are updated before either result is tested, so hover and press states stay
    // current on both.
    bool ok = okButton->Update(dt) == 1;
    bool cancel = cancelButton->Update(dt) == 1;
    if (ok || (in && in->Key(VK::RETURN) == 1)) {
        if (look.clickSound) look.clickSound->Render(0);
        // The previous accepted string is freed before it is replaced.
        delete[] result;
        result = textBox->GetString();
        // An empty or all-space field gives null and counts as cancel, leaving the field and hint
        // unchanged.
        if (!result) return -1;
        textBox->DelAllElement();
        hint.clear();
        return 1;
    }
    if (cancel || (in && in->Key(VK::ESCAPE) == 1)) {
        if (look.clickSound) look.clickSound->Render(0);
        textBox->DelAllElement();
        hint.clear();
        return -1;
    }
    return 0;
}

int JDIALOGEDIT::Render() {
    JSPRITE::Render();
    // SetPos also calls Reset, so the children follow the window; the window itself was already
    // drawn at last frame's position.
    if (Game) SetPos(Game->middle->x, Game->middle->y);
    float h = static_cast<float>(imageSize.y) * size.y;
    int px = static_cast<int>(position.x);
    if (look.headerFont) {
        look.headerFont->align = JENUM::HS_CENTER;
        look.headerFont->SetColor(look.textColor);
        // With h 300 the header sits 49 px above the centre and the prompt 14 px below it.
        look.headerFont->Render(px, static_cast<int>(position.y - 0.33f * h + 50.0f), "%s", look.header.c_str());
    }
    if (look.promptFont) {
        look.promptFont->align = JENUM::HS_CENTER;
        look.promptFont->SetColor(look.textColor);
        look.promptFont->Render(px, static_cast<int>(position.y - 0.12f * h + 50.0f), "%s", look.prompt.c_str());
    }
    okButton->Render();
    cancelButton->Render();
    textBox->Render();
    if (look.promptFont && !hint.empty()) {
        // Under the field, as wide as the window's inside at most.
        look.promptFont->SetColor(look.hintColor);
        const float below = textBox->y + textBox->height + look.promptFont->LineHeight() / 2.0f + 4.0f;
        // The hint may take 85% of the window's scaled width.
        DrawFitted(*look.promptFont, px, static_cast<int>(below), 0.85f * static_cast<float>(imageSize.x) * size.x,
                   hint.c_str());
    }
    return 0;
}

} // namespace ZEM
