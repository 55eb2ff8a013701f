// Window events turned into calls on the input state and the application.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "MouseMapping.h"
#include "ST_GAME.h"
#include "VirtualKeys.h"

namespace {

SDL_Event Key(Uint32 type, SDL_Scancode sc, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

int g_killed = 0, g_restored = 0;

} // namespace

TEST(MouseMapping, LetterboxedScreenMapsToLogicalPixels) {
    // 1024 x 768 shown on 1920 x 1080: scaled 1440 x 1080 with 240-pixel bars.
    JST::iPOINT off(240, 0), scaled(1440, 1080), logical(1024, 768);
    struct Case {
        int wx, wy, x, y;
    } cases[] = {{960, 540, 512, 384}, {100, 540, -99, 384}, {240, 0, 0, 0}, {1679, 1079, 1023, 767}};
    for (const auto& c : cases) {
        JST::iPOINT p = ZEM::MapWindowToLogical(c.wx, c.wy, off, scaled, logical);
        EXPECT_EQ(p.x, c.x) << c.wx;
        EXPECT_EQ(p.y, c.y) << c.wy;
    }
    // One to one when the logical screen is the back buffer.
    JST::iPOINT same(1024, 768);
    JST::iPOINT p = ZEM::MapWindowToLogical(333, 444, JST::iPOINT(0, 0), same, same);
    EXPECT_EQ(p, JST::iPOINT(333, 444));
}

TEST(WindowEvents, KeysReachTheInputStateAsVirtualKeysWithTheirText) {
    ZEM::ST_GAME game;
    ZEM::ST_INPUT& in = *game.GetInput();
    game.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_A));
    EXPECT_EQ(in.Key('A'), 1);
    EXPECT_TRUE(in.Event());
    EXPECT_EQ(in.GetLastChar(), 'A');
    EXPECT_EQ(in.GetCharBuffer()[0], u'a');
    in.Update(0);
    // Shift held: letters come in upper case.
    game.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT));
    game.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_B, KMOD_LSHIFT));
    EXPECT_EQ(in.GetCharBuffer()[0], u'B');
    EXPECT_EQ(in.Key(16), 1);
    game.HandleEvent(Key(SDL_KEYUP, SDL_SCANCODE_LSHIFT));
    in.Update(0);
    // A key without text leaves the letter in the buffer.
    game.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    EXPECT_EQ(in.GetLastKey(), 37);
    EXPECT_EQ(in.GetCharBuffer()[0], u'B');
    struct Code {
        SDL_Scancode sc;
        int vk;
    } codes[] = {{SDL_SCANCODE_BACKSPACE, 8}, {SDL_SCANCODE_RETURN, 13}, {SDL_SCANCODE_ESCAPE, 27},
                 {SDL_SCANCODE_END, 35},      {SDL_SCANCODE_HOME, 36},   {SDL_SCANCODE_DOWN, 40},
                 {SDL_SCANCODE_INSERT, 45},   {SDL_SCANCODE_DELETE, 46}, {SDL_SCANCODE_7, '7'},
                 {SDL_SCANCODE_F1, 112},      {SDL_SCANCODE_KP_PLUS, 107}, {SDL_SCANCODE_Z, 'Z'}};
    for (const auto& c : codes) EXPECT_EQ(ZEM::VirtualKeyFromScancode(c.sc), c.vk) << c.vk;
}

TEST(WindowEvents, TypedTextReplacesTheKeyText) {
    ZEM::ST_GAME game;
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "\xD0\x96"); // Ж
    game.HandleEvent(e);
    EXPECT_EQ(game.GetInput()->GetCharBuffer()[0], u'\u0416');
}

TEST(WindowEvents, AltCombinationsStayWithTheSystem) {
    ZEM::ST_GAME game;
    game.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_F4, KMOD_LALT));
    EXPECT_EQ(game.GetInput()->Key(115), 0);
}

TEST(WindowEvents, ButtonsAndFocusAndClose) {
    ZEM::ST_GAME game;
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.button = SDL_BUTTON_RIGHT;
    game.HandleEvent(b);
    EXPECT_EQ(game.GetInput()->Rkm(), 1);
    b.type = SDL_MOUSEBUTTONUP;
    game.HandleEvent(b);
    EXPECT_EQ(game.GetInput()->Rkm(), -1);

    g_killed = g_restored = 0;
    game.SetKillFocusFunc([] { ++g_killed; });
    game.SetSetFocusFunc([] { ++g_restored; });
    game.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(game.GetState(), ZEM::JENUM::GS_INACTIVE);
    game.HandleEvent(Window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(g_killed, 2); // every message calls back, also without a change
    game.HandleEvent(Window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(game.GetState(), ZEM::JENUM::GS_ACTIVE);
    EXPECT_EQ(g_restored, 1);

    SDL_Event q{};
    q.type = SDL_QUIT;
    // Run's loop has not started; the close request just clears the flag.
    game.HandleEvent(q);
    EXPECT_FALSE(game.IsRunning());
}

TEST(Application, DesktopSmallerThanTheSmallestScreenIsRefused) {
    ZEM::ST_GAME game;
    for (JST::iPOINT desktop : {JST::iPOINT(1023, 768), JST::iPOINT(1024, 767), JST::iPOINT(800, 600)}) {
        game.systemResolution = desktop;
        EXPECT_EQ(game.Init("Kusochki", "Kusochki"), -2) << desktop.x << "x" << desktop.y;
        EXPECT_EQ(game.GetWindow(), nullptr); // nothing else happened
    }
}

TEST(Application, CursorVisibilityFollowsTheLastRequest) {
    ZEM::ST_GAME game;
    for (int i = 0; i < 3; ++i) game.ShowCursor(false);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    game.ShowCursor(true);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}
