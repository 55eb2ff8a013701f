// Window events turned into calls on the input state and the application.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "app/Globals.h"

#include "app/MouseMapping.h"
#include "app/ST_GAME.h"
#include "app/VirtualKeys.h"

namespace {

SDL_Event Key(Uint32 type, SDL_Scancode sc, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    e.key.keysym.mod = mod;
    return e;
}

// A key as a given layout labels it.
SDL_Event LayoutKey(Uint32 type, SDL_Scancode sc, SDL_Keycode sym, Uint16 mod = 0) {
    SDL_Event e = Key(type, sc, mod);
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, utf8);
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
    } cases[] = {{960, 540, 512, 384}, {100, 540, 0, 384}, {240, 0, 0, 0}, {1679, 1079, 1023, 767}};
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

// While a button is held the pointer is captured and reported outside the
// window, with negative positions too: the logical position stays on the
// logical screen, at the edge the pointer left by.
TEST(MouseMapping, PointerOutsideTheWindowSticksToTheNearestEdge) {
    struct Screen {
        const char* name;
        JST::iPOINT offset, scaled, logical;
    } screens[] = {{"windowed", {0, 0}, {1024, 768}, {1024, 768}},
                   {"letterboxed", {240, 0}, {1440, 1080}, {1024, 768}}};
    for (const auto& s : screens) {
        int right = s.offset.x * 2 + s.scaled.x, bottom = s.offset.y * 2 + s.scaled.y;
        int midX = right / 2, midY = bottom / 2;
        struct Case {
            const char* where;
            int wx, wy, x, y;
        } cases[] = {
            {"left", -5, midY, 0, 384},          {"far left", -70000, midY, 0, 384},
            {"top", midX, -5, 512, 0},           {"far top", midX, -70000, 512, 0},
            {"right", right + 5, midY, 1023, 384}, {"far right", 70000, midY, 1023, 384},
            {"bottom", midX, bottom + 5, 512, 767}, {"far bottom", midX, 70000, 512, 767},
            {"corner", -3, -3, 0, 0},
        };
        for (const auto& c : cases) {
            JST::iPOINT p = ZEM::MapWindowToLogical(c.wx, c.wy, s.offset, s.scaled, s.logical);
            EXPECT_EQ(p, JST::iPOINT(c.x, c.y)) << s.name << " " << c.where;
        }
    }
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
                 {SDL_SCANCODE_F1, 112},      {SDL_SCANCODE_KP_PLUS, 107}, {SDL_SCANCODE_Z, 'Z'},
                 {SDL_SCANCODE_TAB, 9},       {SDL_SCANCODE_APPLICATION, 93}};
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

TEST(WindowEvents, AltGrTypesTextAndOnlyLeftAltStaysWithTheSystem) {
    struct Case {
        const char* what;
        SDL_Scancode sc;
        Uint16 mod;
        const char* typed;
        char16_t expected;
    } cases[] = {
        {"German AltGr+Q", SDL_SCANCODE_Q, KMOD_RALT, "@", u'@'},
        {"AltGr+E as X reports it", SDL_SCANCODE_E, KMOD_MODE, "\xE2\x82\xAC", u'\u20AC'},
        {"Polish AltGr+L", SDL_SCANCODE_L, KMOD_RALT | KMOD_LSHIFT, "\xC5\x81", u'\u0141'},
    };
    for (const auto& c : cases) {
        ZEM::ST_GAME game;
        ZEM::ST_INPUT& in = *game.GetInput();
        game.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_RALT, c.mod));
        game.HandleEvent(Key(SDL_KEYDOWN, c.sc, c.mod));
        game.HandleEvent(Text(c.typed));
        EXPECT_TRUE(in.Event()) << c.what;
        EXPECT_EQ(in.GetCharBuffer()[0], c.expected) << c.what;
    }
    ZEM::ST_GAME game;
    game.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_Q, KMOD_LALT));
    EXPECT_EQ(game.GetInput()->Key('Q'), 0);
    EXPECT_FALSE(game.GetInput()->Event());
}

TEST(WindowEvents, KeysWithoutACodeStillType) {
    {
        // The extra key of ISO keyboards.
        ZEM::ST_GAME game;
        ZEM::ST_INPUT& in = *game.GetInput();
        game.HandleEvent(LayoutKey(SDL_KEYDOWN, SDL_SCANCODE_NONUSBACKSLASH, '<'));
        game.HandleEvent(Text("<"));
        EXPECT_TRUE(in.Event());
        EXPECT_EQ(in.GetCharBuffer()[0], u'<');
        EXPECT_EQ(in.Key(ZEM::VK::OEM_102), 1);
    }
    {
        // Keypad division on a fresh input state (no earlier text to lean on).
        ZEM::ST_GAME game;
        ZEM::ST_INPUT& in = *game.GetInput();
        game.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_KP_DIVIDE));
        EXPECT_TRUE(in.Event());
        EXPECT_EQ(in.GetCharBuffer()[0], u'/');
        EXPECT_EQ(in.Key(ZEM::VK::DIVIDE), 1);
    }
    {
        // A key the game has no code for at all (the Japanese "ro" key).
        ZEM::ST_GAME game;
        ZEM::ST_INPUT& in = *game.GetInput();
        game.HandleEvent(LayoutKey(SDL_KEYDOWN, SDL_SCANCODE_INTERNATIONAL1, SDLK_UNKNOWN));
        EXPECT_FALSE(in.Event());
        game.HandleEvent(Text("\xE3\x82\x8D"));
        EXPECT_TRUE(in.Event());
        EXPECT_EQ(in.GetCharBuffer()[0], u'\u308D');
        // Typed text after a key with a code is that key's, not a second press.
        in.Update(0);
        game.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_KP_PLUS));
        game.HandleEvent(Text("+"));
        EXPECT_FALSE(in.Event());
    }
}

TEST(WindowEvents, F10AndReleasedShift) {
    ZEM::ST_GAME game;
    ZEM::ST_INPUT& in = *game.GetInput();
    game.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_F10));
    EXPECT_EQ(in.Key(ZEM::VK::F10), 0);
    game.HandleEvent(Key(SDL_KEYUP, SDL_SCANCODE_F10));
    EXPECT_EQ(in.Key(ZEM::VK::F10), 0);
    game.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_F9));
    EXPECT_EQ(in.Key(ZEM::VK::F1 + 8), 1);
    in.Update(0);
    // Shift let go in this update: the next letter is not shifted.
    game.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT));
    game.HandleEvent(Key(SDL_KEYUP, SDL_SCANCODE_LSHIFT));
    EXPECT_EQ(in.Key(ZEM::VK::SHIFT), 255);
    EXPECT_FALSE(in.IsKeyDown(ZEM::VK::SHIFT));
    game.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_K));
    EXPECT_EQ(in.GetCharBuffer()[0], u'k');
}

TEST(WindowEvents, LetterShortcutsFollowTheLayout) {
    struct Case {
        const char* layout;
        SDL_Scancode sc;
        SDL_Keycode sym;
        int vk;
    } cases[] = {
        {"French, the key left of Z types a", SDL_SCANCODE_Q, 'a', 'A'},
        {"French, the key of Q's place is A's place", SDL_SCANCODE_A, 'q', 'Q'},
        {"French, M beside L", SDL_SCANCODE_SEMICOLON, 'm', 'M'},
        {"French, comma where M is", SDL_SCANCODE_M, ',', 188},
        {"German Z", SDL_SCANCODE_Y, 'z', 'Z'},
        {"Russian keeps the Latin letter of the place", SDL_SCANCODE_Q, 0x439, 'Q'},
        {"digits go by place", SDL_SCANCODE_1, '&', '1'},
    };
    for (const auto& c : cases) {
        ZEM::ST_GAME game;
        ZEM::ST_INPUT& in = *game.GetInput();
        game.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, KMOD_LCTRL));
        game.HandleEvent(LayoutKey(SDL_KEYDOWN, c.sc, c.sym, KMOD_LCTRL));
        EXPECT_EQ(in.GetLastKey(), c.vk) << c.layout;
        EXPECT_EQ(in.Key(c.vk), 1) << c.layout;
        // Released under the same code, whatever the layout says by then.
        game.HandleEvent(LayoutKey(SDL_KEYUP, c.sc, SDLK_UNKNOWN));
        EXPECT_EQ(in.Key(c.vk), 255) << c.layout;
    }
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

// The loading thread holds cs for seconds at a time: focus changes meanwhile
// switch the state at once and run their callbacks when cs is free.
TEST(WindowEvents, FocusChangesWhileTheLockIsHeldDoNotWaitForIt) {
    ZEM::ST_GAME game;
    g_killed = g_restored = 0;
    game.SetKillFocusFunc([] {
        std::lock_guard<std::recursive_mutex> lock(cs);
        ++g_killed;
    });
    game.SetSetFocusFunc([] {
        std::lock_guard<std::recursive_mutex> lock(cs);
        ++g_restored;
    });
    std::atomic<bool> held{false}, release{false};
    auto holdLock = [&] {
        held = false;
        release = false;
        return std::thread([&] {
            std::lock_guard<std::recursive_mutex> lock(cs);
            held = true;
            // Let go in any case, so that a wait in the test fails instead of hanging.
            for (int i = 0; i < 500 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        });
    };
    std::thread loader = holdLock();
    while (!held) std::this_thread::yield();
    game.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(game.GetState(), ZEM::JENUM::GS_INACTIVE);
    EXPECT_EQ(g_killed, 0);
    game.RunPendingFocus();
    EXPECT_EQ(g_killed, 0);
    release = true;
    loader.join();
    game.RunPendingFocus();
    EXPECT_EQ(g_killed, 1);
    game.RunPendingFocus();
    EXPECT_EQ(g_killed, 1); // once

    // Lost and regained while locked: only the latest change runs.
    loader = holdLock();
    while (!held) std::this_thread::yield();
    game.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    game.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(game.GetState(), ZEM::JENUM::GS_ACTIVE);
    release = true;
    loader.join();
    game.RunPendingFocus();
    EXPECT_EQ(g_killed, 1);
    EXPECT_EQ(g_restored, 1);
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
