#include "app/InputQueue.h"

#include <algorithm>

namespace ZEM {

bool InputQueue::IsInput(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        return true;
    default:
        return false;
    }
}

namespace {

// What one frame has taken so far.
struct FrameTaken {
    bool button[8] = {};
    bool anyButton = false;
    bool keyDown = false;
    bool text = false;
    std::vector<int> keys;

    // Whether e would overwrite a state this frame already holds.
    bool Conflicts(const SDL_Event& e) const {
        switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return button[e.button.button & 7];
        // A press is seen where it happened: the pointer moves on next frame.
        case SDL_MOUSEMOTION: return anyButton;
        case SDL_KEYDOWN:
            if (e.key.repeat) return false;
            return keyDown || HasKey(e.key.keysym.scancode);
        case SDL_KEYUP: return HasKey(e.key.keysym.scancode);
        // One key's text at a time: the text buffer holds one.
        case SDL_TEXTINPUT: return text;
        default: return false;
        }
    }
    void Take(const SDL_Event& e) {
        switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            button[e.button.button & 7] = true;
            anyButton = true;
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            keyDown = true;
            keys.push_back(e.key.keysym.scancode);
            break;
        case SDL_KEYUP: keys.push_back(e.key.keysym.scancode); break;
        case SDL_TEXTINPUT: text = true; break;
        default: break;
        }
    }
    bool HasKey(int scancode) const { return std::find(keys.begin(), keys.end(), scancode) != keys.end(); }
};

} // namespace

void InputQueue::TakeFrame(std::vector<SDL_Event>& out) {
    out.clear();
    FrameTaken taken;
    while (!waiting.empty() && !taken.Conflicts(waiting.front())) {
        taken.Take(waiting.front());
        out.push_back(waiting.front());
        waiting.pop_front();
    }
}

} // namespace ZEM
