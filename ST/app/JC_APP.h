#pragma once
// The game's one window: a centred fixed-size window, or a borderless window
// covering the desktop.
#include <string>

#include "app/JSTTypes.h"

struct SDL_Window;

namespace ZEM {

class JC_APP {
public:
    JC_APP();
    int fInit(const std::string& name);
    void fResizeWindow(int w, int h, bool full, bool unused = false);
    void ApplyStyle();
    void fMouseShowEX(bool show);
    void Minimize();
    JST::iPOINT fGetSystemResolution() const { return desktop; }
    void fGetSystemResolution(JST::iPOINT& out) const { out = desktop; }
    void fGetSystemResolution(int* w, int* h) const {
        *w = desktop.x;
        *h = desktop.y;
    }
    SDL_Window* GetHandle() const { return handle; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    bool IsFullScreen() const { return fullScreen; }
    // Size of the drawable area in pixels (the back buffer).
    JST::iPOINT GetClientSize() const;

private:
    SDL_Window* handle = nullptr;
    int width = 1024;
    int height = 768;
    bool fullScreen = false;
    JST::iPOINT desktop{0, 0};
    bool border = true;
    bool resizable = false;
    bool minimizeBox = true;
    bool maximizeBox = false;
};

} // namespace ZEM
