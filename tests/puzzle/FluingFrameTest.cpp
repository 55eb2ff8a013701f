// The small picture window: its sizes, where its buttons sit, and how far it
// can be dragged.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "puzzle/FLUING_FRAME.h"
#include "ui/JBUTTONMAP4.h"

namespace boardtest {
namespace {

using GAME::FLUING_FRAME;

// Buttons of a known size, whatever images the test finds: frames of
// 20 x 20 pixels, four to an image.
void KnownButtons(FLUING_FRAME& f) {
    for (JBUTTONMAP4* b : {f.sizeButton1.get(), f.sizeButton2.get(), f.sizeButton3.get(), f.closeButton.get()}) {
        b->imageSize = JST::iPOINT(80, 20);
        b->frameSize = JST::iPOINT(20, 20);
    }
}

TEST_F(BoardTest, FlyFrameSizesAreThreeStepsOfItsPicture) {
    FLUING_FRAME f(window->context(), 500, 400);
    f.SetPos(50, 50);
    struct Case {
        int step;
        float scale;
        JST::iPOINT box;
    } cases[] = {{1, 0.3f, {150, 120}}, {2, 0.6f, {300, 240}}, {3, 0.9f, {450, 360}}};
    for (const Case& c : cases) {
        f.SetSize(c.step);
        EXPECT_FLOAT_EQ(f.scale, c.scale) << c.step;
        EXPECT_EQ(f.box, c.box) << c.step;
        // The button of the current size shows as disabled, the others not.
        JBUTTONMAP4* buttons[] = {f.sizeButton1.get(), f.sizeButton2.get(), f.sizeButton3.get()};
        for (int k = 0; k < 3; ++k) EXPECT_EQ(buttons[k]->active, k + 1 != c.step) << c.step;
        // The close button sits on the top-right corner.
        EXPECT_EQ(f.closeButton->position.x, 50.0f + c.box.x) << c.step;
        EXPECT_EQ(f.closeButton->position.y, 50.0f) << c.step;
    }
    f.SetSize(4); // not a size: nothing changes
    EXPECT_FLOAT_EQ(f.scale, 0.9f);
}

TEST_F(BoardTest, FlyFrameStaysOnTheScreen) {
    FLUING_FRAME f(window->context(), 400, 300); // 240 x 180 at size step 2
    f.SetPos(50, 50);
    f.SetSize(2);
    struct Case {
        const char* name;
        int dx, dy;
        float x, y;
    } cases[] = {
        {"past the right edge", 2000, 0, 1024.0f - 240, 50.0f},
        {"past the bottom", 0, 2000, 1024.0f - 240, 768.0f - 180},
        {"past the top-left corner", -5000, -5000, 0.0f, 0.0f},
        {"inside", 100, 70, 100.0f, 70.0f},
    };
    for (const Case& c : cases) {
        f.Move(c.dx, c.dy);
        EXPECT_FLOAT_EQ(f.position.x, c.x) << c.name;
        EXPECT_FLOAT_EQ(f.position.y, c.y) << c.name;
    }
    // A bigger size near the edge is put right on the next placing.
    f.SetPos(1024 - 240, 0);
    f.SetSize(3);
    EXPECT_FLOAT_EQ(f.position.x, 1024.0f - 240);
    f.Repos();
    EXPECT_FLOAT_EQ(f.position.x, 1024.0f - 360);
}

TEST_F(BoardTest, FlyFrameInputCodes) {
    FLUING_FRAME f(window->context(), 400, 300);
    KnownButtons(f);
    f.SetPos(50, 50);
    f.SetSize(2);
    // The size buttons along the top edge, side by side.
    const float xs[] = {60.0f, 80.0f, 100.0f};
    JBUTTONMAP4* buttons[] = {f.sizeButton1.get(), f.sizeButton2.get(), f.sizeButton3.get()};
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(buttons[k]->position.x, xs[k]) << k;
        EXPECT_FLOAT_EQ(buttons[k]->position.y, 60.0f) << k;
    }
    auto step = [&](int x, int y, int left) {
        INPUTNAME->EventMouseMove(x, y);
        if (left == 1) INPUTNAME->EventMouseLkm(true);
        if (left == -1) INPUTNAME->EventMouseLkm(false);
        const int r = f.Update(Dt());
        INPUTNAME->Update(0);
        return r;
    };
    EXPECT_EQ(step(600, 600, 0), FLUING_FRAME::kFree);
    EXPECT_EQ(step(150, 150, 0), FLUING_FRAME::kMouseOver);
    EXPECT_EQ(step(150, 150, 1), FLUING_FRAME::kDrag);
    EXPECT_EQ(step(160, 150, 2), FLUING_FRAME::kDrag);
    EXPECT_EQ(step(160, 150, -1), FLUING_FRAME::kMouseOver);
    // A size button clicked: its step.
    const JST::fPOINT b3 = f.sizeButton3->position;
    step(static_cast<int>(b3.x), static_cast<int>(b3.y), 0);
    EXPECT_EQ(step(static_cast<int>(b3.x), static_cast<int>(b3.y), 1), FLUING_FRAME::kDrag);
    EXPECT_EQ(step(static_cast<int>(b3.x), static_cast<int>(b3.y), -1), FLUING_FRAME::kSize3);
}

} // namespace
} // namespace boardtest
