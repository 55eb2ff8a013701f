#pragma once
// The open book of the main menu: two pages drawn from nine-part frames and
// one page button per picture category on the left margin, plus the button
// of the saved puzzles.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/GameContext.h"
#include "app/JSTTypes.h"
#include "shell/MenuLayout.h"

class BUTTONACT;

namespace GAME {

class JTILE_MAP_9;

// Page buttons call this with themselves; the main screen switches to the
// page in the button's tag.
void ButtonPackClick(void* button);

class PUZZLE_BOOK {
public:
    // The page number of the saved puzzles' button.
    static constexpr int kSavesPage = 10;
    // Page 10 belongs to the saves, so at most nine categories fit.
    static constexpr int kMaxCategories = 9;

    // One page button for each of the PUZZLE_PACK_COUNT categories.
    // The engine's services it works with.
    GAME::GameContext ctx;
    explicit PUZZLE_BOOK(const GAME::GameContext& ctx);
    ~PUZZLE_BOOK();
    PUZZLE_BOOK(const PUZZLE_BOOK&) = delete;
    PUZZLE_BOOK& operator=(const PUZZLE_BOOK&) = delete;

    // Updates the page buttons (their click switches the page); returns 1.
    int Update(float dt);
    void Render();
    // The captions of the page buttons.
    void RenderActiveButtons();
    void Reset(int w, int h);
    // Every button active except the one of the current page.
    void DropButton(int page);
    void Saves(bool show);

    // The caption of category i: its name from the strings file, or its
    // number when the strings file has none for it.
    static std::string CategoryCaption(int i);

    // The saves button (always the last one).
    BUTTONACT* SavesButton() const { return buttons.back().get(); }
    int CategoryButtons() const { return static_cast<int>(buttons.size()) - 1; }
    // Where every shown tab lies.
    std::vector<ScreenRect> TabRects() const;

    JST::iPOINT unused{0, 0};
    JST::iPOINT topLeft{0, 0};
    JST::iPOINT bottomRight{0, 0};
    int32_t spineWidth = 0;
    int32_t savedFontValue = 0;
    bool showSaves = false;
    std::vector<std::unique_ptr<BUTTONACT>> buttons;
    uint8_t lastClicked = 0;
    std::unique_ptr<JTILE_MAP_9> leftPage;
    std::unique_ptr<JTILE_MAP_9> rightPage;
};

} // namespace GAME
