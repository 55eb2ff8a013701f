#pragma once
// Small system queries.
#include "JSTTypes.h"

struct SDL_Window;

namespace ZEM {

struct ERECT {
    int left, top, right, bottom;
};

class iSys {
public:
    void GetMousePos(SDL_Window* window, int* x, int* y);
    int UpProcess();
    int GetOP();
    int GetAppMemUsage() { return 0; }
    bool isLButtonDown();
    bool isRButtonDown();
    ERECT GetERect(SDL_Window* window);
    // Today's date as "day:month:year"; the caller frees it with delete[].
    char* GetData();
    int GetData(JST::iPOINT3* out);
    void SetFocusWindow(SDL_Window* window);

private:
    JST::iPOINT windowCorner{0, 0};
};

extern iSys isys;

} // namespace ZEM
