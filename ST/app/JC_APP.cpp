/*
 * Creates and manages the game window through SDL. The constructor records the desktop size, which
 * full-screen mode and the resolution getters use. fInit requests an OpenGL 3.3 core,
 * double-buffered context, creates the window hidden, applies its style and size, and only then
 * shows it. fResizeWindow stores the requested size and mode even when no window exists, so
 * GetClientSize can fall back on them.
 */
#include "app/JC_APP.h"
#include "app/Log.h"

#include <SDL.h>

#include <cstdio>

namespace ZEM {

JC_APP::JC_APP() {
    // A failed video init is only logged, and construction goes on.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        ZEM::Log(ZEM::LogLevel::Error, "Video init failed: %s\n", SDL_GetError());
    SDL_DisplayMode mode;
    // If the query fails, desktop keeps its default of 0 x 0.
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) desktop = JST::iPOINT(mode.w, mode.h);
}

int JC_APP::fInit(const std::string& name) {
    ZEM::Log(ZEM::LogLevel::Debug, "WindowInit\n");
    // These attributes must be set before SDL_CreateWindow, because they shape the context it
    // makes.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // The window is created hidden, so the style and full-screen changes below are in place before
    // it first appears.
    handle = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (handle)
        ZEM::Log(ZEM::LogLevel::Debug, "Window created\n");
    else
        ZEM::Log(ZEM::LogLevel::Error, "Window create error %s\n", SDL_GetError());
    ApplyStyle();
    fResizeWindow(width, height, fullScreen);
    if (handle) SDL_ShowWindow(handle);
    // Returns 1 whether or not the window was created. A missing window leaves handle null, which
    // the other methods check.
    return 1;
}

void JC_APP::ApplyStyle() {
    // A full-screen window keeps the borderless, fixed style that fResizeWindow gave it.
    if (!handle || fullScreen) return;
    SDL_SetWindowBordered(handle, border ? SDL_TRUE : SDL_FALSE);
    // Without a sizing frame the window manager offers no maximise button either.
    SDL_SetWindowResizable(handle, (resizable || maximizeBox) ? SDL_TRUE : SDL_FALSE);
}

// The fourth parameter is ignored.
void JC_APP::fResizeWindow(int w, int h, bool full, bool) {
    width = w;
    height = h;
    fullScreen = full;
    if (!handle) return;
    if (full) {
        // Full screen is a borderless top-most window over the whole desktop:
        // the display keeps its mode, and window managers treat such a window
        // as full screen (it also works where no window manager runs).
        SDL_SetWindowBordered(handle, SDL_FALSE);
        SDL_SetWindowResizable(handle, SDL_FALSE);
        SDL_SetWindowSize(handle, desktop.x, desktop.y);
        SDL_SetWindowPosition(handle, 0, 0);
        SDL_SetWindowAlwaysOnTop(handle, SDL_TRUE);
    } else {
        // Top-most is cleared first, so the restored window no longer covers others.
        SDL_SetWindowAlwaysOnTop(handle, SDL_FALSE);
        ApplyStyle();
        SDL_SetWindowSize(handle, w, h);
        SDL_SetWindowPosition(handle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

void JC_APP::fMouseShowEX(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

void JC_APP::Minimize() {
    if (handle) SDL_MinimizeWindow(handle);
}

JST::iPOINT JC_APP::GetClientSize() const {
    if (!handle) return JST::iPOINT(width, height);
    int w = 0, h = 0;
    // On high-density displays the drawable has more pixels than the window has units.
    SDL_GL_GetDrawableSize(handle, &w, &h);
    return JST::iPOINT(w, h);
}

} // namespace ZEM
