/*
 * Finds, for an X11 window, the GLX function that copies part of the back buffer to the screen,
 * and calls it for each requested rectangle.
 */
#include "platform/SubBufferPresenter.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

namespace ZEM {

bool SubBufferPresenter::Open(SDL_Window* window) {
    // Cleared first, so Ready is false after any Open that fails.
    copy = nullptr;
    if (!window) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    // glXGetProcAddress answers for any name: ask the display's extensions.
    using QueryFn = const char* (*)(void*, int);
    auto query = reinterpret_cast<QueryFn>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    if (!query) return false;
    const char* extensions = query(info.info.x11.display, DefaultScreen(info.info.x11.display));
    const char* name = "GLX_MESA_copy_sub_buffer";
    const char* at = extensions ? std::strstr(extensions, name) : nullptr;
    const size_t len = std::strlen(name);
    // The name must end at a space or at the list's end, so a longer extension name that begins
    // with it is not taken.
    if (!at || (at[len] != ' ' && at[len] != '\0')) return false;
    copy = reinterpret_cast<CopyFn>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    display = info.info.x11.display;
    drawable = info.info.x11.window;
    return copy != nullptr;
}

void SubBufferPresenter::Present(int x, int y, int w, int h) const {
    // Does nothing before a successful Open, or for an empty rectangle.
    if (copy && w > 0 && h > 0) copy(display, drawable, x, y, w, h);
}

} // namespace ZEM
