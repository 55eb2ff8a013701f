// The play tools that act on the board: the hint, the sort, the magnifier,
// the faint picture under the pieces, the border-only view and the small
// picture window.
#include <algorithm>
#include <cmath>
#include <vector>

#include "config/Config.h"
#include "puzzle/FLUING_FRAME.h"
#include "app/Globals.h"
#include "render/JSPRITE.h"
#include "render/PARTIC.h"
#include "puzzle/PUZZLE_PIECES_SYSTEM.h"
#include "puzzle/PUZZLE_POCKET.h"
#include "config/PackSelection.h"
#include "config/Resources.h"
#include "platform/ST_A.h"
#include "app/ST_INPUT.h"

namespace GAME {

namespace {

constexpr uint32_t kMagnifierOutline = 0xFF1A4780u;
constexpr float kGlassW = 200.0f, kGlassH = 150.0f;  // the glass on the screen
constexpr float kSourceW = 140.0f, kSourceH = 105.0f; // what it enlarges
constexpr int kFlyFrameTop = 130;

} // namespace

// ---- Hint ------------------------------------------------------------------

// A hinted pair off the screen is brought into view: the view is centred
// between the two, or on the one on the board when the other is in the pocket.
void PUZZLE_PIECES_SYSTEM::ShowPair(const PUZZLE_PIECES* a, const PUZZLE_PIECES* b) {
    const float margin = std::max(a->cell.x, a->cell.y) * view.Zoom() / 2; // screen pixels
    const bool aSeen = a->inPocket || view.Shows(BoardPosition(a), margin);
    const bool bSeen = b->inPocket || view.Shows(BoardPosition(b), margin);
    if (aSeen && bSeen) return;
    const JST::fPOINT pa = BoardPosition(a), pb = BoardPosition(b);
    if (a->inPocket)
        view.CenterOn(pb);
    else if (b->inPocket)
        view.CenterOn(pa);
    else
        view.CenterOn(JST::fPOINT((pa.x + pb.x) / 2, (pa.y + pb.y) / 2));
}

bool PUZZLE_PIECES_SYSTEM::Help() {
    if (unitsLeft <= 1 || pieces.empty()) return false;
    ctx.assets.eToolHint->Render(0);
    const auto pick = [this](int n) { return ctx.app.GetRandom()->GetRandomI(0, n - 1, 0); };
    const auto pair = ChooseHint(pick, PocketOpen());
    if (!pair.first) return false;
    ShowPair(pair.first, pair.second);
    return true;
}

// Sparkles over a hinted piece, a few times a second.
void PUZZLE_PIECES_SYSTEM::HintSparkles(PUZZLE_PIECES* p) {
    if (!hintActive || !partHelp || hintTime < 0.003f * sideCount) return;
    const bool atA = p->col == hintA.x && p->row == hintA.y;
    const bool atB = p->col == hintB.x && p->row == hintB.y;
    if (!atA && !atB) return;
    float x = 0.0f, y = 0.0f;
    p->GetPos(&x, &y);
    if (p->inPocket) {
        const JST::fPOINT shift = PocketOffset();
        x += shift.x;
        y += shift.y;
    } else {
        const JST::fPOINT seen = view.ToScreen(JST::fPOINT(x, y));
        x = seen.x;
        y = seen.y;
    }
    const float zoom = p->inPocket ? 1.0f : view.Zoom();
    partHelp->SetZone(0, 0, std::min(static_cast<int>(p->cell.y * 0.7 * zoom), static_cast<int>(p->cell.x * 0.7 * zoom)));
    partHelp->ShootAt(1, static_cast<int>(x), static_cast<int>(y));
}

// ---- Sort ------------------------------------------------------------------

void PUZZLE_PIECES_SYSTEM::Sort() {
    ctx.assets.eToolSort->Render(0);
    sortUsed = true;
    for (const SortPlace& s : SortPlaces(ctx.app.middleScreen, KeepClear())) s.piece->SetDestPoint(s.place);
}

// ---- Switches ----------------------------------------------------------------

namespace {

bool Toggle(bool& flag, const GameAssets& assets) {
    flag = !flag;
    (flag ? assets.eToolOn : assets.eToolOff)->Render(0);
    return flag;
}

} // namespace

bool PUZZLE_PIECES_SYSTEM::SetMagnifer() {
    // Asked for now, the glass's first frame shows the scene as the next ones do.
    if (Toggle(magnifierOn, ctx.assets) && magnifier) magnifier->SetTexture(ctx.gfx.GetScreen());
    return magnifierOn;
}

void PUZZLE_PIECES_SYSTEM::MagnifierOff() { magnifierOn = false; }

bool PUZZLE_PIECES_SYSTEM::bShowFrame() {
    Toggle(frameShown, ctx.assets);
    if (picture) {
        // Where the finished picture will lie: full size, centred.
        picture->SetSize(1.0f, 1.0f);
        picture->SetColor(static_cast<int>(0xAAFFFFFFu));
    }
    SetFrame();
    return frameShown;
}

void PUZZLE_PIECES_SYSTEM::SetFrame() {
    if (picture) picture->SetPos(ctx.app.middleScreen.x, ctx.app.middleScreen.y);
}

bool PUZZLE_PIECES_SYSTEM::SetBorder() {
    // Once the light has run round the finished border there is nothing to show.
    if (borderWalk == -2) return borderOnly;
    return Toggle(borderOnly, ctx.assets);
}

bool PUZZLE_PIECES_SYSTEM::bShowLitleFrame() { return Toggle(flyFrameShown, ctx.assets); }

// ---- Making and laying out --------------------------------------------------------

void PUZZLE_PIECES_SYSTEM::InitTools() {
    delete flyFrame;
    flyFrame = nullptr;
    ResetTools();
}

void PUZZLE_PIECES_SYSTEM::ResetTools() {
    if (!flyFrame && picture) {
        PackSelection pack(ctx.config.C_NAME_PACK_LEVEL, ctx.config.C_PAS_LEVEL);
        const JST::iPOINT size = ctx.gfx.GetTextureWH(picture->GetTexture());
        flyFrame = new FLUING_FRAME(ctx, size.x, size.y);
        // Below the pocket's corner, which is drawn over it.
        flyFrame->SetPos(50, kFlyFrameTop);
        flyFrame->SetSize(2);
    }
    if (magnifier) magnifier->SetTexture(ctx.gfx.SceneTextureHandle());
}

void PUZZLE_PIECES_SYSTEM::FreeTools() {
    delete flyFrame;
    flyFrame = nullptr;
    // The glass shows the renderer's scene texture, which is not ours to free.
    if (magnifier) magnifier->SetTexture(0);
    delete magnifier;
    magnifier = nullptr;
}

// ---- The small picture window ---------------------------------------------------------

int PUZZLE_PIECES_SYSTEM::UpdateFlyFrame(float dt) {
    if (!flyFrame) return 0;
    const int r = flyFrame->Update(dt);
    switch (r) {
    case FLUING_FRAME::kSize1:
    case FLUING_FRAME::kSize2:
    case FLUING_FRAME::kSize3:
        flyFrame->SetSize(r);
        break;
    case FLUING_FRAME::kDrag: {
        int dx = 0, dy = 0;
        ctx.input.GetMouseOffset(&dx, &dy);
        flyFrame->Move(dx, dy);
        break;
    }
    case FLUING_FRAME::kClose:
        bShowLitleFrame();
        break;
    default:
        break;
    }
    return r;
}

BoardInputHost::FrameTook PUZZLE_PIECES_SYSTEM::FlyFrameInput(float dt) {
    if (!flyFrameShown) return FrameTook::Nothing;
    const int r = UpdateFlyFrame(dt);
    if (r == FLUING_FRAME::kClose) return FrameTook::Closed;
    return r != 0 ? FrameTook::Pointer : FrameTook::Nothing;
}

void PUZZLE_PIECES_SYSTEM::RenderLitleFrame() {
    if (!flyFrameShown || !flyFrame || !picture) return;
    const float scale = flyFrame->scale;
    const int extra = ctx.config.C_WHITE_SPLAIN_EXTRA;
    if (ctx.assets.whiteSplain) {
        // A white plate with a margin round the picture.
        const JST::iPOINT size = ctx.gfx.GetTextureWH(picture->GetTexture());
        ctx.assets.whiteSplain->SetSizePix(size.x + extra, size.y + extra);
        ctx.assets.whiteSplain->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
        ctx.gfx.SetAnisotropic(true);
        ctx.assets.whiteSplain->RenderMe(flyFrame->position.x, flyFrame->position.y, scale, scale, 0.0f, extra / 2,
                                         extra / 2);
        ctx.gfx.SetAnisotropic(false);
    }
    picture->SetColor(static_cast<int>(0xFFFFFFFFu));
    flyFrame->Repos();
    picture->RenderMe(flyFrame->position.x, flyFrame->position.y, scale, scale, 0.0f, 0, 0);
    flyFrame->Render();
}

void PUZZLE_PIECES_SYSTEM::RenderTools() { RenderLitleFrame(); }

// ---- Magnifier -----------------------------------------------------------------

MAGNIFIER_SOURCE PUZZLE_PIECES_SYSTEM::MagnifierSource(float mx, float my, int w, int h, float sx, float sy,
                                                      JST::iPOINT offset, int texW, int texH) {
    if (texW <= 0 || texH <= 0) return MAGNIFIER_SOURCE{0.0f, 0.0f, 0.0f, 0.0f};
    // The rectangle in logical pixels, slid back onto the screen where it
    // would reach past an edge.
    const float maxX = std::max(0.0f, static_cast<float>(w) - kSourceW);
    const float maxY = std::max(0.0f, static_cast<float>(h) - kSourceH);
    const float x0 = std::clamp(mx - kSourceW / 2, 0.0f, maxX);
    const float y0 = std::clamp(my - kSourceH / 2, 0.0f, maxY);
    const float x1 = std::min(x0 + kSourceW, static_cast<float>(w));
    const float y1 = std::min(y0 + kSourceH, static_cast<float>(h));
    // Then into the scene texture, where the screen is drawn scaled and shifted.
    const float tw = static_cast<float>(texW), th = static_cast<float>(texH);
    return MAGNIFIER_SOURCE{(x0 * sx + offset.x) / tw, (y0 * sy + offset.y) / th, (x1 * sx + offset.x) / tw,
                            (y1 * sy + offset.y) / th};
}

void PUZZLE_PIECES_SYSTEM::RenderMagnifier() {
    if (!magnifier) return;
    const int w = ctx.app.GetScreenWidth(), h = ctx.app.GetScreenHeight();
    const float mx = std::clamp(static_cast<float>(ctx.input.GetMouseX()), 0.0f, static_cast<float>(w));
    const float my = std::clamp(static_cast<float>(ctx.input.GetMouseY()), 0.0f, static_cast<float>(h));
    const JST::iPOINT tex = ctx.gfx.GetTextureWH(ctx.gfx.GetScreen());
    const MAGNIFIER_SOURCE s =
        MagnifierSource(mx, my, w, h, ctx.gfx.GetScaleX(), ctx.gfx.GetScaleY(), ctx.gfx.GetScreenOffset(), tex.x, tex.y);

    ctx.gfx.SetAnisotropic(true);
    magnifier->SetTexture(ctx.gfx.GetScreen());
    magnifier->SetTexelCoord(s.u0, s.v0, s.u1, s.v1);
    const int x = static_cast<int>(mx), y = static_cast<int>(my);
    magnifier->SetPos(x, y);
    magnifier->Render();
    ctx.gfx.SetAnisotropic(false);

    float left = x - kGlassW / 2, top = y - kGlassH / 2, right = x + kGlassW / 2, bottom = y + kGlassH / 2;
    if (left < 0.0f) left = 1.0f;
    if (top < 0.0f) top = 1.0f;
    if (right > w) right = static_cast<float>(w - 1);
    if (bottom > h) bottom = static_cast<float>(h - 1);
    ctx.gfx.RenderLine(left, top, right, top, kMagnifierOutline);
    ctx.gfx.RenderLine(right, top, right, bottom, kMagnifierOutline);
    ctx.gfx.RenderLine(right, bottom, left, bottom, kMagnifierOutline);
    ctx.gfx.RenderLine(left, bottom, left, top, kMagnifierOutline);
}

void PUZZLE_PIECES_SYSTEM::PostRenderTools() {
    if (magnifierOn) RenderMagnifier();
}

} // namespace GAME
