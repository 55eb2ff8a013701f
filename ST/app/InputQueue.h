#pragma once
// Input events waiting for the frame that answers them, in the order they
// came. The input state the game reads holds one state per button and key
// per frame, so a press and its release inside one frame would show only
// the release: each frame takes events up to the first one that would
// overwrite what the frame already holds, and the rest wait for the next.
#include <SDL_events.h>

#include <deque>
#include <vector>

namespace ZEM {

class InputQueue {
public:
    // Whether the main loop queues this kind of event (pointer, buttons,
    // keys, typed text) rather than handling it at once.
    static bool IsInput(const SDL_Event& e);

    void Push(const SDL_Event& e) { waiting.push_back(e); }
    bool Empty() const { return waiting.empty(); }
    // Moves into out the events one frame can take.
    void TakeFrame(std::vector<SDL_Event>& out);

private:
    std::deque<SDL_Event> waiting;
};

} // namespace ZEM
