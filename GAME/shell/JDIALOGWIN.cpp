/*
 * Builds and runs the win dialog. MakeWinDialog builds it while a GUI pack selection is held, then
 * hands it a thumbnail, either from the own-picture store or by the name it was given. The
 * constructor lays out the results card and the OK button, and adds one TROFEI for each trophy
 * kind reached, placed by WinTrophyPlaces. Each frame, Update polls OK, Enter and Escape, returns
 * -1 to close, and otherwise ticks the trophies. Render draws the overlay, card, figures, OK and
 * header, then all trophies, and only after them the hints, so no trophy covers a hint.
 */
#include "shell/JDIALOGWIN.h"

#include <utility>

#include <cstdio>

#include "ui/BUTTONACT.h"
#include "config/Config.h"
#include "app/Globals.h"
#include "render/JFONT.h"
#include "shell/OwnPictures.h"
#include "puzzle/PUZZLE_TROPHIES.h"
#include "config/PackSelection.h"
#include "config/Resources.h"
#include "platform/ST_A.h"
#include "app/ST_INPUT.h"
#include "shell/TROFEI.h"
#include "app/TestLog.h"

namespace GAME {

namespace {

constexpr int kEnter = 0x0D, kEscape = 0x1B;

// A null config string becomes an empty one, so sprite and font calls are never handed null.
const char* Text(const char* t) { return t ? t : ""; }

// The level newly reached of each kind, in kind order.
std::vector<int> ReachedLevels(const REG& r) {
    // The index in this list is the kind number that the constructor passes to TrophyPicture and
    // TrophyHeader, so this order must match theirs. A 0 means that kind was not reached.
    return {r.collector, r.jigsawMaster, r.endurance, r.meditation, r.inconstancy, r.sage, r.overlord};
}

// The alignment is set on every call because the shared fonts are realigned by other draws in
// Render. A null font draws nothing.
void Centred(ZEM::JFONT* font, int x, int y, const char* text) {
    if (!font) return;
    font->align = ZEM::JENUM::HS_CENTER;
    font->Rende(x, y, text);
}

} // namespace

// Up to three trophies share one row 105 below the centre. From four on, the first row holds four
// at ±95 and ±285. Six or more add ±190 on a second row 170 below, and five and seven add the
// centre of that row. For example, count 5 gives four places in row one plus (x, y + 170). Counts
// above 7 get seven places, and counts below 1 get none.
std::vector<JST::iPOINT> WinTrophyPlaces(int count, int x, int y) {
    using P = JST::iPOINT;
    const int row1 = y + 105, row2 = y + 170;
    switch (count) {
    case 1: return {P(x, row1)};
    case 2: return {P(x + 95, row1), P(x - 95, row1)};
    case 3: return {P(x, row1), P(x + 190, row1), P(x - 190, row1)};
    default: break;
    }
    if (count < 1) return {};
    std::vector<P> places = {P(x + 95, row1), P(x - 95, row1), P(x + 285, row1), P(x - 285, row1)};
    if (count >= 5 && count != 5) {
        places.push_back(P(x + 190, row2));
        places.push_back(P(x - 190, row2));
    }
    if (count == 5 || count >= 7) places.push_back(P(x, row2));
    return places;
}

// Each field is zero-padded to two digits: 1 h 5 min 9 s gives "01:05:09", and 0 h 5 min 9 s gives
// "05:09".
std::string WinTimeText(const REG& r) {
    char text[64];
    if (r.hours != 0)
        std::snprintf(text, sizeof text, "%0*i:%0*i:%0*i", 2, r.hours, 2, r.minutes, 2, r.seconds);
    else
        std::snprintf(text, sizeof text, "%0*i:%0*i", 2, r.minutes, 2, r.seconds);
    return text;
}

JDIALOGWIN::JDIALOGWIN(const GAME::GameContext& ctx, const char* background, const char* /*title*/, ZEM::JFONT* font,
                       std::unique_ptr<REG> result, int, int, int, int)
    : JSPRITE(background ? background : "", 0), ctx(ctx), font(font), result(std::move(result)) {
    // A null result is replaced by a blank REG, so Render and the log below can always dereference
    // it.
    if (!this->result) this->result = std::make_unique<REG>();
    const JST::iPOINT c = ctx.app.middleScreen;
    SetPos(c.x, c.y);
    const int x = c.x, y = c.y, h = imageSize.y;

    // The results card and the OK button come from the pack selected by the caller.
    std::vector<int> reached = ReachedLevels(*this->result);
    int count = 0;
    // Counts the kinds with a nonzero level. When there are trophies the card is raised to h/3
    // above the centre instead of h/4, leaving rows for them below.
    for (int level : reached) count += level != 0 ? 1 : 0;
    winPicture = std::make_unique<JSPRITE>(Text(ctx.config.chWINPIC), 0);
    winPicture->CalculateHotSpot(ZEM::JENUM::HS_TOP_CENTER);
    winPicture->SetPos(x, count > 0 ? y - h / 3 : y - h / 4);
    okButton = std::make_unique<BUTTONACT>(Text(ctx.config.chBUTTON_OK), nullptr);
    // The button is centred on the background's bottom edge and lifted by a quarter of its own
    // height.
    okButton->SetPos(x, static_cast<int>(static_cast<float>(y + h / 2) - static_cast<float>(okButton->GetHeight()) * 0.25f));

    const std::vector<JST::iPOINT> places = WinTrophyPlaces(count, x, y);
    // The trophy pictures are loaded while this selection exists; it lasts until the constructor
    // returns.
    PackSelection pack(ctx.config.C_NAME_PACK_TROFEI, ctx.config.C_PAS_TROFEI);
    size_t place = 0;
    for (int kind = 0; kind < kTrophyKinds; ++kind) {
        const int level = reached[static_cast<size_t>(kind)];
        // Kinds not reached are skipped. Once the places run out, any further trophies are left
        // out.
        if (level == 0 || place >= places.size()) continue;
        auto t = std::make_unique<TROFEI>(TrophyPicture(kind, level).c_str(), 1);
        t->hint = TrophyHeader(kind);
        t->hintFont = ctx.assets.comix;
        t->SetPos(places[place].x, places[place].y);
        ++place;
        trophies.push_back(std::move(t));
    }
    ZEM::TestLog("win-dialog", "score=%d pieces=%d trophies=%d ok=%d,%d", this->result->score,
                this->result->pieces, static_cast<int>(trophies.size()), static_cast<int>(okButton->position.x),
                static_cast<int>(okButton->position.y));
}

JDIALOGWIN::~JDIALOGWIN() = default;

std::unique_ptr<JDIALOGWIN> MakeWinDialog(const GAME::GameContext& ctx, const REG& result, const std::string& thumbnail) {
    std::unique_ptr<JDIALOGWIN> dialog;
    {
        PackSelection pack(ctx.config.C_NAME_PACK_GUI, ctx.config.C_PAS_GUI);
        // The block ends the GUI pack selection as soon as the dialog is built. The four numbers
        // are ignored by the constructor.
        dialog = std::make_unique<JDIALOGWIN>(ctx, ctx.config.chSTBACK ? ctx.config.chSTBACK : "", "",
                                              ctx.assets.comix, std::make_unique<REG>(result), 25, 10, 10, 50);
    }
    // OwnPictureFile is non-empty only for a stored own-picture name while the store folder is
    // set. That file is loaded under a selection naming no pack; any other thumbnail is loaded by
    // its name.
    const std::string own = OwnPictureFile(thumbnail);
    if (!own.empty()) {
        PackSelection disk(nullptr, nullptr);
        dialog->SetMinPrev(std::make_unique<JSPRITE>(own.c_str()));
    } else {
        dialog->SetMinPrev(std::make_unique<JSPRITE>(thumbnail.c_str()));
    }
    return dialog;
}

void JDIALOGWIN::SetMinPrev(std::unique_ptr<JSPRITE> t) { thumbnail = std::move(t); }

int JDIALOGWIN::Update(float dt) {
    // Any nonzero result from the OK button counts as a click.
    const bool clicked = okButton->Update(dt) != 0;
    // Enter and Escape also close the dialog when Key reports 1 for them. eButton's Render(0) runs
    // before returning, and the trophies are not ticked on that frame.
    if (clicked || ctx.input.Key(kEnter) == 1 || ctx.input.Key(kEscape) == 1) {
        ctx.assets.eButton->Render(0);
        return -1;
    }
    for (const auto& t : trophies) t->Update(dt);
    return 0;
}

int JDIALOGWIN::Render() {
    if (ctx.assets.blackTranslucent) ctx.assets.blackTranslucent->Render();
    JSPRITE::Render();
    winPicture->Render();
    // The labels, figures and icon below are placed relative to the card's position, not the
    // dialog's.
    const int px = static_cast<int>(winPicture->position.x), py = static_cast<int>(winPicture->position.y);
    const int colour = ctx.config.C_FONT_MAIN_COLOR;
    if (ctx.assets.comix) ctx.assets.comix->SetColor(colour);
    if (ctx.assets.big) ctx.assets.big->SetColor(colour);
    Centred(ctx.assets.comix, px - 130, py + 20, Text(ctx.config.chTEXT_DIALOG_WIN_AMOUNT));
    Centred(ctx.assets.comix, px + 130, py + 20, Text(ctx.config.chTEXT_DIALOG_WIN_SCORE));
    if (ctx.assets.big) {
        // A few pixels clear of the turning mark that starts at px - 110.
        ctx.assets.big->align = ZEM::JENUM::HS_MIDDLE_RIGHT;
        ctx.assets.big->Render(px - 116, py + 85, "%ix", result->pieces);
    }
    // The icon shows whether the puzzle was played with turning pieces. It is drawn only if that
    // asset exists, with its left edge 110 left of the card's centre.
    if (JSPRITE* icon = result->rotated ? ctx.assets.sprRotPzl : ctx.assets.sprNotRotPzl) {
        icon->CalculateHotSpot(ZEM::JENUM::HS_MIDDLE_LEFT);
        icon->Render(static_cast<float>(px - 110), static_cast<float>(py + 90));
    }
    if (ctx.assets.big) {
        ctx.assets.big->align = ZEM::JENUM::HS_CENTER;
        ctx.assets.big->Render(px + 130, py + 85, "%i", result->score);
    }
    // The time's label sits below its figure: label at py + 230, figure at py + 175.
    Centred(ctx.assets.comix, px, py + 230, Text(ctx.config.chTEXT_DIALOG_WIN_TIME));
    Centred(ctx.assets.big, px, py + 175, WinTimeText(*result).c_str());
    okButton->Render();
    // The header is centred on the dialog's own x and drawn 35 above the card.
    Centred(ctx.assets.big, static_cast<int>(position.x), py - 35, Text(ctx.config.chTEXT_DIALOG_WIN_HEADER_1));
    for (const auto& t : trophies) t->Render();
    // Hints are drawn in a second pass so that every trophy is already underneath them.
    for (const auto& t : trophies) t->RenderHint();
    return 0;
}

} // namespace GAME
