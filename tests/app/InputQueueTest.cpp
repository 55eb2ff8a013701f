// Input waits in order for the frame that answers it: a frame takes events
// up to the first one that would overwrite a state it already holds, so a
// click or a key tap quicker than a frame is still seen as a press and then
// a release.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/InputQueue.h"
#include "app/ST_GAME.h"

namespace {

SDL_Event Button(bool down, Uint8 button) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.clicks = 1;
    return e;
}

SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x, e.motion.y = y;
    return e;
}

SDL_Event Key(bool down, SDL_Scancode sc, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Text(const char* s) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, s, sizeof e.text.text);
    return e;
}

// One letter per event, so a case reads as a string: D/U left button down
// and up, r/R right button down and up, m pointer motion, a/A key A down
// and up, b key B down, k key A repeat, t text.
SDL_Event FromLetter(char c) {
    switch (c) {
    case 'D': return Button(true, SDL_BUTTON_LEFT);
    case 'U': return Button(false, SDL_BUTTON_LEFT);
    case 'r': return Button(true, SDL_BUTTON_RIGHT);
    case 'R': return Button(false, SDL_BUTTON_RIGHT);
    case 'm': return Motion(10, 10);
    case 'a': return Key(true, SDL_SCANCODE_A);
    case 'A': return Key(false, SDL_SCANCODE_A);
    case 'b': return Key(true, SDL_SCANCODE_B);
    case 'k': return Key(true, SDL_SCANCODE_A, true);
    default: return Text("x");
    }
}

} // namespace

TEST(InputQueue, EachFrameTakesEventsUpToTheFirstThatWouldOverwriteItsState) {
    struct Case {
        const char* events;
        std::vector<std::string> frames;  // what each frame takes
    } cases[] = {
        {"mmm", {"mmm"}},
        {"DU", {"D", "U"}},                // a click quicker than a frame
        {"mDmU", {"mD", "mU"}},            // pressed and released where they happened
        {"DrUR", {"Dr", "UR"}},            // two buttons, each once a frame
        {"DUDU", {"D", "U", "D", "U"}},    // a double click
        {"atAbtA", {"at", "Abt", "A"}},    // typing: one key's press and text a frame
        {"akkkA", {"akkk", "A"}},          // the keyboard's repeats are no new press
        {"ab", {"a", "b"}},                // two keys pressed in one frame come one a frame
        {"tt", {"t", "t"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        ZEM::InputQueue q;
        for (const char* p = c.events; *p; ++p) q.Push(FromLetter(*p));
        std::vector<std::string> frames;
        std::vector<SDL_Event> taken;
        for (int i = 0; i < 10 && !q.Empty(); ++i) {
            q.TakeFrame(taken);
            ASSERT_FALSE(taken.empty()) << c.events << ": a frame took nothing";
            std::string f;
            for (const SDL_Event& e : taken) {
                for (char l : std::string("DUrRmaAbkt")) {
                    const SDL_Event like = FromLetter(l);
                    if (std::memcmp(&e, &like, sizeof e) == 0) {
                        f += l;
                        break;
                    }
                }
            }
            frames.push_back(f);
        }
        EXPECT_EQ(frames, c.frames) << c.events;
    }
}

// Through the application's own path: a right click whose press and release
// both came before the frame is seen by the game as a press in one update
// and a release in the next (a quick right click turns a piece).
TEST(InputQueue, AQuickClickReachesTheGameAsAPressAndThenARelease) {
    static std::vector<int> seen;
    seen.clear();
    ZEM::ST_GAME game;
    game.SetUpd([](float) {
        seen.push_back(ZEM::GetGame()->GetInput()->Rkm());
        return 0;
    });
    ZEM::ST_GAME* before = ZEM::JGAMENAME;
    ZEM::JGAMENAME = &game;
    game.DispatchEvent(Motion(40, 30));
    game.DispatchEvent(Button(true, SDL_BUTTON_RIGHT));
    game.DispatchEvent(Button(false, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(game.InputWaiting());
    for (int i = 0; i < 3; ++i) game.Update();
    ZEM::JGAMENAME = before;
    EXPECT_EQ(seen, (std::vector<int>{1, -1, 0}));
    EXPECT_FALSE(game.InputWaiting());
}

// Wheel steps wait with the other input and reach one update as their sum,
// a flipped wheel the other way round; the next update sees none.
TEST(InputQueue, WheelStepsReachOneUpdateAsTheirSum) {
    static std::vector<int> seen;
    struct Case {
        std::vector<int> steps;
        bool flipped;
        int sum;
    } cases[] = {{{1}, false, 1}, {{1, 1, 1}, false, 3}, {{-1, -1}, false, -2}, {{1, 1}, true, -2}, {{2, -1}, false, 1}};
    for (const Case& c : cases) {
        seen.clear();
        ZEM::ST_GAME game;
        game.SetUpd([](float) {
            seen.push_back(ZEM::GetGame()->GetInput()->Wheel());
            return 0;
        });
        ZEM::ST_GAME* before = ZEM::JGAMENAME;
        ZEM::JGAMENAME = &game;
        game.DispatchEvent(Motion(40, 30));
        for (int s : c.steps) {
            SDL_Event e{};
            e.type = SDL_MOUSEWHEEL;
            e.wheel.y = s;
            e.wheel.direction = c.flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
            game.DispatchEvent(e);
        }
        for (int i = 0; i < 2; ++i) game.Update();
        ZEM::JGAMENAME = before;
        EXPECT_EQ(seen, (std::vector<int>{c.sum, 0})) << c.steps.size() << " steps";
    }
}

// The game's update is handed the time the application measured for the
// frame: screens and widgets count their animations from it, none reads the
// clock on its own.
TEST(FrameTime, TheGamesUpdateIsGivenTheFramesTime) {
    static std::vector<float> given;
    given.clear();
    ZEM::ST_GAME game;
    game.SetUpd([](float dt) {
        given.push_back(dt);
        return 0;
    });
    std::vector<float> measured;
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        game.Update();
        measured.push_back(game.GetDt());
    }
    EXPECT_EQ(given, measured);
    EXPECT_GT(measured.back(), 0.0f);
}
