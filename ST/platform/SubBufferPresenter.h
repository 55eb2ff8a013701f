#pragma once
// Shows a rectangle of a window's back buffer without swapping buffers, so
// the back buffer keeps the whole frame for the next one to draw over in
// part (GLX_MESA_copy_sub_buffer, offered by Mesa's software rasterisers).
// Only where the window is an X11 one and the extension is there.
struct SDL_Window;

namespace ZEM {

class SubBufferPresenter {
public:
    // False when the window cannot be presented in part.
    bool Open(SDL_Window* window);
    bool Ready() const { return copy != nullptr; }
    // x, y from the back buffer's lower-left corner, as OpenGL counts.
    void Present(int x, int y, int w, int h) const;

private:
    using CopyFn = void (*)(void* display, unsigned long drawable, int x, int y, int w, int h);
    CopyFn copy = nullptr;
    void* display = nullptr;
    unsigned long drawable = 0;
};

} // namespace ZEM
