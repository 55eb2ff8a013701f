// Horizontal and vertical sliders: value mapping, dragging, the step buttons
// and their limits, driven through the input state as the window feeds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlWindow.h"
#include "app/Globals.h"
#include "ui/JBUTTONMAP4.h"
#include "ui/JSLIDER.h"
#include "ui/JVSLIDER.h"
#include "app/ST_INPUT.h"
#include "ui/SliderTrack.h"
#include "TestSupport.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00;

std::string Bands(const testsupport::TempDir& dir, const char* name, int w, int h, std::vector<uint32_t> colours) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    int n = static_cast<int>(colours.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = colours[static_cast<size_t>(x * n / w)];
    std::string path = dir / name;
    EXPECT_TRUE(testsupport::GlWindow::SavePng(path, px, w, h));
    return path;
}

// The game's slider art has these sizes: strips 40 wide, 56 high; step
// buttons of four 40 x 40 frames.
class Sliders : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(win.ok());
        in = INPUTNAME;
        strips = Bands(dir, "slider.png", 160, 56, {kRed, kGreen, kBlue, kYellow});
        button = Bands(dir, "button.png", 160, 40, {0xFF808080, 0xFF909090, 0xFFA0A0A0, 0xFF404040});
    }

    template <class Control>
    int Frame(Control& c, int x, int y, int left = 0) {
        if (x != in->GetMouseX() || y != in->GetMouseY()) in->EventMouseMove(x, y);
        if (left > 0) in->EventMouseLkm(true);
        if (left < 0) in->EventMouseLkm(false);
        int r = c.Update(win.game().GetDt());
        in->Update(0);
        return r;
    }
    // Press, hold and release at one point; the results of the three frames summed.
    template <class Control>
    int Click(Control& c, int x, int y) {
        return Frame(c, x, y, +1) + Frame(c, x, y) + Frame(c, x, y, -1) + Frame(c, x + 1, y);
    }
    // Grab at (x0, y0), move to (x1, y1) and release there; the last move's result.
    template <class Control>
    int Drag(Control& c, int x0, int y0, int x1, int y1) {
        Frame(c, x0, y0, +1);
        int r = Frame(c, x1, y1);
        Frame(c, x1, y1, -1);
        Frame(c, x1, y1 + 200);
        return r;
    }

    std::unique_ptr<ZEM::JSLIDER_E> Horizontal(float length = 1040.0f) {
        auto s = std::make_unique<ZEM::JSLIDER_E>(strips.c_str(), button.c_str(), button.c_str());
        s->SetTotalSize(length);
        s->SetPos(100, 300);
        return s;
    }
    std::unique_ptr<JVSLIDER_E> Vertical(float length = 440.0f) {
        auto s = std::make_unique<JVSLIDER_E>(strips.c_str(), button.c_str(), button.c_str());
        s->SetTotalSize(length);
        s->SetPos(400, 50);
        return s;
    }

    testsupport::GlWindow win{1280, 600};
    testsupport::TempDir dir;
    ZEM::ST_INPUT* in = nullptr;
    std::string strips, button;
};

} // namespace

TEST_F(Sliders, HorizontalMapsPercentToValueAndKnob) {
    auto s = Horizontal(); // knob travel 1000 pixels: 120 ... 1120
    EXPECT_FLOAT_EQ(s->grabRadius, 28.0f);
    EXPECT_FLOAT_EQ(s->knobX, 120.0f);
    EXPECT_FLOAT_EQ(s->knobY, 300.0f);
    // The step buttons sit at the caps: an eighth of a frame left, a quarter right.
    EXPECT_EQ(s->minusButton->position.x, 95.0f);
    EXPECT_EQ(s->plusButton->position.x, 1150.0f);
    EXPECT_EQ(s->SetValue(50), 0);
    EXPECT_FLOAT_EQ(s->GetValue(), 50.0f);
    EXPECT_FLOAT_EQ(s->knobX, 620.0f);

    struct Case {
        int min, max, percent;
        float value;
    } cases[] = {{0, 100, 0, 0}, {0, 100, 100, 100}, {3, 15, 50, 9}, {3, 15, 25, 6}, {0, 100, 150, 100},
                 {0, 100, -20, 0}, {5, 5, 50, 5}};
    for (const Case& c : cases) {
        s->SetMin(c.min);
        s->SetMax(c.max);
        s->SetValue(c.percent);
        EXPECT_FLOAT_EQ(s->GetValue(), c.value) << c.min << ".." << c.max << " at " << c.percent << "%";
        EXPECT_GE(s->knobX, 120.0f);
        EXPECT_LE(s->knobX, 1120.0f);
    }
}

TEST_F(Sliders, StepsMoveOneUnitWithinTheRange) {
    auto s = Horizontal();
    s->SetMin(3);
    s->SetMax(15);
    EXPECT_FLOAT_EQ(s->GetValue(), 3.0f);
    EXPECT_FLOAT_EQ(s->knobX, 120.0f);
    const int minusX = 80, plusX = 1165, y = 300; // the buttons' outer halves, clear of the knob
    EXPECT_EQ(Click(*s, plusX, y), 1);
    EXPECT_FLOAT_EQ(s->GetValue(), 4.0f);
    EXPECT_NEAR(s->knobX, 120.0f + 1000.0f / 12, 1e-3);
    EXPECT_EQ(Click(*s, minusX, y), 1);
    EXPECT_EQ(Click(*s, minusX, y), 0); // at the minimum: nothing
    EXPECT_FLOAT_EQ(s->GetValue(), 3.0f);
    s->SetValue(100);
    EXPECT_EQ(Click(*s, plusX, y), 0); // at the maximum: nothing
    EXPECT_FLOAT_EQ(s->GetValue(), 15.0f);

    // A fraction is kept by a step, but a step never leaves the range.
    struct Case {
        int percent, button;
        float before, after;
    } cases[] = {{50, minusX, 9.0f, 8.0f}, {4, minusX, 3.48f, 3.0f}, {96, plusX, 14.52f, 15.0f},
                 {60, plusX, 10.2f, 11.2f}};
    for (const Case& c : cases) {
        s->SetValue(c.percent);
        ASSERT_NEAR(s->GetValue(), c.before, 1e-4);
        EXPECT_EQ(Click(*s, c.button, y), 1);
        EXPECT_NEAR(s->GetValue(), c.after, 1e-4) << c.before;
        EXPECT_GE(s->knobX, 120.0f);
        EXPECT_LE(s->knobX, 1120.0f);
    }
}

TEST_F(Sliders, DraggingFollowsTheMouseAndStopsAtTheEnds) {
    auto s = Horizontal();
    // A drag to 50.4 % on 0 ... 100; a minus step then keeps the fraction.
    EXPECT_EQ(Drag(*s, 121, 300, 624, 310), 1);
    EXPECT_NEAR(s->GetValue(), 50.4f, 1e-4);
    EXPECT_FLOAT_EQ(s->knobX, 624.0f);
    EXPECT_EQ(Click(*s, 80, 300), 1);
    EXPECT_NEAR(s->GetValue(), 49.4f, 1e-4);

    Drag(*s, static_cast<int>(s->knobX), 300, 2000, 300);
    EXPECT_FLOAT_EQ(s->GetValue(), 100.0f);
    EXPECT_FLOAT_EQ(s->knobX, 1120.0f);
    Drag(*s, 1120, 300, -50, 300);
    EXPECT_FLOAT_EQ(s->GetValue(), 0.0f);
    EXPECT_FLOAT_EQ(s->knobX, 120.0f);

    // Grabbed and released without moving: no change reported.
    EXPECT_EQ(Frame(*s, 120, 300, +1), 0);
    EXPECT_EQ(Frame(*s, 120, 300, -1), 0);
    EXPECT_EQ(Frame(*s, 120, 300), 0);
    EXPECT_FLOAT_EQ(s->GetValue(), 0.0f);
    // A press on the bar away from the knob does nothing.
    EXPECT_EQ(Drag(*s, 700, 300, 800, 300), 0);
    EXPECT_FLOAT_EQ(s->GetValue(), 0.0f);
}

TEST_F(Sliders, EmptyRangeAndLoweredMaximum) {
    auto s = Horizontal();
    s->SetMin(5);
    s->SetMax(5);
    EXPECT_EQ(Click(*s, 1165, 300), 0);
    EXPECT_EQ(Click(*s, 80, 300), 0);
    Drag(*s, 121, 300, 600, 300);
    EXPECT_FLOAT_EQ(s->GetValue(), 5.0f);

    // A maximum set below the value takes the value (and the knob) with it.
    auto h = Horizontal();
    h->SetValue(80);
    h->SetMax(40);
    EXPECT_FLOAT_EQ(h->GetValue(), 40.0f);
    EXPECT_FLOAT_EQ(h->knobX, 1120.0f);

    auto v = Vertical();
    v->SetMaxMin(0, 4);
    v->SetValue(4);
    v->SetMax(2);
    EXPECT_EQ(v->GetValue(), 2);
    EXPECT_FLOAT_EQ(v->percent, 100.0f);
    v->SetMax(6); // a higher maximum leaves the value alone
    EXPECT_EQ(v->GetValue(), 2);
    v->SetMax(0);
    EXPECT_EQ(v->GetValue(), 0);
    EXPECT_EQ(v->SetValue(3), 0);
    EXPECT_EQ(v->GetValue(), 0);
    EXPECT_EQ(Click(*v, 400, 530), 0);
}

TEST_F(Sliders, VerticalScrollsRowsAndTruncatesItsValue) {
    auto v = Vertical(); // knob travel 70 ... 470
    v->SetMaxMin(0, 4);
    v->SetValue(2);
    EXPECT_FLOAT_EQ(v->percent, 50.0f);
    EXPECT_FLOAT_EQ(v->knobY, 270.0f);
    EXPECT_FLOAT_EQ(v->knobX, 400.0f);
    EXPECT_EQ(v->minusButton->position.y, 45.0f);
    EXPECT_EQ(v->plusButton->position.y, 500.0f);
    // Minus above, plus below; each step is one row.
    EXPECT_EQ(Click(*v, 400, 515), 1);
    EXPECT_EQ(v->GetValue(), 3);
    EXPECT_EQ(Click(*v, 400, 30), 1);
    EXPECT_EQ(Click(*v, 400, 30), 1);
    EXPECT_EQ(Click(*v, 400, 30), 1);
    EXPECT_EQ(Click(*v, 400, 30), 0);
    EXPECT_EQ(v->GetValue(), 0);
    // Dragging three fifths of the way down shows row 2 (2.4 truncated).
    EXPECT_EQ(Drag(*v, 400, 71, 405, 310), 1);
    EXPECT_EQ(v->GetValue(), 2);
    EXPECT_EQ(v->minusButton->GetState(), JBUTTONMAP4::NORMAL);
}

TEST_F(Sliders, DrawsCapsBarAndKnobAlongTheBar) {
    auto s = Horizontal(440.0f); // caps at 100 and 540, knob travel 120 ... 520
    s->SetValue(50);
    std::vector<uint32_t> px = win.Frame([&] { s->Render(); });
    auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * win.width() + x] | 0xFF000000u; };
    EXPECT_EQ(at(117, 300), kRed);   // start cap: 80 ... 120 (the minus button covers 75 ... 115)
    EXPECT_EQ(at(200, 300), kGreen); // bar: 120 ... 520
    EXPECT_EQ(at(525, 320), kBlue);  // end cap: 520 ... 560 (the plus button from 530)
    EXPECT_EQ(at(320, 300), kYellow); // knob at 320: 300 ... 340
    EXPECT_EQ(at(295, 300), kGreen);
    EXPECT_EQ(at(345, 300), kGreen);
    EXPECT_NE(at(200, 330), kGreen); // 56 high: 272 ... 328

    // The vertical slider turns the strips a quarter: the caps lie above and below.
    auto v = Vertical(440.0f); // caps at 50 and 490, 56 wide about x = 400
    v->SetMaxMin(0, 4);
    v->SetValue(2);
    px = win.Frame([&] { v->Render(); });
    EXPECT_EQ(at(400, 67), kRed); // 30 ... 70, the minus button to 65
    EXPECT_EQ(at(400, 200), kGreen);
    EXPECT_EQ(at(425, 200), kGreen);
    EXPECT_NE(at(431, 200), kGreen);
    EXPECT_EQ(at(400, 260), kYellow); // knob at 270: 250 ... 290
    EXPECT_EQ(at(400, 475), kBlue);   // 470 ... 510, the plus button from 480

    // Nothing to scroll: nothing drawn.
    v->SetMaxMin(0, 0);
    px = win.Frame([&] { v->Render(); });
    EXPECT_NE(at(400, 67), kRed);
    EXPECT_NE(at(400, 200), kGreen);
}

// A curved track: every whole value comes back from its knob place, and the
// low values are further apart on the bar than the high ones.
TEST(SliderTrackCurve, WholeValuesRoundTripAndLowValuesGetMoreRoom) {
    namespace track = ZEM::slider_track;
    for (const float curve : {1.0f, 1.6f, 2.5f}) {
        float last = -1.0f;
        for (int v = 3; v <= 40; ++v) {
            const float p = track::PercentOf(3.0f, 40.0f, static_cast<float>(v), curve);
            EXPECT_NEAR(track::ValueOf(3.0f, 40.0f, p, curve), static_cast<float>(v), 1e-3f) << curve << " " << v;
            EXPECT_GT(p, last) << curve << " " << v;
            last = p;
        }
        EXPECT_FLOAT_EQ(track::PercentOf(3.0f, 40.0f, 40.0f, curve), 100.0f);
        EXPECT_FLOAT_EQ(track::ValueOf(3.0f, 40.0f, 0.0f, curve), 3.0f);
    }
    const auto step = [](int v) {
        return track::PercentOf(3.0f, 40.0f, static_cast<float>(v + 1), 1.6f) -
               track::PercentOf(3.0f, 40.0f, static_cast<float>(v), 1.6f);
    };
    EXPECT_GT(step(3), 3.0f * step(39));
}
