#pragma once
// Stand-in until the book lands.
namespace GAME {

class PUZZLE_BOOK {
public:
    PUZZLE_BOOK() = default;
    int Update() { return 1; }
    void Render() {}
    void RenderActiveButtons() {}
    void Reset(int, int) {}
    void DropButton(int) {}
    void Saves(bool show) { showSaves = show; }
    bool showSaves = false;
};

} // namespace GAME
