#pragma once
// The image-options screen: a panel along the bottom of the screen with the
// piece-count slider, the distortion slider, the rotation check box, OK and
// Cancel. The main screen draws the board's grid preview above it and passes
// every change on to the board.
#include <memory>
#include <string>

#include "config/GameContext.h"
#include "app/JSTTypes.h"

class JSPRITE;
class JBUTTONCHK;
class JBUTTONMAP4;

namespace ZEM {
class JSLIDER_E;
class ST_INPUT;
} // namespace ZEM

class PUZZLE_IMG_HCANGE_SCREEN {
public:
    // Values of Update.
    enum : int { kNothing = 0, kAccept = 1, kBack = -1, kChanged = -2 };
    // The book's range of pieces along the shorter side; the slider goes
    // beyond it up to the configured most (see SetMostCount).
    static constexpr int kMinCount = 3, kMaxCount = 15;
    static constexpr float kCountCurve = 1.6f;

    // Builds from the GUI pack and lays itself out.
    // bottomMargin: the screen's frame along the bottom edge; the panel sits
    // above it.
    // The engine's services it works with.
    GAME::GameContext ctx;
    explicit PUZZLE_IMG_HCANGE_SCREEN(const GAME::GameContext& ctx, int bottomMargin = 0);
    ~PUZZLE_IMG_HCANGE_SCREEN();
    PUZZLE_IMG_HCANGE_SCREEN(const PUZZLE_IMG_HCANGE_SCREEN&) = delete;
    PUZZLE_IMG_HCANGE_SCREEN& operator=(const PUZZLE_IMG_HCANGE_SCREEN&) = delete;

    int Update(float dt);
    // distortion in percent and the number of pieces, as the board has them.
    void Render(int distortion, int pieces);
    // Lays the panel out for the current screen size.
    void Reset();

    // The most pieces along the shorter side the current picture allows;
    // never above the configured most nor below the book's range.
    void SetMostCount(int most);
    int GetMostCount() const;

    int GetCount() const;
    int GetDistort() const;
    bool GetRotAccept() const;
    // The height the panel takes from the bottom of the screen: the preview
    // gets the screen above it.
    int GetWidth() const;

    JST::iPOINT point{100, 100};
    std::unique_ptr<JSPRITE> fullBack;
    std::unique_ptr<JSPRITE> panel;
    std::unique_ptr<ZEM::JSLIDER_E> countSlider;
    std::unique_ptr<ZEM::JSLIDER_E> distortSlider;
    std::unique_ptr<JBUTTONCHK> rotationBox;
    std::unique_ptr<JBUTTONMAP4> okButton;
    std::unique_ptr<JBUTTONMAP4> cancelButton;
    std::unique_ptr<JSPRITE> rotationLabel;
    ZEM::ST_INPUT* input = nullptr;
    int bottomMargin = 0;
};

namespace GAME {

// A caption from the configuration with one whole number in it. The text
// comes from a file, so it is used as a format only when its one conversion
// is %i or %d; otherwise the number is put after the text as it stands.
std::string FormatWithNumber(const char* text, int value);

} // namespace GAME
