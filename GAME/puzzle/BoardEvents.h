#pragma once
// What happened on the board, in the order it happened, for whoever shows
// the board: the main screen opens its dialogs on them.
#include <vector>

namespace GAME {

enum class BoardEvent {
    Joined,          // two units became one
    ScoreChanged,    // the points changed
    BorderFinished,  // the border is whole: the border-only view ends
    Assembled,       // the last join: the final show begins
    Finished,        // the final show is over; the result is ready
    TrophyEarned,    // the result reached a new trophy level
    OtherScreenSize, // a resumed save comes from another screen size: the board waits for the answer
};

// The board's events since the owner last took them.
class BoardEvents {
public:
    void Report(BoardEvent e) { pending.push_back(e); }
    // Everything reported since the last call, oldest first.
    std::vector<BoardEvent> Take() {
        std::vector<BoardEvent> taken;
        taken.swap(pending);
        return taken;
    }
    bool Empty() const { return pending.empty(); }

private:
    std::vector<BoardEvent> pending;
};

} // namespace GAME
