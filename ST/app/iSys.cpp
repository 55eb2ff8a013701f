/*
 * Implements iSys's system queries on top of SDL and POSIX calls; the global isys is the shared
 * instance. GetMousePos records the window's corner in windowCorner and reuses the last recorded
 * corner when it is called without a window.
 */
#include "iSys.h"

#include <SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <ctime>

namespace ZEM {

iSys isys;

void iSys::GetMousePos(SDL_Window* window, int* x, int* y) {
    int gx = 0, gy = 0;
    // The global screen position becomes window-relative by subtracting the recorded corner.
    SDL_GetGlobalMouseState(&gx, &gy);
    if (window) {
        int wx = 0, wy = 0, top = 0, left = 0;
        SDL_GetWindowPosition(window, &wx, &wy);
        SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr);
        // The corner is the window position moved up and left by the border sizes: a window at
        // (100,50) with a left border of 4 and a top border of 30 gives (96,20).
        windowCorner = JST::iPOINT(wx - left, wy - top);
    } else {
        std::printf("Error iSys::GetMousePos\n");
    }
    *x = gx - windowCorner.x;
    *y = gy - windowCorner.y;
}

int iSys::UpProcess() {
    // A negative nice value raises the process priority; the result of setpriority is discarded,
    // so the function always returns 0.
    setpriority(PRIO_PROCESS, 0, -5);
    return 0;
}

int iSys::GetOP() { return SDL_GetSystemRAM(); }

bool iSys::isLButtonDown() { return (SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0; }
bool iSys::isRButtonDown() { return (SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_RMASK) != 0; }

ERECT iSys::GetERect(SDL_Window* window) {
    if (!window) {
        std::printf("ERECT BAD\n");
        return ERECT{0, 0, 0, 0};
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return ERECT{0, 0, w, h};
}

int iSys::GetData(JST::iPOINT3* out) {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    out->x = local.tm_mday;
    // tm_mon counts from 0 and tm_year counts from 1900, so both are shifted to calendar numbers.
    out->y = local.tm_mon + 1;
    out->z = local.tm_year + 1900;
    return 0;
}

char* iSys::GetData() {
    JST::iPOINT3 d;
    GetData(&d);
    char* buf = new char[32];
    // The parts are written without padding; 32 bytes hold three ints and two colons.
    std::snprintf(buf, 32, "%d:%d:%d", d.x, d.y, d.z);
    return buf;
}

void iSys::SetFocusWindow(SDL_Window* window) {
    if (window) SDL_RaiseWindow(window);
}

} // namespace ZEM
