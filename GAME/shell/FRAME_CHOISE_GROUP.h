#pragma once
// One category of the book: its pictures as framed thumbnails, eight to a
// spread, with the page arrows and the spread counter.
#include <memory>
#include <pugixml.hpp>

#include <cstdint>
#include <vector>

#include "config/GameContext.h"

class FRAME;
class JBUTTONMAP4;
class JSPRITE;

class FRAME_CHOISE_GROUP {
public:
    static constexpr int kPerSpread = 8;
    // Update's result when a picture was double-clicked (it is then selected).
    static constexpr int kChosen = 999;

    // Reads the category's pictures (the children of the node, in order).
    FRAME_CHOISE_GROUP(const GAME::GameContext& ctx, pugi::xml_node category);
    ~FRAME_CHOISE_GROUP();
    FRAME_CHOISE_GROUP(const FRAME_CHOISE_GROUP&) = delete;
    FRAME_CHOISE_GROUP& operator=(const FRAME_CHOISE_GROUP&) = delete;

    // -1 for an empty group, kChosen after a double click, 1 after a click
    // that selected a picture, 0 otherwise (also after a page turn).
    int Update(float dt);
    void Render();
    // Lays the spread out for a screen of twice (x, y).
    void SetPos(int x, int y);
    // Lays the spread out for a w x h screen.
    void Reset(int w, int h);
    // Lays the spread out in the rectangle.
    void Reset(int x1, int y1, int x2, int y2);
    // Places and sizes thumbnails in the book's eight slots of a spread in
    // the rectangle (the saved puzzles' page lays its frames out the same).
    static void LayOutFrames(const GAME::GameConfig& config, const std::vector<std::unique_ptr<FRAME>>& frames, int x1,
                             int y1, int x2, int y2);
    // Draws a thumbnail mounted on the page: the shared white border (whose
    // scale the caller sets to 1), the shadow when it is the selected one,
    // the picture and its plate.
    static void RenderMounted(const GAME::GameContext& ctx, FRAME* f, bool chosen);
    // Takes these pictures in place of the group's own (which are freed);
    // the selection stays where it was, within the new list.
    void SetFrames(std::vector<std::unique_ptr<FRAME>> list);
    // Enables the arrows that lead somewhere.
    void CheckButtons();

    // The selected picture, or null when the group has none.
    FRAME* GetSelectedFrame();
    // First and one past the last index of the current spread.
    int SpreadBegin() const;
    int SpreadEnd() const;

    GAME::GameContext ctx;
    int32_t selected = 0;
    int32_t spread = 0;
    int32_t spreadCount = 0;
    int32_t counterX = 0, counterY = 0;
    FRAME* current = nullptr;
    std::vector<std::unique_ptr<FRAME>> frames;
    std::unique_ptr<JBUTTONMAP4> nextButton;
    std::unique_ptr<JBUTTONMAP4> prevButton;

private:
    void KeepSelectionValid();
};

namespace GAME {

// Reads the frames list (pzls.xml): one group per category, in file order,
// at most as many as the book has pages for (the rest are logged and left
// out). A file that is missing or not XML gives no categories. A category
// without a caption in the strings file gets one in chCATEGORIES_NAMES: the
// category's name attribute, or else its number. The main screen's
// LoadFramesList reads the game's list through it; the caller owns the groups.
std::vector<FRAME_CHOISE_GROUP*> ReadFramesList(const GameContext& ctx, const char* path);

} // namespace GAME
