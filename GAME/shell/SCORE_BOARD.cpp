/*
 * Builds and shows the board of finished puzzles. ScoreRecord and ScoreItemTimeText turn a
 * completion into a REG and its time line. Each ITEM_SCORE owns one REG and draws one row,
 * borrowing a thumbnail texture that SCORE_BOARD loads once per picture name and frees only after
 * its items are gone. AddScoreItem appends rows and widens the slider's range; Update reads the
 * slider into first, and Render draws at most kRowsShown rows starting there.
 */
#include "shell/SCORE_BOARD.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "config/Config.h"
#include "app/Globals.h"
#include "ui/JBUTTONMAP4.h"
#include "render/JFONT.h"
#include "ui/JVSLIDER.h"
#include "shell/OwnPictures.h"
#include "config/PackSelection.h"
#include "platform/ST_A.h"
#include "app/ST_INPUT.h"
#include "config/TextFormat.h"
#include "platform/iFile.h"

namespace GAME {

namespace {

constexpr int kEnter = 0x0D, kEscape = 0x1B;
constexpr int kThumbSide = 130;

const char* Text(const char* t) { return t ? t : ""; }

} // namespace

REG* ScoreRecord(int score, int pieces, double seconds) {
    REG* r = new REG();
    r->score = score;
    r->pieces = pieces;
    // NaN, infinite, zero or negative times count as 0, and longer ones are capped at 1e9 seconds
    // before truncation; 3725.9 seconds gives t 3725, so 62 minutes and 5 seconds, while hours is
    // not set here.
    const long long t = std::isfinite(seconds) && seconds > 0.0 ? static_cast<long long>(std::min(seconds, 1.0e9)) : 0;
    r->minutes = static_cast<int>(t / 60);
    r->seconds = static_cast<int>(t % 60);
    return r;
}

std::string ScoreItemTimeText(const REG& r) {
    char text[160];
    // Each value is passed after a width of 2; a record with hours uses the longer format, and
    // snprintf cuts the text at 159 characters.
    if (r.hours == 0)
        std::snprintf(text, sizeof text,
                      CheckedFormat(GAME::TheConfig().chTEXT_SCORE_BOARD_ITEM_TIME,
                                    DefaultText(&GAME::GameConfig::chTEXT_SCORE_BOARD_ITEM_TIME)),
                      2, r.minutes, 2, r.seconds);
    else
        std::snprintf(text, sizeof text,
                      CheckedFormat(GAME::TheConfig().chTEXT_SCORE_BOARD_ITEM_TIME_HOURS,
                                    DefaultText(&GAME::GameConfig::chTEXT_SCORE_BOARD_ITEM_TIME_HOURS)),
                      2, r.hours, 2, r.minutes, 2, r.seconds);
    return text;
}

// ---------------------------------------------------------------- one item

ITEM_SCORE::ITEM_SCORE(ZEM::ZEMGFX& gfx, const GAME::GameAssets& assets, unsigned long texture, REG* result,
                       ZEM::JFONT* font)
    : gfx(gfx), assets(assets), result(result), font(font) {
    // A null result still leaves a REG for RenderRow to read.
    if (!this->result) this->result = std::make_unique<REG>();
    if (!texture) return;
    const JST::iPOINT size = gfx.GetTextureWH(texture);
    if (size.x <= 0 || size.y <= 0) return;
    thumb = std::make_unique<JSPRITE>(texture);
    // 130 pixels on the longer side, the other in proportion.
    if (size.x >= size.y) {
        thumbWidth = kThumbSide;
        thumbHeight = static_cast<int>(static_cast<float>(kThumbSide) * static_cast<float>(size.y) / size.x);
    } else {
        thumbHeight = kThumbSide;
        thumbWidth = static_cast<int>(static_cast<float>(kThumbSide) * static_cast<float>(size.x) / size.y);
    }
    thumb->SetSizePix(thumbWidth, thumbHeight);
    thumb->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
}

ITEM_SCORE::~ITEM_SCORE() {
    // The texture is the board's: only the sprite goes.
    if (thumb) thumb->SetTexture(0);
}

// The number is centred 250 pixels left of the item's x and the thumbnail 125 pixels left, on a
// white plate 10 pixels larger each way; the score, piece and time lines start 10 pixels right, 30
// pixels apart around y.
int ITEM_SCORE::RenderRow(int y) {
    const int x = static_cast<int>(position.x);
    if (assets.big) {
        assets.big->SetColor(GAME::TheConfig().C_FONT_MAIN_COLOR);
        assets.big->align = ZEM::JENUM::HS_CENTER;
        assets.big->Render(x - 250, y, "%i.", number);
    }
    if (thumb) {
        // Anisotropic filtering is on only while the scaled thumbnail draws, and is switched off
        // after it.
        gfx.SetAnisotropic(true);
        if (assets.whiteSplain) {
            const int w = thumbWidth + 10, h = thumbHeight + 10;
            assets.whiteSplain->SetSizePix(w, h);
            assets.whiteSplain->RenderMe(static_cast<float>(x - 125), static_cast<float>(y), 1.0f, 1.0f, 0.0f, w / 2,
                                         h / 2);
        }
        thumb->Render(static_cast<float>(x - 125), static_cast<float>(y));
        gfx.SetAnisotropic(false);
    }
    if (font) {
        font->align = ZEM::JENUM::HS_MIDDLE_LEFT;
        font->Render(x + 10, y - 30,
                     CheckedFormat(GAME::TheConfig().chTEXT_SCORE_BOARD_ITEM_SCORE,
                                   DefaultText(&GAME::GameConfig::chTEXT_SCORE_BOARD_ITEM_SCORE)),
                     result->score);
        font->align = ZEM::JENUM::HS_MIDDLE_LEFT;
        font->Render(x + 10, y,
                     CheckedFormat(GAME::TheConfig().chTEXT_SCORE_BOARD_ITEM_PIECE,
                                   DefaultText(&GAME::GameConfig::chTEXT_SCORE_BOARD_ITEM_PIECE)),
                     result->pieces);
        font->align = ZEM::JENUM::HS_MIDDLE_LEFT;
        font->Rende(x + 10, y + 30, ScoreItemTimeText(*result).c_str());
    }
    return 1;
}

// ---------------------------------------------------------------- the board

SCORE_BOARD::SCORE_BOARD(const GAME::GameContext& ctx, ZEM::JFONT* font)
    : JSPRITE(Text(ctx.config.chSTBACK), 0), ctx(ctx), font(font) {
    const JST::iPOINT c = ctx.app.middleScreen;
    SetPos(c.x, c.y);
    picture = std::make_unique<JSPRITE>(Text(ctx.config.chSCOREFON), 0);
    // The header picture stands 264 pixels right of centre and 0.3 of the board's height above it;
    // the slider and the rows are laid out from its position.
    picture->SetPos(c.x + 264, static_cast<int>(static_cast<float>(c.y) - 0.3f * static_cast<float>(imageSize.y)));
    slider = std::make_unique<JVSLIDER_E>(Text(ctx.config.chPTNS_GM_SLIDER), Text(ctx.config.chBUTTONMINUS),
                                          Text(ctx.config.chBUTTONPLUS));
    slider->SetTotalSize(420.0f);
    slider->SetPos(static_cast<float>(c.x + 320), picture->position.y + 40.0f);
    slider->SetMaxMin(0, 0); // nothing to scroll yet
    okButton = std::make_unique<JBUTTONMAP4>(Text(ctx.config.chBUTTON_OK));
    okButton->SetPos(c.x, c.y + imageSize.y / 2 - okButton->GetHeight() / 4);
}

SCORE_BOARD::~SCORE_BOARD() {
    items.clear(); // their sprites borrow the textures freed here
    for (const auto& [name, texture] : textures)
        if (texture) ctx.gfx.TextureFree(texture);
}

unsigned long SCORE_BOARD::LoadTexture(const char* picture) {
    const std::string name = picture ? picture : "";
    // Failures are cached as 0 as well, so a picture that cannot load is tried only once.
    if (const auto found = textures.find(name); found != textures.end()) return found->second;
    unsigned long texture = 0;
    const std::string own = GAME::OwnPictureFile(name);
    // An own picture file is loaded from disk; otherwise only a plain name is looked up in the
    // preview pack, and any other name stays 0.
    if (!own.empty()) {
        texture = ctx.gfx.TextureLoad(own.c_str());
        if (texture == ctx.gfx.GetDefaultTexture()) texture = 0;
    } else if (ZEM::iFile::IsPlainName(name)) {
        texture = ctx.gfx.TextureLoadZip(ctx.config.C_NAME_PACK_IMAGE_PREV, name.c_str(), ctx.config.C_PAS_IMAGE);
        // The stand-in for a missing picture is not a thumbnail.
        if (texture == ctx.gfx.GetDefaultTexture()) texture = 0;
    }
    textures[name] = texture;
    return texture;
}

void SCORE_BOARD::AddScoreItem(REG* result, const char* picture) {
    items.push_back(std::make_unique<ITEM_SCORE>(ctx.gfx, ctx.assets, LoadTexture(picture), result, font));
    ITEM_SCORE* item = items.back().get();
    // Numbers run from 1 in the order items are added.
    item->number = static_cast<int>(items.size());
    item->position.x = position.x;
    // The slider ranges over the index of the first row shown: 5 items give 0 to 2, and 3 or fewer
    // give 0.
    slider->SetMax(std::max(0, static_cast<int>(items.size()) - kRowsShown));
}

int SCORE_BOARD::Update(float dt) {
    // OK, Enter or Escape closes the board, and eButton->Render(0) is called once when it does.
    if (okButton->Update(dt) == 1 || ctx.input.Key(kEnter) == 1 || ctx.input.Key(kEscape) == 1) {
        ctx.assets.eButton->Render(0);
        return -1;
    }
    // The slider is read only when there is more than a screenful, and its value is clamped so
    // that first plus kRowsShown never passes the item count.
    if (static_cast<int>(items.size()) > kRowsShown && slider->Update(dt))
        first = std::clamp(slider->GetValue(), 0, static_cast<int>(items.size()) - kRowsShown);
    return 0;
}

int SCORE_BOARD::Render() {
    if (ctx.assets.blackTranslucent) ctx.assets.blackTranslucent->Render();
    JSPRITE::Render();
    picture->Render();
    if (ctx.assets.big) {
        ctx.assets.big->SetColor(ctx.config.C_FONT_MAIN_COLOR);
        ctx.assets.big->align = ZEM::JENUM::HS_CENTER;
        ctx.assets.big->Rende(static_cast<int>(position.x), static_cast<int>(picture->position.y) - 30,
                              Text(ctx.config.chTEXT_SCORE_BOARD_HEADER));
    }
    okButton->Render();
    slider->Render();
    // Rows are 140 pixels apart, starting 80 below the header picture; with 5 items and first at
    // 2, items 2, 3 and 4 are drawn.
    const int last = std::min(first + kRowsShown, static_cast<int>(items.size()));
    for (int i = first; i < last; ++i)
        items[static_cast<size_t>(i)]->RenderRow(
            static_cast<int>(picture->position.y + 80.0f + 140.0f * static_cast<float>(i - first)));
    return 1;
}

} // namespace GAME
