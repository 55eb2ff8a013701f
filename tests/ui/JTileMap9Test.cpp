// Nine-part frames: corners keep their size, edges and centre stretch, the
// whole frame is centred on its position.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GlWindow.h"
#include "app/Globals.h"
#include "ui/JTILE_MAP_9.h"
#include "app/ST_GAME.h"
#include "TestSupport.h"

namespace {

// Screen rectangle of one piece, compared field by field so EXPECT_EQ can check a whole piece at
// once.
struct Rect {
    int x, y, w, h;
    bool operator==(const Rect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// Prints a Rect as "(x, y wxh)" so a failed EXPECT_EQ shows both rectangles readably.
std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.x << ", " << r.y << " " << r.w << "x" << r.h << ")";
}

class JTileMap9 : public ::testing::Test {
protected:
    // Points the globals Game and zem at this fixture's app. It then writes nine flat grey images
    // whose sizes form a 3 x 3 grid, row by row, so names[3 * r + c] is row r, column c, and
    // builds the map from them in that order.
    void SetUp() override {
        Game = &app;
        zem = app.GetGfx();
        // Columns 20, 8, 30 wide; rows 10, 6, 14 high.
        const int widths[3] = {20, 8, 30}, heights[3] = {10, 6, 14};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                // One solid colour is enough; only each image's size matters to the layout checks.
                std::vector<uint32_t> px(static_cast<size_t>(widths[c] * heights[r]), 0xFF808080u);
                names.push_back(dir / ("t" + std::to_string(r) + std::to_string(c) + ".png"));
                // ASSERT ends SetUp on a failed write, so the map is never built from a file that
                // was not written.
                ASSERT_TRUE(testsupport::GlWindow::SavePng(names.back(), px, widths[c], heights[r]));
            }
        map = std::make_unique<GAME::JTILE_MAP_9>(names[0].c_str(), names[1].c_str(), names[2].c_str(),
                                                  names[3].c_str(), names[4].c_str(), names[5].c_str(),
                                                  names[6].c_str(), names[7].c_str(), names[8].c_str());
    }
    // The map is released first, while the globals still point at this fixture's app. The globals
    // are then restored, so later tests never see a pointer to this destroyed app.
    void TearDown() override {
        map.reset();
        Game = oldGame;
        zem = oldZem;
    }

    // The top-left corner is the sprite's position minus its hot spot. Width and height come from
    // the quad's corners, x3 - x0 and y1 - y0.
    Rect Of(int i) const {
        const JSPRITE* s = map->tiles[i].get();
        return {static_cast<int>(s->position.x) - s->hotSpot.x, static_cast<int>(s->position.y) - s->hotSpot.y,
                static_cast<int>(s->quad.x3 - s->quad.x0), static_cast<int>(s->quad.y1 - s->quad.y0)};
    }

    // Captured when the fixture is constructed, before SetUp overwrites the globals.
    ZEM::ST_GAME* oldGame = Game;
    ZEM::ZEMGFX* oldZem = zem;
    ZEM::ST_GAME app;
    testsupport::TempDir dir;
    std::vector<std::string> names;
    std::unique_ptr<GAME::JTILE_MAP_9> map;
};

TEST_F(JTileMap9, SizedAndCentredThePiecesTileTheRectangle) {
    map->SetSizePix(200, 100);
    map->SetPos(500, 300);
    // A 200 x 100 frame centred on (500, 300) starts at (400, 250). The middle column is 200 - 20
    // - 30 = 150 wide at x 420, and the right column starts at 420 + 150 = 570. The middle row is
    // 100 - 10 - 14 = 76 high at y 260, and the bottom row starts at 336.
    const Rect want[9] = {{400, 250, 20, 10},  {420, 250, 150, 10}, {570, 250, 30, 10},
                          {400, 260, 20, 76},  {420, 260, 150, 76}, {570, 260, 30, 76},
                          {400, 336, 20, 14},  {420, 336, 150, 14}, {570, 336, 30, 14}};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(Of(i), want[i]) << "piece " << i;
    // Edges and centre repeat their image: texels run past 1.
    EXPECT_FLOAT_EQ(map->tiles[4]->quad.u2, 150.0f / 8.0f);
    EXPECT_FLOAT_EQ(map->tiles[1]->quad.u2, 150.0f / 8.0f);
    EXPECT_FLOAT_EQ(map->tiles[3]->quad.v2, 76.0f / 6.0f);

    // Moving keeps the size.
    map->SetPos(100, 100);
    // Centred on (100, 100), the frame's left edge is 100 - 100 = 0 and its top is 100 - 50 = 50.
    // Piece 8 then sits at 0 + 170, 50 + 86.
    EXPECT_EQ(Of(0), (Rect{0, 50, 20, 10}));
    EXPECT_EQ(Of(8), (Rect{170, 136, 30, 14}));
}

TEST_F(JTileMap9, NeverSmallerThanItsCorners) {
    map->SetSizePix(10, 5);
    map->SetPos(100, 100);
    // 10 x 5 is raised to the corners' 50 x 24, so the left edge is 100 - 25 = 75.
    EXPECT_EQ(Of(0).x, 75);
    EXPECT_EQ(Of(8).x + Of(8).w - Of(0).x, 20 + 30);
    EXPECT_EQ(Of(8).y + Of(8).h - Of(0).y, 10 + 14);
    EXPECT_EQ(Of(4).w, 0);
    EXPECT_EQ(Of(4).h, 0);

    // Asked directly for a rectangle smaller than the corners, the middle
    // stays empty instead of turning inside out.
    const Rect corner = Of(0);
    // Asks for a 10 x 10 rectangle from the top-left piece's corner, smaller than the 50 x 24 the
    // corners need.
    map->Resize(corner.x, corner.y, corner.x + 10, corner.y + 10);
    for (int i : {1, 3, 4, 5, 7}) {
        EXPECT_GE(Of(i).w, 0) << i;
        EXPECT_GE(Of(i).h, 0) << i;
    }
    EXPECT_EQ(Of(8).x + Of(8).w - corner.x, 20 + 30);
    EXPECT_EQ(Of(8).y + Of(8).h - corner.y, 10 + 14);
}

TEST_F(JTileMap9, ADisabledPieceIsNotDrawnButKeepsItsPlace) {
    map->SetSizePix(200, 100);
    map->SetPos(500, 300);
    // The codes read as row then column, both counted from 1. Code 33 is the bottom-right piece,
    // index 8; 13 is index 2 and 21 is index 3. A texture id of 0 marks a piece that is not drawn.
    map->DisableSprite(33);
    EXPECT_EQ(map->tiles[8]->GetTexture(), 0u);
    // The layout is recomputed after disabling, to show the piece still fills its 30 x 14 cell.
    map->SetSizePix(200, 100);
    map->SetPos(500, 300);
    EXPECT_EQ(Of(8), (Rect{570, 336, 30, 14}));
    EXPECT_EQ(Of(0), (Rect{400, 250, 20, 10}));
    // None of these codes names a row and a column each in 1..3, so pieces 0 to 7 keep their
    // textures.
    for (int code : {14, 20, 0, 44, -11, 10, 34, 99}) map->DisableSprite(code);
    for (int i = 0; i < 8; ++i) EXPECT_NE(map->tiles[i]->GetTexture(), 0u) << i;
    map->DisableSprite(13);
    map->DisableSprite(21);
    EXPECT_EQ(map->tiles[2]->GetTexture(), 0u);
    EXPECT_EQ(map->tiles[3]->GetTexture(), 0u);
}

TEST_F(JTileMap9, ColourGoesToEveryPiece) {
    // The map keeps the colour in color and hands the same value to all nine sprites.
    map->SetColor(0x7F102030);
    EXPECT_EQ(map->color, 0x7F102030);
    for (const auto& s : map->tiles) EXPECT_EQ(s->GetColor(), 0x7F102030);
}

} // namespace
