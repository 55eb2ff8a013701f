// Buttons, check boxes and the cursor, driven through the input state as the
// window layer feeds it, and drawn by the real renderer.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ui/BUTTONACT.h"
#include "GlWindow.h"
#include "app/Globals.h"
#include "ui/JBUTTON.h"
#include "ui/JBUTTONCHK.h"
#include "ui/JBUTTONMAP4.h"
#include "render/JFONT.h"
#include "ui/JMOUSEB.h"
#include "platform/ST_A.h"
#include "app/ST_INPUT.h"
#include "TestSupport.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00;

// An image of w x h pixels in n equal vertical bands of the given colours.
std::string Bands(const testsupport::TempDir& dir, const char* name, int w, int h, std::vector<uint32_t> colours) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    int n = static_cast<int>(colours.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = colours[static_cast<size_t>(x * n / w)];
    std::string path = dir / name;
    EXPECT_TRUE(testsupport::GlWindow::SavePng(path, px, w, h));
    return path;
}

class Buttons : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(win.ok());
        in = INPUTNAME;
        fourFrames = Bands(dir, "four.png", 400, 50, {kRed, kGreen, kBlue, kYellow});
    }

    // One frame as the main loop runs it: the window's events, the
    // control's update, then the input ageing.
    template <class Control>
    int Frame(Control& c, int x, int y, int left = 0) {
        if (x != in->GetMouseX() || y != in->GetMouseY()) in->EventMouseMove(x, y);
        if (left > 0) in->EventMouseLkm(true);
        if (left < 0) in->EventMouseLkm(false);
        int r = c.Update(win.game().GetDt());
        in->Update(0);
        return r;
    }

    uint32_t DrawnAt(JSPRITE& s, int x, int y) {
        std::vector<uint32_t> px = win.Frame([&] { s.Render(); });
        return px[static_cast<size_t>(y) * win.width() + x] | 0xFF000000u;
    }

    testsupport::GlWindow win{800, 600};
    testsupport::TempDir dir;
    ZEM::ST_INPUT* in = nullptr;
    std::string fourFrames;
};

} // namespace

TEST_F(Buttons, FourFrameButtonHitsOneQuarterCentredOnItsPosition) {
    JBUTTONMAP4 b(fourFrames.c_str());
    EXPECT_EQ(b.frameSize, JST::iPOINT(100, 50));
    EXPECT_EQ(b.GetW(), 100);
    EXPECT_EQ(b.GetHeight(), 50);
    b.SetPos(300, 200);
    struct Case {
        int x, y, state;
    } cases[] = {{300, 200, 1}, {251, 176, 1}, {349, 224, 1}, {250, 200, 0}, {350, 200, 0}, {300, 175, 0},
                 {300, 225, 0}};
    for (const Case& c : cases) {
        Frame(b, c.x, c.y);
        EXPECT_EQ(b.GetState(), c.state) << c.x << "," << c.y;
    }
    // Scaling changes the drawing, not the hit rectangle.
    b.SetSize(2.0f);
    EXPECT_FLOAT_EQ(b.size.x, 0.5f);
    EXPECT_FLOAT_EQ(b.size.y, 2.0f);
    Frame(b, 360, 200);
    EXPECT_EQ(b.GetState(), 0);
    Frame(b, 340, 200);
    EXPECT_EQ(b.GetState(), 1);
}

TEST_F(Buttons, AClickIsAPressAndAReleaseBothInside) {
    JBUTTONMAP4 b(fourFrames.c_str());
    b.SetPos(300, 200);
    // Press, hold, release inside: one click, on the release.
    EXPECT_EQ(Frame(b, 300, 200, +1), 0);
    EXPECT_EQ(b.GetState(), 2);
    EXPECT_EQ(Frame(b, 310, 205), 0);
    EXPECT_EQ(b.GetState(), 2);
    EXPECT_EQ(Frame(b, 310, 205, -1), 1);
    EXPECT_EQ(Frame(b, 310, 205), 0);
    EXPECT_EQ(b.GetState(), 1);

    // Press, move off, release: nothing.
    Frame(b, 300, 200, +1);
    EXPECT_EQ(Frame(b, 500, 200), 0);
    EXPECT_EQ(b.GetState(), 0);
    EXPECT_EQ(Frame(b, 500, 200, -1), 0);
    // Press, move off and back while held, release inside: no click either,
    // since leaving dropped the press.
    Frame(b, 300, 200, +1);
    Frame(b, 500, 200);
    Frame(b, 300, 200);
    EXPECT_EQ(Frame(b, 300, 200, -1), 0);

    // Pressed elsewhere, released over the button: nothing.
    Frame(b, 600, 500, +1);
    Frame(b, 300, 200);
    EXPECT_EQ(Frame(b, 300, 200, -1), 0);
}

TEST_F(Buttons, DisabledButtonShowsItsFrameAndStillReportsClicks) {
    JBUTTONMAP4 b(fourFrames.c_str());
    b.SetPos(300, 200);
    EXPECT_EQ(DrawnAt(b, 300, 200), kRed);
    Frame(b, 300, 200);
    EXPECT_EQ(DrawnAt(b, 300, 200), kGreen);
    Frame(b, 300, 200, +1);
    EXPECT_EQ(DrawnAt(b, 300, 200), kBlue);
    // One quarter drawn at its natural size: 100 pixels wide.
    EXPECT_EQ(DrawnAt(b, 252, 200), kBlue);
    EXPECT_NE(DrawnAt(b, 248, 200), kBlue);

    b.Activate(false);
    EXPECT_EQ(b.GetState(), 3);
    EXPECT_EQ(DrawnAt(b, 300, 200), kYellow);
    EXPECT_EQ(Frame(b, 300, 200, -1), 1);
    EXPECT_EQ(Frame(b, 300, 200), 0);
    EXPECT_EQ(b.GetState(), 3);
    b.Activate(true);
    EXPECT_EQ(b.GetState(), 0);
    EXPECT_EQ(DrawnAt(b, 300, 200), kRed);
}

namespace {
std::vector<std::string> calls;
void Action() { calls.push_back("action"); }
void DataAction(void* d) { calls.push_back("data " + std::to_string(reinterpret_cast<intptr_t>(d))); }
void TagAction(void* d) { calls.push_back("tag " + std::to_string(static_cast<BUTTONACT*>(d)->tag)); }
} // namespace

TEST_F(Buttons, ActionButtonsRunTheirActionsOnClick) {
    calls.clear();
    BUTTONACT a(fourFrames.c_str(), Action);
    a.dataAction = DataAction;
    a.data = reinterpret_cast<void*>(7);
    a.SetPos(300, 200);
    EXPECT_EQ(a.GetState(), 0);
    Frame(a, 300, 200, +1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Frame(a, 300, 200, -1), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"action", "data 7"}));

    calls.clear();
    BUTTONACT t(fourFrames.c_str(), TagAction, 42);
    EXPECT_EQ(t.data, &t);
    t.SetPos(600, 400);
    Frame(t, 600, 400, +1);
    EXPECT_EQ(Frame(t, 600, 400, -1), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"tag 42"}));
}

TEST_F(Buttons, OverSoundPlaysOncePerEntry) {
    ZEM::ST_SS* sound = win.game().GetSoundSystem();
    ASSERT_TRUE(sound->IsEnabled());
    // A long silent sample in several-stream mode: every play is a new voice.
    std::string wav = "RIFF";
    uint32_t frames = 22050 * 4, data = frames * 4;
    auto u32 = [&](uint32_t v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
    u32(36 + data);
    wav += "WAVEfmt ";
    u32(16), u16(1), u16(2), u32(22050), u32(22050 * 4), u16(4), u16(16);
    wav += "data";
    u32(data);
    wav.append(data, '\0');
    std::unique_ptr<ZEM::ST_A> over(sound->GetSound(&wav[0], static_cast<unsigned>(wav.size())));
    over->setMultistriam(true);

    BUTTONACT b(fourFrames.c_str(), Action);
    b.SetOver(over.get());
    b.SetPos(300, 200);
    Frame(b, 500, 500);
    EXPECT_EQ(Mix_Playing(-1), 0);
    Frame(b, 300, 200);
    EXPECT_EQ(Mix_Playing(-1), 1);
    Frame(b, 310, 200);
    Frame(b, 320, 200);
    EXPECT_EQ(Mix_Playing(-1), 1);
    Frame(b, 500, 500);
    Frame(b, 300, 200);
    EXPECT_EQ(Mix_Playing(-1), 2);
    Mix_HaltChannel(-1);
}

TEST_F(Buttons, PlainButtonReportsTheEventOverIt) {
    JBUTTON b(Bands(dir, "plain.png", 60, 40, {kRed}).c_str());
    EXPECT_EQ(b.width, 60);
    EXPECT_EQ(b.height, 40);
    b.SetPos(100, 100);
    EXPECT_EQ(Frame(b, 100, 100, +1), 1);
    Frame(b, 100, 100, -1);
    in->EventMouseRkm(true);
    EXPECT_EQ(Frame(b, 100, 100), 2);
    in->EventMouseRkm(false);
    in->Update(0);
    in->EventMouseDblClick();
    EXPECT_EQ(Frame(b, 100, 100), 3);
    EXPECT_EQ(Frame(b, 200, 100, +1), 0);
    Frame(b, 200, 100, -1);
    // Its hit rectangle follows its scale.
    b.SetSize(2.0f);
    EXPECT_EQ(Frame(b, 155, 100, +1), 1);
    EXPECT_TRUE(b.IsMouseInButton());
    EXPECT_FLOAT_EQ(b.HowFar(103, 104), 5.0f);
    EXPECT_FLOAT_EQ(b.HowFarPsnt(103, 104), 0.125f);
}

TEST_F(Buttons, CheckBoxTogglesOnThePressOnly) {
    JBUTTONCHK c(Bands(dir, "check.png", 40, 20, {kRed, kGreen}).c_str());
    EXPECT_EQ(c.radius, 10);
    c.SetPos(100, 100);
    EXPECT_EQ(DrawnAt(c, 100, 100), kRed);
    EXPECT_EQ(Frame(c, 105, 105, +1), 1);
    EXPECT_EQ(c.GetState(), 1);
    EXPECT_EQ(Frame(c, 105, 105), 0);
    EXPECT_EQ(Frame(c, 105, 105, -1), 0);
    EXPECT_EQ(c.GetState(), 1);
    EXPECT_EQ(DrawnAt(c, 100, 100), kGreen);
    // Out of reach: distance 10 is not less than the radius.
    EXPECT_EQ(Frame(c, 110, 100, +1), 0);
    Frame(c, 110, 100, -1);
    EXPECT_EQ(Frame(c, 100, 100, +1), 1);
    EXPECT_EQ(c.GetState(), 0);
    EXPECT_EQ(DrawnAt(c, 100, 100), kRed);
}

TEST_F(Buttons, CursorFollowsTheMouseAndBlacksOutTheMargins) {
    JMOUSEB m(Bands(dir, "cursor.png", 16, 16, {kYellow}).c_str());
    m.CalculateHotSpot(ZEM::JENUM::HS_TOP_LEFT);
    in->EventMouseMove(40, 50);
    m.Update(win.game().GetDt());
    EXPECT_FLOAT_EQ(m.position.x, 40.0f);
    EXPECT_FLOAT_EQ(m.position.y, 50.0f);
    // 800 x 600 shown on a 1000 x 600 back buffer: 100-pixel bars left and right.
    win.SetMode(1000, 600, 800, 600);
    win.game().SetClearColor(static_cast<int>(0xFF336699u));
    std::vector<uint32_t> px = win.Frame([] {}, [&] { m.Render(); });
    auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * 1000 + x] | 0xFF000000u; };
    EXPECT_EQ(at(50, 300), 0xFF000000u);
    EXPECT_EQ(at(950, 300), 0xFF000000u);
    EXPECT_TRUE(testsupport::NearRgb(at(500, 300), 0xFF336699u)) << testsupport::Hex(at(500, 300));
    // The cursor is drawn in the game's view: logical (40, 50) is back-buffer (140, 50).
    EXPECT_EQ(at(145, 55), kYellow);
}

TEST_F(Buttons, ToolTipShowsWhileHoveredOverTheButtonsTopEdge) {
    // A one-glyph font: "A" is an 8 x 8 white square.
    std::vector<uint32_t> page(16 * 16, 0xFFFFFFFFu);
    ASSERT_TRUE(testsupport::GlWindow::SavePng(dir / "page.png", page, 16, 16));
    testsupport::WriteFile(dir / "tip.fnt",
                           "<font><info size=\"8\"/><pages><page id=\"0\" file=\"" + (dir / "page.png") +
                               "\"/></pages><chars count=\"1\"><char id=\"65\" x=\"0\" y=\"0\" width=\"8\" "
                               "height=\"8\" xoffset=\"0\" yoffset=\"0\"/></chars></font>");
    ZEM::JFONT font((dir / "tip.fnt").c_str(), 0);
    ASSERT_EQ(font.GetStringLenght("AAAA"), 40);

    BUTTONACT b(fourFrames.c_str(), Action);
    b.tip = "AAAA";
    b.tipFont = &font;
    b.tipBackColor = 0xFF00FFFF;
    b.SetPos(300, 200);
    auto boxPixel = [&] {
        std::vector<uint32_t> px = win.Frame([&] {
            b.Render();
            b.RenderTip();
        });
        // Inside the box (x 275...333, y 169...182), left of the text.
        return px[172 * 800 + 277] | 0xFF000000u;
    };
    win.game().GetTimer()->SetDelta(0.016f); // a frame's time passes between updates
    Frame(b, 500, 500);
    EXPECT_FALSE(b.showTip);
    EXPECT_NE(boxPixel(), 0xFF00FFFFu);
    Frame(b, 300, 200); // the hover starts
    Frame(b, 300, 200); // and the tip follows it
    EXPECT_TRUE(b.showTip);
    EXPECT_EQ(boxPixel(), 0xFF00FFFFu);
    Frame(b, 500, 500);
    Frame(b, 500, 500);
    EXPECT_FALSE(b.showTip);
    EXPECT_NE(boxPixel(), 0xFF00FFFFu);
}
