#include "app/ST_GAME.h"

#include <csignal>
#include <signal.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <pugixml.hpp>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/FreeMemory.h"
#include "platform/GameFolders.h"
#include "app/Globals.h"
#include "render/JST.h"
#include "app/MouseMapping.h"
#include "platform/ST_A.h"
#include "app/VirtualKeys.h"
#include "platform/XmlFile.h"
#include "platform/iFile.h"
#include "app/Log.h"
#include "app/TestLog.h"

namespace ZEM {

ST_GAME* JGAMENAME = nullptr;

ST_GAME* GetGame() {
    if (!JGAMENAME) JGAMENAME = new ST_GAME();
    return JGAMENAME;
}

namespace {

// Set by SIGHUP (the terminal or the session is gone); the loop turns it into
// the session's end, as SDL does with SIGTERM.
volatile std::sig_atomic_t hangUp = 0;

void OnHangUp(int) { hangUp = 1; }

} // namespace

ST_GAME::ST_GAME() {
    // Diagnostics are lines: let each reach a log file as soon as it is written.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The process keeps the "C" locale: text drawing converts UTF-8 under its
    // own thread-local locale. A UTF-8 LC_CTYPE set for the whole process made
    // SDL's X11 keyboard code read past a buffer on every key typed with a
    // Russian layout while text input is on.
    if (!SDL_WasInit(SDL_INIT_EVENTS)) SDL_InitSubSystem(SDL_INIT_EVENTS);
    struct sigaction hangUpAction {};
    hangUpAction.sa_handler = OnHangUp;
    sigemptyset(&hangUpAction.sa_mask);
    sigaction(SIGHUP, &hangUpAction, nullptr);
    systemResolution = window.fGetSystemResolution();
}

void ST_GAME::SetGameName(const char* name) {
    std::snprintf(gameName, sizeof gameName, "%s", name ? name : "");
}

void ST_GAME::SetLoadingScreen(JST::ST* screen) {
    gfx.SetBlendMode(JENUM::BLEND_ALPHA);
    loadingScreen = screen;
}

const char* ST_GAME::GetProfileDirg() {
    static std::string dir;
    dir = ifile.GetFolderPath() + "/" + companyName + "/";
    return dir.c_str();
}

const char* ST_GAME::GetGameProfileDirg() {
    static std::string dir;
    dir = ifile.GetFolderPath() + "/" + companyName + "/" + productName + "/";
    return dir.c_str();
}

// game.xml lives in the settings folder once the game has one; one an older
// version left in the per-user game folder is read until the game writes its
// own. Without a settings folder (tests, tools) it stays in the latter.
std::string ST_GAME::GameXmlPath(bool writing) {
    const std::string older = std::string(GetGameProfileDirg()) + "game.xml";
    if (SettingsFolder().empty()) return older;
    const std::string own = SettingsFile("game.xml", writing);
    if (writing || ifile.CheckFileExist(own.c_str()) || !ifile.CheckFileExist(older.c_str())) return own;
    return older;
}

namespace {

std::string CurrentFolder() {
    char* cwd = getcwd(nullptr, 0);
    std::string folder = cwd ? cwd : "";
    std::free(cwd);
    return folder;
}

} // namespace

int ST_GAME::Init(const char* company, const char* product) {
    // The names become folders inside the documents folder: plain names only.
    companyName = company && iFile::IsPlainName(company) ? company : "Kusochki";
    productName = product && iFile::IsPlainName(product) ? product : "Kusochki";
    if (systemResolution.x <= 1023 || systemResolution.y <= 767) return -2;
    // Without a home the player's files would land in the game folder.
    if (ifile.GetFolderPath().empty()) return -3;
    executionDir = CurrentFolder();
    ZEM::Log(ZEM::LogLevel::Debug, "Execution dir is %s\n", executionDir.c_str());
    if (!ifile.CheckFileExist(GetGameProfileDirg())) CreateDefaultConfig();
    LoadGameConfig();
    ifile.Log(gameName, false);
    // The centre of the logical screen, which is what the game lays out on,
    // whatever size the window manager gave the window.
    middleScreen = JST::iPOINT(GetScreenWidth() / 2, GetScreenHeight() / 2);
    middle = &middleScreen;
    if (ini) {
        loading = 2;
        std::thread([load = ini, arg = iniArg] {
            load(arg);
            // SDL keeps an error buffer for every thread that met an error
            // (a failed image or sound decode); a thread SDL did not start
            // must hand it back itself.
            SDL_TLSCleanup();
        }).detach();
    }
    return 0;
}

int ST_GAME::Run() {
    ZEM::TestLog("run");
    running = 1;
    if (const char* path = std::getenv("KUSOCHKI_FRAME_LOG")) frameLog = std::fopen(path, "w");
    SDL_Event e;
    while (running) {
        if (state != JENUM::GS_ACTIVE) {
            // Nothing to do while inactive but wait for the window to come back.
            if (SDL_WaitEventTimeout(&e, 100)) DispatchEvent(e);
        } else if (loading > 0) {
            Loading(1);
        } else {
            // Between frames the loop waits for events; asleep, until one comes.
            // Input already queued has woken the scheduler: it waits for the
            // next frame, no longer.
            uint32_t wait = scheduler.WaitMs(ST_TIMER::SystemMilliseconds());
            if (wait > 0 && SDL_WaitEventTimeout(&e, static_cast<int>(wait))) DispatchEvent(e);
        }
        while (SDL_PollEvent(&e)) DispatchEvent(e);
        if (hangUp) {
            hangUp = 0;
            ZEM::Log(ZEM::LogLevel::Info, "Hang-up signal: the session ends\n");
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            DispatchEvent(quit);
        }
        RunPendingFocus();
        if (running && state == JENUM::GS_ACTIVE && loading <= 0 &&
            scheduler.FrameDue(ST_TIMER::SystemMilliseconds()))
            Frame();
    }
    executionDir = CurrentFolder();
    // The edition's link and program, from inside the game folder only.
    for (const std::string* name : {&exitUrlFile, &exitExeFile}) {
        if (name->empty()) continue;
        std::string path = iFile::JoinInside(executionDir, *name);
        if (path.empty())
            ZEM::Log(ZEM::LogLevel::Warn, "Not opened at exit (outside the game folder): %s\n", name->c_str());
        else
            ifile.fOpenURL(path.c_str());
    }
    if (frameLog) {
        std::fclose(frameLog);
        frameLog = nullptr;
    }
    // SDL keeps an error buffer per thread once anything failed (a broken
    // picture or sound): hand this thread's back before the leak check at exit.
    SDL_TLSCleanup();
    return 0;
}

int ST_GAME::Update() {
    if (scheduler.Asleep()) timer.AllowLongStep(1.0f);
    timer.Update();
    ApplyQueuedInput();
    // The one place the frame time is read: everything updated this frame
    // gets it from here.
    if (upd) upd(timer.GetDelta());
    input.Update(0);
    return 0;
}

void ST_GAME::Render() {
    // The window may have been resized since the last frame.
    gfx.FollowDrawable();
    int r = gfx.BeginFrame();
    if (r == 2) {
        if (resetFunc) resetFunc();
    } else if (r == -1) {
        return;
    }
    if (rnd) rnd();
    gfx.EndFrame();
    gfx.BeginPostFrame();
    if (postRnd) postRnd();
    gfx.EndPostFrame();
    // Marks the moment the game's own screen first shows (start-up benchmark).
    static bool firstShown = false;
    if (!firstShown) {
        firstShown = true;
        ZEM::TestLog("first-frame");
    }
}

void ST_GAME::Frame() {
    const bool hadInput = !inputQueue.Empty();
    Update();
    Render();
    lastFrameChanged = gfx.LastFrameChanged();
    const uint32_t now = ST_TIMER::SystemMilliseconds();
    const bool wasAsleep = scheduler.Asleep();
    scheduler.FrameDrawn(now, lastFrameChanged || hadInput);
    // Falling asleep after work (a cut, a load) is the moment to give back
    // what the allocator kept of it.
    if (!wasAsleep && scheduler.Asleep()) ReturnFreeMemory();
    if (frameLog) LogFrame(now);
    // Input the frame could not take yet is answered by the next one.
    if (!inputQueue.Empty()) scheduler.Wake();
}

void ST_GAME::LogFrame(uint32_t now) {
    const auto& areas = gfx.GetPresentedAreasLastFrame();
    std::fprintf(frameLog, "%u %d %ld %zu", now, lastFrameChanged ? 1 : 0, gfx.GetPresentedPixelsLastFrame(),
                 areas.size());
    for (const ZEMGFX::Area& a : areas) std::fprintf(frameLog, " %d,%d,%d,%d", a.x0, a.y0, a.x1, a.y1);
    std::fputc('\n', frameLog);
    std::fflush(frameLog);
}

void ST_GAME::DispatchEvent(const SDL_Event& e) {
    // Input, and whatever the window says, may change what a frame shows.
    scheduler.Wake();
    // The loading screen reads the input state as events come (a click
    // skips a logo); the game's frames take it from the queue.
    if (InputQueue::IsInput(e) && loading <= 0)
        inputQueue.Push(e);
    else
        HandleEvent(e);
}

void ST_GAME::ApplyQueuedInput() {
    inputQueue.TakeFrame(frameInput);
    for (const SDL_Event& e : frameInput) HandleEvent(e);
}

void ST_GAME::Loading(int) {
    // About sixty loading-screen frames a second leave the lock free for the
    // loading thread most of the time.
    uint32_t now = ST_TIMER::SystemMilliseconds();
    if (now - lastLoadingFrame < 15) {
        SDL_Delay(1);
        return;
    }
    std::unique_lock<std::recursive_mutex> lock(cs, std::try_to_lock);
    if (!lock.owns_lock()) {
        SDL_Delay(1);
        return;
    }
    lastLoadingFrame = now;
    gfx.FollowDrawable();
    if (loadingScreen) {
        // The loading screen keeps its own clock.
        loadingScreen->Update(timer.GetDelta());
        gfx.BeginFrame();
        gfx.EndFrame();
        if (gfx.BeginPostFrame() == 0) {
            loadingScreen->Render();
            gfx.EndPostFrame();
        }
    }
}

void ST_GAME::SetState(JENUM::GAMESTATE s) {
    if (s == JENUM::GS_INACTIVE) {
        if (prefences.pauseOnFocusLoss) state = JENUM::GS_INACTIVE;
        CallFocusFunc(killFocusFunc);
    } else if (s == JENUM::GS_ACTIVE) {
        state = JENUM::GS_ACTIVE;
        CallFocusFunc(setFocusFunc);
    }
}

void ST_GAME::CallFocusFunc(void (*f)()) {
    if (!f) return;
    // The focus callbacks take cs, which the loading thread holds for seconds
    // while it builds fonts and screens: never wait for it here, or the
    // window stops answering. The latest change waits and runs once cs is free.
    std::unique_lock<std::recursive_mutex> lock(cs, std::try_to_lock);
    if (!lock.owns_lock()) {
        pendingFocusFunc = f;
        return;
    }
    pendingFocusFunc = nullptr;
    f();
}

void ST_GAME::RunPendingFocus() {
    if (!pendingFocusFunc) return;
    std::unique_lock<std::recursive_mutex> lock(cs, std::try_to_lock);
    if (!lock.owns_lock()) return;
    void (*f)() = pendingFocusFunc;
    pendingFocusFunc = nullptr;
    f();
}

ST_A* ST_GAME::GetSound(const char* name) {
    if (!ifile.currentPack) return sound.GetSound(name);
    if (ifile.ZipOpen(ifile.currentPack) != 1) {
        ZEM::Log(ZEM::LogLevel::Error, "Sound %s not loaded: its pack %s does not open\n", name ? name : "", ifile.currentPack);
        return nullptr;
    }
    if (ifile.ZipFindFile(name) != 1) {
        ZEM::Log(ZEM::LogLevel::Error, "Sound %s not loaded: not in the pack %s\n", name ? name : "", ifile.currentPack);
        return nullptr;
    }
    if (ifile.ZipReadFile(ifile.currentPassword) != 1) {
        ZEM::Log(ZEM::LogLevel::Error, "Sound %s not loaded: not readable from the pack %s\n", name ? name : "", ifile.currentPack);
        return nullptr;
    }
    ST_A* s = sound.GetSound(ifile.GetReadBuffer(), static_cast<unsigned int>(ifile.GetReadSize()));
    if (s && !s->IsLoaded())
        ZEM::Log(ZEM::LogLevel::Error, "Sound not decoded %s in %s: %s\n", name ? name : "", ifile.currentPack, Mix_GetError());
    ifile.ZipClearData();
    ifile.ZipCloze();
    return s;
}

// ---------------------------------------------------------------- display configuration

void ST_GAME::ChangeResolution(int w, int h, bool full) {
    ZEM::Log(ZEM::LogLevel::Debug, "System reset%d %d\n", w, h);
    middleScreen = JST::iPOINT(w / 2, h / 2);
    if (full) {
        gfx.ChangeVideoMode(systemResolution.x, systemResolution.y, true);
        window.fResizeWindow(systemResolution.x, systemResolution.y, true);
    } else {
        gfx.ChangeVideoMode(w, h, false);
        window.fResizeWindow(w, h, false);
    }
    gfx.SetAdaptScreen(w, h);
    // The window may not have got the size asked for: lay out on what it has.
    gfx.FollowDrawable();
    ZEM::Log(ZEM::LogLevel::Debug, "System reset complete\n");
}

namespace {

void SaveGameXml(const std::string& path, int w, int h, bool support1024, bool full, bool log) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    auto main = doc.append_child("Config").append_child("Main");
    main.append_attribute("resX") = w;
    main.append_attribute("resY") = h;
    main.append_attribute("support1024") = support1024;
    main.append_attribute("FullScreen") = full;
    main.append_attribute("Log") = log;
    // Written beside and renamed over, so a crash never leaves half a file.
    SaveXmlFile(doc, path, "\t", pugi::format_write_bom, pugi::encoding_auto);
}

} // namespace

void ST_GAME::CreateDefaultConfig() {
    std::vector<JST::iPOINT> modes;
    gfx.fGetAvailableResolution(modes);
    support1024 = false;
    ZEM::Log(ZEM::LogLevel::Debug, "support resolutions\n");
    for (const auto& m : modes)
        if (m.x == 1024 && m.y == 768) support1024 = true;
    if (support1024) {
        resX = 1024;
        resY = 768;
    } else {
        resX = systemResolution.x;
        resY = systemResolution.y;
    }
    screenRes = resX * resY;
    FullScreen = true;
    ifile.CreateDir(GetProfileDirg());
    ifile.CreateDir(GetGameProfileDirg());
    SaveGameXml(GameXmlPath(true), resX, resY, support1024, true, false);
    ZEM::Log(ZEM::LogLevel::Debug, "Config created\n");
}

void ST_GAME::CreateConfig(int w, int h, bool full, bool log) {
    resX = w;
    resY = h;
    FullScreen = full;
    screenRes = w * h;
    ifile.CreateDir(GetProfileDirg());
    ifile.CreateDir(GetGameProfileDirg());
    SaveGameXml(GameXmlPath(true), w, h, support1024, full, log);
    ZEM::Log(ZEM::LogLevel::Debug, "Config created\n");
}

bool ST_GAME::ReadGameConfig(const std::string& path) {
    pugi::xml_document doc;
    if (!LoadXmlFile(doc, path)) return false;
    pugi::xml_node node = doc.first_child();
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    pugi::xml_node main = node.first_child();
    while (main && main.type() != pugi::node_element) main = main.next_sibling();
    int x = main.attribute("resX").as_int();
    int y = main.attribute("resY").as_int();
    // Anything smaller than the smallest screen the game lays out for is damage.
    if (x < 1024 || y < 768) return false;
    resX = x;
    resY = y;
    if (resX > systemResolution.x || resY > systemResolution.y) {
        resX = systemResolution.x;
        resY = systemResolution.y;
    }
    support1024 = main.attribute("support1024").as_bool();
    screenRes = resX * resY;
    FullScreen = main.attribute("FullScreen").as_bool();
    return true;
}

void ST_GAME::LoadGameConfig() {
    std::string path = GameXmlPath(false);
    ZEM::Log(ZEM::LogLevel::Debug, " LOAD GAME CONF: %s\n", path.c_str());
    if (!ReadGameConfig(path)) {
        ZEM::Log(ZEM::LogLevel::Info, "game.xml missing or damaged, writing defaults\n");
        CreateDefaultConfig();
        ReadGameConfig(GameXmlPath(false));
    }
    window.fInit(gameName);
    gfx.SetQuality(0);
    if (gfx.Init(window.GetHandle()) != 0) {
        ifile.ShowMessage("Error Init Render", "Error");
        std::exit(1);
    }
    if (FullScreen)
        ChangeResolution(systemResolution.x, systemResolution.y, true);
    else
        ChangeResolution(resX, resY, false);
    ZEM::Log(ZEM::LogLevel::Debug, "Config loaded\n");
}

// ---------------------------------------------------------------- window events

JST::iPOINT ST_GAME::MapMouse(int wx, int wy) const {
    // Pointer positions come in window units; the letterbox lies on the
    // drawable, which has more pixels than units on high-density displays.
    if (SDL_Window* w = window.GetHandle()) {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        SDL_GL_GetDrawableSize(w, &dw, &dh);
        if (ww > 0 && wh > 0 && dw > 0 && dh > 0 && (ww != dw || wh != dh)) {
            wx = static_cast<int>(static_cast<long long>(wx) * dw / ww);
            wy = static_cast<int>(static_cast<long long>(wy) * dh / wh);
        }
    }
    return MapWindowToLogical(wx, wy, gfx.GetScreenOffset(), gfx.GetScaledSize(), gfx.GetLogicalSize());
}

void ST_GAME::SetCloseFunc(void (*f)(bool)) {
    closeFunc = f;
    // Closing the last window must not also arrive as a quit: SDL_QUIT is
    // then only the session's end (SIGTERM, SIGINT).
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, f ? "0" : "1");
}

void ST_GAME::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        if (closeFunc)
            closeFunc(true);
        else
            Exit();
        break;
    case SDL_DROPFILE:
        // SDL hands the path over; it is the receiver's to free.
        if (dropFunc && e.drop.file) dropFunc(e.drop.file);
        SDL_free(e.drop.file);
        break;
    case SDL_WINDOWEVENT: HandleWindowEvent(e.window); break;
    case SDL_KEYDOWN: HandleKeyDown(e.key); break;
    case SDL_KEYUP: HandleKeyUp(e.key); break;
    case SDL_TEXTINPUT: HandleTextInput(e.text); break;
    case SDL_MOUSEMOTION: {
        JST::iPOINT p = MapMouse(e.motion.x, e.motion.y);
        input.EventMouseMove(p.x, p.y);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: HandleMouseButton(e.button); break;
    case SDL_MOUSEWHEEL: {
        const int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        input.EventMouseWheel(steps);
        break;
    }
    default:
        break;
    }
}

void ST_GAME::HandleWindowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
        if (closeFunc)
            closeFunc(false);
        else
            Exit();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        SetState(JENUM::GS_INACTIVE);
        // Another window took over: step aside as a full-screen game must.
        window.Minimize();
        break;
    case SDL_WINDOWEVENT_MINIMIZED: SetState(JENUM::GS_INACTIVE); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
        gfx.RepaintWindow();
        SetState(JENUM::GS_ACTIVE);
        break;
    // Uncovered or shown again: the window system may have lost what
    // the frames showed, and they show only what changes.
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_SIZE_CHANGED: gfx.RepaintWindow(); break;
    default: break;
    }
}

void ST_GAME::HandleKeyDown(const SDL_KeyboardEvent& key) {
    const SDL_Keysym& k = key.keysym;
    keyWithoutCode = false;
    // Left-Alt combinations (Alt+F4, Alt+Tab) stay the system's; right Alt
    // is AltGr on most layouts and types text. F10 is the system's menu key.
    if ((k.mod & KMOD_LALT) || k.scancode == SDL_SCANCODE_F10) return;
    if (static_cast<unsigned>(k.scancode) >= sizeof pressedCode) return;
    int vk = VirtualKeyFromKey(k.scancode, k.sym);
    if (vk == VK::MENU) return;
    char16_t text[16];
    if (KeyText(k.scancode, input.IsKeyDown(VK::SHIFT), text)) input.SetCharText(text);
    // A held key is one press, aged by the input state: the keyboard's
    // repeats would push it past 1 before a slow frame ever saw the press.
    if (!vk) {
        keyWithoutCode = true; // its text still comes, as typed text
        return;
    }
    if (key.repeat) return;
    pressedCode[k.scancode] = static_cast<uint8_t>(vk);
    input.EventKeyDown(vk);
}

void ST_GAME::HandleKeyUp(const SDL_KeyboardEvent& key) {
    const SDL_Keysym& k = key.keysym;
    if (k.scancode == SDL_SCANCODE_F10 || static_cast<unsigned>(k.scancode) >= sizeof pressedCode) return;
    // The key is released under the code it was pressed with, even if the
    // layout changed meanwhile.
    int vk = pressedCode[k.scancode];
    pressedCode[k.scancode] = 0;
    if (!vk) vk = VirtualKeyFromKey(k.scancode, k.sym);
    if (!vk || vk == VK::MENU) return;
    input.EventKeyUp(vk);
}

namespace {

// UTF-8 text as up to 15 UTF-16 units of the basic plane, 0-terminated (the
// game's fonts have no glyphs beyond it); stops at the first character it
// cannot take. Returns the units written.
int BasicPlaneText(const char* utf8, char16_t (&text)[16]) {
    int n = 0;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(utf8);
    while (*s && n < 15) {
        uint32_t cp;
        if (*s < 0x80) {
            cp = *s++;
        } else if ((*s >> 5) == 6 && s[1]) {
            cp = ((s[0] & 0x1F) << 6) | (s[1] & 0x3F);
            s += 2;
        } else if ((*s >> 4) == 14 && s[1] && s[2]) {
            cp = ((s[0] & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F);
            s += 3;
        } else {
            break;
        }
        text[n++] = static_cast<char16_t>(cp);
    }
    text[n] = 0;
    return n;
}

} // namespace

void ST_GAME::HandleTextInput(const SDL_TextInputEvent& t) {
    // The real text of the key in the player's layout (Cyrillic letters,
    // shifted signs, AltGr letters) replaces the plain key text.
    char16_t text[16] = {};
    if (BasicPlaneText(t.text, text)) {
        input.SetCharText(text);
        if (keyWithoutCode) input.EventText();
    }
    keyWithoutCode = false;
}

void ST_GAME::HandleMouseButton(const SDL_MouseButtonEvent& b) {
    const bool down = b.type == SDL_MOUSEBUTTONDOWN;
    if (b.button == SDL_BUTTON_LEFT) {
        // The second press of a quick double click is also reported as one.
        if (down && b.clicks == 2) input.EventMouseDblClick();
        input.EventMouseLkm(down);
    } else if (b.button == SDL_BUTTON_RIGHT) {
        input.EventMouseRkm(down);
    } else if (b.button == SDL_BUTTON_MIDDLE) {
        input.EventMouseMkm(down);
    }
}

} // namespace ZEM
