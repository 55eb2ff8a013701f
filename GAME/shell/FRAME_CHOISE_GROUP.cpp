/*
 * Shows one category's pictures eight to a spread and keeps track of which one is selected. The
 * constructor turns each element child of the category node into a FRAME, leaving out any that has
 * no adrFm. The arrow buttons come from the menu pack and the thumbnails from the preview pack.
 * Update gives each frame of the current spread its input first, then the arrows, which move the
 * spread and the selection together. CheckButtons enables an arrow only when there is a spread in
 * that direction. Reset and LayOutFrames place the thumbnails in eight slots. Render draws them
 * mounted, followed by the arrows and a page counter.
 */
#include "shell/FRAME_CHOISE_GROUP.h"

#include <algorithm>
#include <cstdio>

#include "config/Config.h"
#include "shell/FRAME.h"
#include "ui/JBUTTONMAP4.h"
#include "render/JFONT.h"
#include "config/PackSelection.h"
#include "config/GameAssets.h"
#include "platform/ST_A.h"
#include "app/Log.h"
#include "app/TestLog.h"

namespace {

// Draws a shared plain sprite (shadow or white border) around a thumbnail.
void DrawUnder(JSPRITE* s, int w, int h, float x, float y, float angle) {
    // A missing shared sprite is simply not drawn.
    if (!s) return;
    s->SetSizePix(w, h);
    s->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    s->angle = angle;
    s->Render(x, y);
}

} // namespace

FRAME_CHOISE_GROUP::FRAME_CHOISE_GROUP(const GAME::GameContext& context, pugi::xml_node category) : ctx(context) {
    {
        // The braces end this PackSelection before the preview pack's one is made below.
        PackSelection pack(ctx.config.C_NAME_PACK_MENU, ctx.config.C_PAS_MENY);
        nextButton = std::make_unique<JBUTTONMAP4>(ctx.config.chGUI_BUTTON_SAVE_RIGHT);
        prevButton = std::make_unique<JBUTTONMAP4>(ctx.config.chGUI_BUTTON_SAVE_LEFT);
    }
    // The second picture starts out selected (the first when there is only one).
    selected = 1;
    PackSelection pack(ctx.config.C_NAME_PACK_IMAGE_PREV, ctx.config.C_PAS_IMAGE);
    int number = 0;
    for (pugi::xml_node picture : category.children()) {
        if (picture.type() != pugi::node_element) continue;
        ++number;
        const char* thumb = picture.attribute("adrSm").value();
        const char* image = picture.attribute("adrFm").value();
        // A missing attribute reads as an empty string with pugixml, so this catches both an
        // absent and an empty adrFm.
        if (!*image) {
            ZEM::Log(ZEM::LogLevel::Warn, "pzls.xml: picture %d of a category names no picture (adrFm), left out\n", number);
            continue;
        }
        if (!*thumb) ZEM::Log(ZEM::LogLevel::Warn, "pzls.xml: picture %s has no thumbnail (adrSm)\n", image);
        // A missing amount reads as 0, which makes FRAME choose a random size.
        frames.push_back(std::make_unique<FRAME>(ctx, thumb, picture.attribute("amount").as_int(0),
                                                 picture.attribute("rot").as_bool(false)));
        frames.back()->picturePath = image;
    }
    current = nullptr;
    CheckButtons();
    // This rounds up: 9 pictures make 2 spreads, and none make 0.
    spreadCount = (static_cast<int>(frames.size()) + kPerSpread - 1) / kPerSpread;
    KeepSelectionValid();
}

FRAME_CHOISE_GROUP::~FRAME_CHOISE_GROUP() = default;

void FRAME_CHOISE_GROUP::SetFrames(std::vector<std::unique_ptr<FRAME>> list) {
    frames = std::move(list);
    current = nullptr;
    spreadCount = (static_cast<int>(frames.size()) + kPerSpread - 1) / kPerSpread;
    KeepSelectionValid();
    // Example: if a list that showed spread 2 shrinks to 5 pictures, spreadCount is 1 and spread
    // is clamped to 0. An empty list clamps to 0 as well.
    spread = std::clamp(spread, 0, std::max(0, spreadCount - 1));
    CheckButtons();
}

void FRAME_CHOISE_GROUP::KeepSelectionValid() {
    const int count = static_cast<int>(frames.size());
    // With no frames, selected drops to -1 and then to 0. Callers must therefore check for
    // emptiness, as GetSelectedFrame does.
    if (selected >= count) selected = count - 1;
    if (selected < 0) selected = 0;
}

FRAME* FRAME_CHOISE_GROUP::GetSelectedFrame() {
    KeepSelectionValid();
    return frames.empty() ? nullptr : frames[static_cast<size_t>(selected)].get();
}

int FRAME_CHOISE_GROUP::SpreadBegin() const {
    // Both ends are capped by the size, so a last spread can be partial: with 10 pictures, spread
    // 1 covers indices 8 and 9.
    return std::min(kPerSpread * spread, static_cast<int>(frames.size()));
}

int FRAME_CHOISE_GROUP::SpreadEnd() const {
    return std::min(kPerSpread * (spread + 1), static_cast<int>(frames.size()));
}

int FRAME_CHOISE_GROUP::Update(float dt) {
    if (frames.empty()) return -1;
    for (int i = SpreadBegin(); i < SpreadEnd(); ++i) {
        const int r = frames[static_cast<size_t>(i)]->Update(dt);
        // The first frame of the spread to report a press or a double click wins, and the frames
        // after it are not updated this frame.
        if (r == JBUTTON::LEFT_PRESS || r == JBUTTON::RIGHT_PRESS) {
            selected = i;
            if (ctx.assets.ePuzzleSelection) ctx.assets.ePuzzleSelection->Render(0);
            return 1;
        }
        if (r == JBUTTON::DOUBLE_CLICK) {
            selected = i;
            return kChosen;
        }
    }
    // Both arrows are updated every frame; when both report a press, next takes precedence.
    const bool next = nextButton->Update(dt) == 1;
    const bool prev = prevButton->Update(dt) == 1;
    // The active check keeps a press on a disabled arrow from moving past the first or last
    // spread.
    if (next && nextButton->active) {
        ++spread;
        // Turning the page selects the first picture of the new spread.
        selected = kPerSpread * spread;
        CheckButtons();
    } else if (prev && prevButton->active) {
        --spread;
        selected = kPerSpread * spread;
        CheckButtons();
    }
    // The page turn is logged whenever either arrow reports a press, even if it was disabled.
    if (next || prev) ZEM::TestLog("book-spread", "spread=%d of=%d", spread + 1, spreadCount);
    return 0;
}

void FRAME_CHOISE_GROUP::CheckButtons() {
    const int count = static_cast<int>(frames.size());
    if (count <= kPerSpread - 1) {
        nextButton->Activate(false);
        prevButton->Activate(false);
        return;
    }
    prevButton->Activate(spread > 0);
    // Example with 9 pictures: (9 - 1) / 8 = 1, so next is enabled only on spread 0 and prev only
    // on spread 1. With exactly 8 pictures, both stay disabled.
    nextButton->Activate(spread < (count - 1) / kPerSpread);
}

// Reset(int, int) treats its arguments as the whole screen, so SetPos passes twice x and y.
void FRAME_CHOISE_GROUP::SetPos(int x, int y) { Reset(2 * x, 2 * y); }

void FRAME_CHOISE_GROUP::Reset(int w, int h) {
    if (frames.empty()) return;
    const BookLayout b = BookLayoutInUse(ctx.config);
    // The rectangle is the layout's fractions of w and h, pulled in by offsetFromPage at the sides
    // and by 40 pixels at the top and bottom.
    Reset(static_cast<int>(static_cast<float>(w) * b.ulx) + b.offsetFromPage,
          static_cast<int>(static_cast<float>(h) * b.uly) + 40,
          static_cast<int>(static_cast<float>(w) * b.drx) - b.offsetFromPage,
          static_cast<int>(static_cast<float>(h) * b.dry) - 40);
}

void FRAME_CHOISE_GROUP::RenderMounted(const GAME::GameContext& ctx, FRAME* f, bool chosen) {
    JSPRITE *white = ctx.assets.whiteSplain, *shadow = ctx.assets.shadowSplain;
    const int margin = BookLayoutInUse(ctx.config).pixelForFrame;
    // The drawn size is the quad's width or height times the frame's scale. The layout's margin is
    // added so the border shows around the picture.
    const int w = static_cast<int>((f->quad.x3 - f->quad.x0) * f->size.x) + margin;
    const int h = static_cast<int>((f->quad.y1 - f->quad.y0) * f->size.y) + margin;
    const float x = f->position.x, y = f->position.y;
    // The shadow goes down first, 10 pixels right and below, then the white border over it, both
    // at the frame's tilt.
    if (chosen) DrawUnder(shadow, w, h, x + 10, y + 10, f->angle);
    DrawUnder(white, w, h, x, y, f->angle);
    f->Render();
    f->RenderHint(false);
}

void FRAME_CHOISE_GROUP::LayOutFrames(const GAME::GameConfig& config, const std::vector<std::unique_ptr<FRAME>>& frames,
                                      int x1, int y1, int x2, int y2) {
    // Four columns and two rows; every spread uses the same eight slots.
    const int cw = (x2 - x1) / 4, rh = (y2 - y1) / 2;
    const float fcw = static_cast<float>(cw), frh = static_cast<float>(rh);
    const BookLayout book = BookLayoutInUse(config);
    const float side = fcw * book.framesPercent;
    for (size_t i = 0; i < frames.size(); ++i) {
        FRAME* f = frames[i].get();
        // Slots run from 1 to 8: slots 1 to 4 form the top row and 5 to 8 the bottom row, in the
        // same four columns.
        const int slot = static_cast<int>(i % kPerSpread) + 1;
        const int column = slot <= 4 ? slot : slot - 4;
        float x = static_cast<float>(column * cw + x1 - cw / 2);
        // Odd slots shift right and even slots shift left by a tenth of a column. Example: x1 = 0,
        // cw = 200 puts slot 1 at 120 and slot 2 at 280.
        x += (slot % 2 == 1) ? 0.1f * fcw : -0.1f * fcw;
        // Top-row pictures sit a tenth of a row below their row's centre, and bottom-row pictures
        // a tenth above, bringing the rows closer together.
        float y = slot <= 4 ? static_cast<float>(y1 + rh - rh / 2) + 0.1f * frh
                            : static_cast<float>(y1 + 2 * rh - rh / 2) - 0.1f * frh;
        y += static_cast<float>(book.framesOffset);

        // The longer side of the thumbnail decides; a thumbnail without a
        // size is drawn square.
        const float tw = static_cast<float>(f->GetMyTexWidth(ZEM::JENUM::POT_IMAGE));
        const float th = static_cast<float>(f->GetMyTexHeight(ZEM::JENUM::POT_IMAGE));
        int dw, dh;
        if (tw <= 0.0f || th <= 0.0f) {
            dw = dh = static_cast<int>(side);
        } else if (tw > th) {
            // Example: side 150 on a 640 × 480 thumbnail gives 150 × 112.
            dw = static_cast<int>(side);
            dh = static_cast<int>(th * (side / tw));
        } else {
            dh = static_cast<int>(side);
            dw = static_cast<int>(tw * (side / th));
        }
        f->SetSizePix(dw, dh);
        f->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
        f->SetPos(static_cast<int>(x), static_cast<int>(y));
        // Width and height are scaled by framesExtraBound only after the size and position are
        // set, so the drawn picture keeps its size.
        f->width = static_cast<int>(static_cast<float>(f->width) * book.framesExtraBound);
        f->height = static_cast<int>(static_cast<float>(f->height) * book.framesExtraBound);
    }
}

void FRAME_CHOISE_GROUP::Reset(int x1, int y1, int x2, int y2) {
    LayOutFrames(ctx.config, frames, x1, y1, x2, y2);
    // Placed from x2 and y2 as absolute numbers.
    nextButton->SetPos(static_cast<int>(static_cast<float>(x2) * 0.78f), static_cast<int>(static_cast<float>(y2) * 0.98f));
    prevButton->SetPos(static_cast<int>(static_cast<float>(x2) * 0.38f), static_cast<int>(static_cast<float>(y2) * 0.98f));
    // The counter sits at 0.565 of x2, between the two arrows, and 32 pixels above y2.
    counterX = static_cast<int>(static_cast<float>(x2) * 0.565f);
    counterY = y2 - 32;
}

void FRAME_CHOISE_GROUP::Render() {
    if (frames.empty()) return;
    ctx.gfx.SetAnisotropic(true);
    // The white border's scale is saved here and set to 1, as RenderMounted requires, then
    // restored at the end.
    const float whiteScaleX = ctx.assets.whiteSplain ? ctx.assets.whiteSplain->size.x : 1.0f;
    const float whiteScaleY = ctx.assets.whiteSplain ? ctx.assets.whiteSplain->size.y : 1.0f;
    if (ctx.assets.whiteSplain) ctx.assets.whiteSplain->SetSize(1.0f, 1.0f);
    for (int i = SpreadBegin(); i < SpreadEnd(); ++i) {
        RenderMounted(ctx, frames[static_cast<size_t>(i)].get(), i == selected);
    }
    nextButton->Render();
    prevButton->Render();
    // The counter is drawn only when there is more than one spread.
    if (spreadCount > 1 && ctx.assets.comix) {
        ctx.assets.comix->SetColor(ctx.config.C_FONT_MAIN_COLOR);
        // Centred on its place, so it stays clear of the spine's fold.
        ctx.assets.comix->align = ZEM::JENUM::HS_CENTER;
        ctx.assets.comix->Render(counterX, counterY + ctx.assets.comix->height / 2, "%i/%i", spread + 1,
                                        spreadCount);
    }
    ctx.gfx.SetAnisotropic(false);
    if (ctx.assets.whiteSplain) {
        // DrawUnder leaves the shared sprites at the last frame's tilt, so their angles are reset
        // to 0 here.
        ctx.assets.whiteSplain->angle = 0;
        ctx.assets.whiteSplain->SetSize(whiteScaleX, whiteScaleY);
    }
    if (ctx.assets.shadowSplain) ctx.assets.shadowSplain->angle = 0;
}
