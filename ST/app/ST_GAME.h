#pragma once
// The single application object: window, timer, random numbers, input,
// renderer and sound, the main loop and the game's callback slots.
#include <atomic>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "app/FrameScheduler.h"
#include "app/InputQueue.h"
#include "app/JC_APP.h"
#include "app/JSTTypes.h"
#include "app/ST_INPUT.h"
#include "app/ST_RANDOM.h"
#include "platform/ST_SS.h"
#include "app/ST_TIMER.h"
#include "render/ZEMGFX.h"

union SDL_Event;

namespace JST {
class ST;
}

namespace ZEM {

class ST_A;

class ST_GAME {
public:
    struct GAME_PREFENCES {
        bool pauseOnFocusLoss = true;
    };

    ST_GAME();
    virtual ~ST_GAME() = default;

    // 0 started; -2 the screen is too small; -3 the user has no home folder
    // for the per-user files.
    virtual int Init(const char* company, const char* product);
    virtual void Render();
    virtual int Update();
    virtual int Run();

    void Loading(int);
    void SetState(JENUM::GAMESTATE s);
    // Runs a focus change whose callback had to wait for cs, if cs is free
    // now (the main loop asks once per iteration).
    void RunPendingFocus();
    JENUM::GAMESTATE GetState() const { return state; }
    void Exit() { running = 0; }
    void Off() { running = 0; }
    bool IsRunning() const { return running != 0; }

    // The loading work, run once on its own thread after Init, given arg.
    void SetIni(void (*f)(void*), void* arg = nullptr) {
        ini = f;
        iniArg = arg;
    }
    // The game's update, given the frame time (seconds since the last frame).
    void SetUpd(int (*f)(float dt)) { upd = f; }
    void SetRnd(void (*f)()) { rnd = f; }
    void SetPostRnd(void (*f)()) { postRnd = f; }
    void SetKillFocusFunc(void (*f)()) { killFocusFunc = f; }
    void SetSetFocusFunc(void (*f)()) { setFocusFunc = f; }
    // Close requests go to f instead of ending the loop: the window's close
    // button (sessionEnds false) or the end of the session, SIGTERM or
    // logout (true). The game decides when to Exit.
    void SetCloseFunc(void (*f)(bool sessionEnds));
    // Called with the path of each file dropped onto the window.
    void SetDropFunc(void (*f)(const char* path)) { dropFunc = f; }
    void SetLoadingScreen(JST::ST* screen);
    JST::ST* GetLoadingScreen() const { return loadingScreen; }
    void SetGameName(const char* name);
    const char* GetGameName() const { return gameName; }
    void SetClearColor(int argb) { gfx.SetClearColor(static_cast<uint32_t>(argb)); }
    void ShowCursor(bool show) { window.fMouseShowEX(show); }

    ZEMGFX* GetGfx() { return &gfx; }
    ST_INPUT* GetInput() { return &input; }
    ST_RANDOM* GetRandom() { return &random; }
    ST_TIMER* GetTimer() { return &timer; }
    ST_SS* GetSoundSystem() { return &sound; }
    JC_APP* GetApp() { return &window; }
    SDL_Window* GetWindow() const { return window.GetHandle(); }
    float GetDt() const { return timer.GetDelta(); }
    int Rand(int x) { return random.Rand(x); }
    int Rand(int min, int max) { return random.GetRandomI(min, max, 0); }
    bool RandB(int x) { return random.RandB(x); }
    int GetScreenWidth() const { return gfx.GetBackWidth(); }
    int GetScreenHeight() const { return gfx.GetBackHeight(); }
    int LastTexWidth() const { return gfx.GetLastTextureSize().x; }
    int LastTexHeight() const { return gfx.GetLastTextureSize().y; }
    ST_A* GetSound(const char* name);
    const char* GetProfileDirg();
    const char* GetGameProfileDirg();
    const char* GetExecutionDir() const { return executionDir.c_str(); }

    // Display configuration (game.xml, see GameXmlPath).
    void ChangeResolution(int w, int h, bool full);
    void CreateDefaultConfig();
    void CreateConfig(int w, int h, bool full, bool log);
    void LoadGameConfig();

    // One window event, as the window layer turns it into game calls.
    void HandleEvent(const SDL_Event& e);
    // The steps of HandleEvent, one kind of event each.
    void HandleWindowEvent(const SDL_WindowEvent& w);
    void HandleKeyDown(const SDL_KeyboardEvent& key);
    void HandleKeyUp(const SDL_KeyboardEvent& key);
    void HandleTextInput(const SDL_TextInputEvent& t);
    void HandleMouseButton(const SDL_MouseButtonEvent& b);
    // An event as the main loop gets it: input waits in the queue for the
    // frame that answers it, anything else is handled at once.
    void DispatchEvent(const SDL_Event& e);
    // Hands the queued input one frame can take to the input state.
    void ApplyQueuedInput();
    bool InputWaiting() const { return !inputQueue.Empty(); }
    // One frame: timer, queued input, the game's update, drawing. What the
    // main loop runs whenever the scheduler says a frame is due.
    void Frame();
    // Whether the last frame showed anything the one before did not.
    bool LastFrameChanged() const { return lastFrameChanged; }
    const FrameScheduler& GetScheduler() const { return scheduler; }
    // Maps a window pixel position to the logical screen.
    JST::iPOINT MapMouse(int wx, int wy) const;

    // Public state the rest of the game reads, as it always has.
    GAME_PREFENCES prefences;
    JST::iPOINT middleScreen{0, 0};
    std::atomic<int32_t> loading{0};
    JST::iPOINT* middle = &middleScreen;
    int32_t resX = 1024, resY = 768;
    JST::iPOINT systemResolution{0, 0};
    bool support1024 = false;
    bool FullScreen = false;
    JENUM::SCREEN_RES screenRes = 1024 * 768;
    std::string productName;
    std::string companyName;
    // Opened at exit when not empty (the edition's link and program).
    std::string exitUrlFile;
    std::string exitExeFile;

    // Reads game.xml into resX, resY, support1024 and FullScreen; false when
    // the file is missing or damaged (nothing is changed then).
    bool ReadGameConfig(const std::string& path);
    // Where game.xml is read from (writing false) or written to.
    std::string GameXmlPath(bool writing);

private:

    char gameName[60] = {};
    std::atomic<int32_t> running{0};
    std::string executionDir;
    FrameScheduler scheduler;
    InputQueue inputQueue;
    // KUSOCHKI_FRAME_LOG names a file that gets a line per frame drawn (for
    // the session benchmark): milliseconds, whether it changed, pixels
    // shown, rectangles shown and each as x0,y0,x1,y1.
    std::FILE* frameLog = nullptr;
    void LogFrame(uint32_t now);
    std::vector<SDL_Event> frameInput;
    bool lastFrameChanged = true;
    JENUM::GAMESTATE state = JENUM::GS_ACTIVE;
    JC_APP window;
    ST_TIMER timer{0.18f};
    ST_RANDOM random;
    ST_INPUT input;
    ZEMGFX gfx;
    ST_SS sound;
    JST::ST* loadingScreen = nullptr;
    uint32_t lastLoadingFrame = 0;
    // The last key press had no virtual-key code; its typed text is its press.
    bool keyWithoutCode = false;
    // A focus callback that found cs taken; main thread only.
    void (*pendingFocusFunc)() = nullptr;
    void CallFocusFunc(void (*f)());
    // Virtual-key code each physical key was last pressed with.
    uint8_t pressedCode[512] = {};
    void (*ini)(void*) = nullptr;
    void* iniArg = nullptr;
    int (*upd)(float dt) = nullptr;
    void (*rnd)() = nullptr;
    void (*postRnd)() = nullptr;
    void (*killFocusFunc)() = nullptr;
    void (*setFocusFunc)() = nullptr;
    void (*resetFunc)() = nullptr;
    void (*closeFunc)(bool) = nullptr;
    void (*dropFunc)(const char*) = nullptr;

public:
    // Called when the renderer had to rebuild what it lost.
    void SetResetFunc(void (*f)()) { resetFunc = f; }
};

extern ST_GAME* JGAMENAME;
ST_GAME* GetGame();

} // namespace ZEM
