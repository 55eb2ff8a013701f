/*
 * Shows the leaderboard. The caller adds entries with AddLider, which keeps them sorted highest
 * score first and sets the slider's range. Update closes on OK, Enter or Escape, and otherwise
 * moves first, the index of the top shown entry, with the slider. Render draws five row
 * backgrounds, marks the rows holding ranks 1 to 3, and writes rank, fitted name and score for the
 * entries from first on. Update keeps first between 0 and the entry count minus five.
 */
#include "shell/LIDER_BOARD.h"

#include <algorithm>
#include <utility>

#include "config/Config.h"
#include "app/Globals.h"
#include "ui/JBUTTONMAP4.h"
#include "render/JFONT.h"
#include "ui/JVSLIDER.h"
#include "platform/ST_A.h"
#include "app/ST_INPUT.h"
#include "ui/TextLayout.h"

namespace GAME {

namespace {
constexpr int kEnter = 0x0D, kEscape = 0x1B;
// Room of the name column, centred between the rank and the score.
constexpr float kNameWidth = 270.0f;
const char* Text(const char* t) { return t ? t : ""; }
} // namespace

LIDER_BOARD::LIDER_BOARD(const GAME::GameContext& ctx, ZEM::JFONT* font)
    : JSPRITE(Text(ctx.config.chSTBACK), 0), ctx(ctx), font(font) {
    const JST::iPOINT c = ctx.app.middleScreen;
    SetPos(c.x, c.y);
    picture = std::make_unique<JSPRITE>(Text(ctx.config.chLIDERPIC), 0);
    // The picture sits 0.35 of the background's height above the centre and 55 to the right. The
    // rows start 100 below the picture.
    picture->SetPos(c.x + 55, static_cast<int>(static_cast<float>(c.y) - 0.35f * static_cast<float>(imageSize.y)));
    row = std::make_unique<JSPRITE>(Text(ctx.config.chLIDERTABLE), 0);
    row->SetPos(c.x, static_cast<int>(picture->position.y) + 100);
    rowMark = std::make_unique<JSPRITE>(Text(ctx.config.chLIDERUNDER), 0);
    slider = std::make_unique<JVSLIDER_E>(Text(ctx.config.chPTNS_GM_SLIDER), Text(ctx.config.chBUTTONMINUS),
                                          Text(ctx.config.chBUTTONPLUS));
    // The slider covers the height of the five shown rows.
    slider->SetTotalSize(static_cast<float>(kRowsShown * row->imageSize.y));
    slider->SetPos(static_cast<float>(c.x) + static_cast<float>(row->imageSize.x) / 1.8f, picture->position.y + 80.0f);
    slider->SetMaxMin(0, 0); // nothing to scroll yet
    okButton = std::make_unique<JBUTTONMAP4>(Text(ctx.config.chBUTTON_OK));
    okButton->SetPos(c.x, c.y + imageSize.y / 2 - okButton->GetHeight() / 4);
}

LIDER_BOARD::~LIDER_BOARD() = default;

void LIDER_BOARD::AddLider(LIDER_OPT entry) {
    entries.push_back(std::move(entry));
    // The maximum is the number of entries beyond five. For example, 8 entries give 3, so the view
    // runs from ranks 1–5 to ranks 4–8; five or fewer give 0.
    slider->SetMax(std::max(0, static_cast<int>(entries.size()) - kRowsShown));
    SortVect();
}

// Players with equal scores keep the order they were added in (the order of
// their folders), however often the list is sorted.
void LIDER_BOARD::SortVect() {
    // The comparison uses greater-than, so the highest score comes first.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const LIDER_OPT& a, const LIDER_OPT& b) { return a.score > b.score; });
}

int LIDER_BOARD::Update(float dt) {
    if (okButton->Update(dt) == 1 || ctx.input.Key(kEnter) == 1 || ctx.input.Key(kEscape) == 1) {
        ctx.assets.eButton->Render(0);
        return -1;
    }
    // The slider is read only when there is something to scroll. Its value is clamped, so with 8
    // entries first stays in 0..3.
    if (static_cast<int>(entries.size()) > kRowsShown && slider->Update(dt))
        first = std::clamp(slider->GetValue(), 0, static_cast<int>(entries.size()) - kRowsShown);
    return 0;
}

int LIDER_BOARD::Render() {
    if (ctx.assets.blackTranslucent) ctx.assets.blackTranslucent->Render();
    JSPRITE::Render();
    picture->Render();
    const int x = static_cast<int>(position.x);
    if (ctx.assets.big) {
        ctx.assets.big->SetColor(ctx.config.C_FONT_MAIN_COLOR);
        ctx.assets.big->align = ZEM::JENUM::HS_CENTER;
        ctx.assets.big->Rende(x, static_cast<int>(picture->position.y) - 10,
                              Text(ctx.config.chTEXT_LIDER_BOARD_HEADER));
    }
    okButton->Render();
    slider->Render();
    // Rows are 5 pixels apart beyond the row art's height.
    const float rowStep = static_cast<float>(row->imageSize.y + 5);
    for (int r = 0; r < kRowsShown; ++r) {
        const float y = row->position.y + static_cast<float>(r) * rowStep;
        // A row gets the mark when its rank is 3 or less. With first at 1, only rows 0 and 1
        // (ranks 2 and 3) are marked; from first 3 on, no row is.
        if (first + r + 1 <= 3) rowMark->Render(row->position.x, y);
        row->Render(row->position.x, y);
    }
    // With fewer entries than rows, the lower row backgrounds stay empty.
    const int last = std::min(first + kRowsShown, static_cast<int>(entries.size()));
    for (int i = first; i < last; ++i) {
        if (!font) break;
        const int y = static_cast<int>(row->position.y + static_cast<float>(i - first) * rowStep);
        font->align = ZEM::JENUM::HS_CENTER;
        font->Render(x - 260, y, "%i", i + 1);
        // A long name is shrunk, then cut, between the rank and the score.
        const float size = font->GetSize();
        // The name is fitted at the font's current size. The size is restored afterwards so the
        // score keeps the normal size.
        const ZEM::FittedLine name = ZEM::FitLine(*font, entries[static_cast<size_t>(i)].name, kNameWidth, size);
        font->SetSize(name.scale);
        font->align = ZEM::JENUM::HS_CENTER;
        font->Render(x - 78, y, "%s", name.text.c_str());
        font->SetSize(size);
        font->align = ZEM::JENUM::HS_CENTER;
        font->Render(x + 190, y, "%i", entries[static_cast<size_t>(i)].score);
    }
    // Always returns 1, where Update returns 0 or -1.
    return 1;
}

} // namespace GAME
