/*
 * Drives a movable frame around a picture, carrying three size buttons and a close button. Update
 * returns one status code per frame: a button click, a hover, a drag or nothing. SetPos, Move and
 * SetSize all end in Repos, which keeps the frame on screen, recomputes its box from the picture
 * size and scale, and lays the buttons out along its top edge. The box is the only area hit-tested
 * for dragging.
 */
#include "puzzle/FLUING_FRAME.h"

#include "config/Config.h"
#include "app/Globals.h"
#include "ui/JBUTTONMAP4.h"
#include "app/ST_INPUT.h"

namespace GAME {

// A missing button image name in the config becomes an empty string. The first box uses the scale
// member's initial value until SetSize changes it.
FLUING_FRAME::FLUING_FRAME(const GameContext& ctx, int w, int h) : ctx(ctx), input(&ctx.input), pictureSize(w, h) {
    sizeButton1 = std::make_unique<JBUTTONMAP4>(ctx.config.chX1 ? ctx.config.chX1 : "");
    sizeButton2 = std::make_unique<JBUTTONMAP4>(ctx.config.chX2 ? ctx.config.chX2 : "");
    sizeButton3 = std::make_unique<JBUTTONMAP4>(ctx.config.chX3 ? ctx.config.chX3 : "");
    closeButton = std::make_unique<JBUTTONMAP4>(ctx.config.chX ? ctx.config.chX : "");
    box = JST::iPOINT(static_cast<int>(w * scale), static_cast<int>(h * scale));
}

FLUING_FRAME::~FLUING_FRAME() = default;

int FLUING_FRAME::Update(float dt) {
    // A click ends the step: later buttons wait for the next frame.
    if (sizeButton1->Update(dt)) return kSize1;
    if (sizeButton2->Update(dt)) return kSize2;
    if (sizeButton3->Update(dt)) return kSize3;
    if (closeButton->Update(dt)) return kClose;
    // While the close button is hovered or pressed, no drag can start under it.
    if (closeButton->GetState() != JBUTTONMAP4::NORMAL) return kMouseOver;
    if (!input) return kFree;

    const int mx = input->GetMouseX(), my = input->GetMouseY();
    const float x = position.x, y = position.y;
    // Strict comparisons: the box's border pixels count as outside.
    if (x < mx && mx < x + box.x && y < my && my < y + box.y) {
        const int l = input->Lkm(), r = input->Rkm();
        // A fresh press of either button starts a drag and a held button continues it; leaving the
        // box or releasing ends it, so Move calls depend on the pointer staying inside.
        if ((l == 1 || r == 1) && !dragging) {
            dragging = true;
            return kDrag;
        }
        if ((l > 1 || r > 1) && dragging) return kDrag;
        dragging = false;
        return kMouseOver;
    }
    dragging = false;
    return kFree;
}

// Draws only the buttons; the picture and the frame itself are drawn elsewhere. Always returns 1.
int FLUING_FRAME::Render() {
    sizeButton1->Render();
    sizeButton2->Render();
    sizeButton3->Render();
    closeButton->Render();
    return 1;
}

void FLUING_FRAME::SetPos(int x, int y) {
    position = JST::fPOINT(static_cast<float>(x), static_cast<float>(y));
    Repos();
}

void FLUING_FRAME::Move(int dx, int dy) {
    position.x += static_cast<float>(dx);
    position.y += static_cast<float>(dy);
    Repos();
}

// Steps outside 1..3 are ignored. The chosen button is made inactive and the others active; scale
// becomes 0.3, 0.6 or 0.9, so step 2 makes an 800x600 picture a 480x360 box.
void FLUING_FRAME::SetSize(int step) {
    if (step < 1 || step > 3) return;
    sizeButton1->Activate(true);
    sizeButton2->Activate(true);
    sizeButton3->Activate(true);
    JBUTTONMAP4* current[] = {sizeButton1.get(), sizeButton2.get(), sizeButton3.get()};
    current[step - 1]->Activate(false);
    scale = step * 0.3f;
    Repos();
}

void FLUING_FRAME::Repos() {
    // On the screen with the size it had; a new size is corrected next time.
    const int screenW = ctx.app.GetScreenWidth(), screenH = ctx.app.GetScreenHeight();
    if (position.x < 0.0f) position.x = 0.0f;
    if (position.y < 0.0f) position.y = 0.0f;
    if (position.x > screenW - box.x) position.x = static_cast<float>(screenW - box.x);
    if (position.y > screenH - box.y) position.y = static_cast<float>(screenH - box.y);
    box = JST::iPOINT(static_cast<int>(pictureSize.x * scale), static_cast<int>(pictureSize.y * scale));

    // The size buttons side by side along the top edge, the close button at
    // the top-right corner. A button image holds four frames.
    const float x = position.x, y = position.y;
    const int w1 = sizeButton1->GetMyTexWidth(ZEM::JENUM::POT_IMAGE);
    const int w2 = sizeButton2->GetMyTexWidth(ZEM::JENUM::POT_IMAGE);
    const int w3 = sizeButton3->GetMyTexWidth(ZEM::JENUM::POT_IMAGE);
    const int h1 = sizeButton1->GetMyTexHeight(ZEM::JENUM::POT_IMAGE);
    const int h2 = sizeButton2->GetMyTexHeight(ZEM::JENUM::POT_IMAGE);
    const int h3 = sizeButton3->GetMyTexHeight(ZEM::JENUM::POT_IMAGE);
    // A quarter of the image width is one frame's width, so each size button sits past the frames
    // of the ones before it, plus an eighth of its own image, and half its image height below the
    // top edge.
    sizeButton1->SetPos(static_cast<int>(x + w1 / 8), static_cast<int>(y + h1 / 2));
    sizeButton2->SetPos(static_cast<int>(x + w1 / 4 + w2 / 8), static_cast<int>(y + h2 / 2));
    sizeButton3->SetPos(static_cast<int>(x + w1 / 4 + w2 / 4 + w3 / 8), static_cast<int>(y + h3 / 2));
    // The close button sits at the box's top-right corner.
    closeButton->SetPos(static_cast<int>(x + box.x), static_cast<int>(y));
}

} // namespace GAME
