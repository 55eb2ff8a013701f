#pragma once
// The book's saves page: the current player's saved puzzles as framed
// thumbnails, eight to a spread, each with its piece count and how far it is
// done, with arrows to turn the spread and a trash button that deletes the
// selected save after asking.
#include "config/GameContext.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class JBUTTONMAP4;
class BUTTONACT;
class FRAME;

class PUZZLE_MESSAGE_RESOLUTION;

class PUZZLE_SAVEPANEL {
public:
    // The engine's services it works with.
    GAME::GameContext ctx;
    explicit PUZZLE_SAVEPANEL(const GAME::GameContext& ctx);
    ~PUZZLE_SAVEPANEL();
    PUZZLE_SAVEPANEL(const PUZZLE_SAVEPANEL&) = delete;
    PUZZLE_SAVEPANEL& operator=(const PUZZLE_SAVEPANEL&) = delete;

    // Lists the folder's saves ("*.pzl"); returns how many. The selection
    // starts again at the first save.
    int Fill(const char* folder);
    void Clear();
    // -1 for an empty panel or when the last save was deleted, kResume for a
    // double click on a save (now the selected one), else 0.
    static constexpr int kResume = 2;
    int Update(float dt);
    void Render();
    // The delete question, drawn over everything else of the menu.
    void RenderQuestion();
    void SetPos(int w, int h);
    void Reset(int x1, int y1, int x2, int y2);
    void CheckButtons();
    // Deletes the save's file and, only if that worked, its frame. index -1
    // is the selected save. -1 when the panel became empty, else 0.
    int DeleteSave(int index);

    // The selected save, or null for an empty panel.
    FRAME* Selected() const;
    bool IsDamaged(const FRAME* frame) const;
    // The question is open: the menu waits for it.
    bool Asking() const { return question != nullptr; }
    // Marks a save that a load refused, so the page shows it as damaged.
    void MarkDamaged(const FRAME* frame);

    // Completion percent of a save: joins made of the pieces - 1 a puzzle
    // takes, rounded; 0 when the size is unknown.
    static int Percent(int joins, int pieces);

    int selected = 0;
    int spread = 0;
    FRAME* current = nullptr;
    std::vector<std::unique_ptr<FRAME>> frames;
    std::vector<bool> damaged;   // per frame: the file would be refused
    std::vector<bool> autosaved; // per frame: the autosave left by an unclean end
    std::unique_ptr<JBUTTONMAP4> nextButton;
    std::unique_ptr<JBUTTONMAP4> prevButton;
    std::unique_ptr<BUTTONACT> trashButton;
    std::unique_ptr<PUZZLE_MESSAGE_RESOLUTION> question;

private:
    void KeepSelectionInRange();
    void RenderMark(int x, int y, const char* text, uint32_t band);
};

