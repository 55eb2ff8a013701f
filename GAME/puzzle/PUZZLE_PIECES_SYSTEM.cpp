#include "puzzle/PUZZLE_PIECES_SYSTEM.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "config/Config.h"
#include "puzzle/FLUING_FRAME.h"
#include "app/Globals.h"
#include "render/JSPRITE.h"
#include "render/PARTIC.h"
#include "shell/OwnPictures.h"
#include "puzzle/PUZZLE_PICTURE_SIZE.h"
#include "puzzle/PUZZLE_POCKET.h"
#include "config/PackSelection.h"
#include "platform/ST_A.h"
#include "platform/iFile.h"
#include "app/Log.h"

namespace GAME {

namespace {

// Pixels a drop may be off, on the screen, and still join.
constexpr float kSnapScreenPixels = 9.0f;

// Loads a sprite from a resource pack; a missing name loads as the renderer's
// default texture, like a missing file.
JSPRITE* LoadFromPack(const char* pack, const char* password, const char* name) {
    ZEM::ifile.currentPack = pack;
    ZEM::ifile.currentPassword = password;
    JSPRITE* s = new JSPRITE(name ? name : "");
    ZEM::ifile.currentPack = nullptr;
    ZEM::ifile.currentPassword = nullptr;
    return s;
}

// A smaller copy of an 0xAARRGGBB image: every target pixel the mean of the
// source pixels it covers.
std::vector<uint32_t> Downscale(const uint32_t* src, JST::iPOINT from, JST::iPOINT to) {
    std::vector<uint32_t> out(static_cast<size_t>(to.x) * static_cast<size_t>(to.y));
    for (int y = 0; y < to.y; ++y) {
        const int y0 = static_cast<int>(static_cast<long long>(y) * from.y / to.y);
        const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long long>(y + 1) * from.y / to.y));
        for (int x = 0; x < to.x; ++x) {
            const int x0 = static_cast<int>(static_cast<long long>(x) * from.x / to.x);
            const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long long>(x + 1) * from.x / to.x));
            uint64_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const uint32_t p = src[static_cast<size_t>(sy) * static_cast<size_t>(from.x) + static_cast<size_t>(sx)];
                    for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xFFu;
                }
            const uint64_t n = static_cast<uint64_t>(y1 - y0) * static_cast<uint64_t>(x1 - x0);
            uint32_t p = 0;
            for (int c = 0; c < 4; ++c) p |= static_cast<uint32_t>((sum[c] + n / 2) / n) << (8 * c);
            out[static_cast<size_t>(y) * static_cast<size_t>(to.x) + static_cast<size_t>(x)] = p;
        }
    }
    return out;
}

} // namespace

PUZZLE_PIECES_SYSTEM::PUZZLE_PIECES_SYSTEM(const GameContext& ctx)
    : ctx(ctx), input(*this, view, ctx.input, *this) {
    camera = &view;
    snapScreenPixels = kSnapScreenPixels;
    SetClip(ctx.app.GetScreenWidth(), ctx.app.GetScreenHeight());

    background = LoadFromPack(ctx.config.C_NAME_PACK_GUI, ctx.config.C_PAS_GUI, ctx.config.chFrontColor);
    bonusSprite = LoadFromPack(ctx.config.C_NAME_PACK_EFFECTS, ctx.config.C_PAS_EFFECTS, ctx.config.chBONUS);
    bonusSprite->SetSize(0.5f, 0.5f);
    snowSprite = LoadFromPack(ctx.config.C_NAME_PACK_EFFECTS, ctx.config.C_PAS_EFFECTS, ctx.config.chPARTIC_SNOW_CURSOR);
    snowSprite->SetColor(static_cast<int>(0x88FFFFFFu));
    snowSprite->SetSize(0.4f, 0.4f);
    snowSprite->SetBlendMode(ZEM::JENUM::BLEND_ADD);
    scorePanel = LoadFromPack(ctx.config.C_NAME_PACK_LEVEL, ctx.config.C_PAS_LEVEL, ctx.config.chUP_SCORE_PANEL);
    scorePanel->SetPos(ctx.app.GetScreenWidth() / 2, 0);
    scorePanel->CalculateHotSpot(ZEM::JENUM::HS_TOP_CENTER);
    scorePanel->CompressTexture();
    InitScoring();

    // The selection rectangle: a translucent blue texture stretched over it.
    const unsigned long box = ctx.gfx.TextureCreate(10, 10);
    if (uint32_t* px = static_cast<uint32_t*>(ctx.gfx.TextureLock(box))) {
        GAMETOOLS::PillAll(0x661E90FFu, px, JST::iPOINT(10, 10));
        ctx.gfx.TextureUnlock(box);
    }
    selectionBox = new JSPRITE(box);
    selectionBox->CalculateHotSpot(ZEM::JENUM::HS_TOP_LEFT);
    selectionBox->SetSizePix(0, 0); // hidden until a selection starts

    // The magnifying glass shows the renderer's scene texture.
    magnifier = new JSPRITE(0ul);
    magnifier->SetSizePix(200, 150);
    magnifier->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    magnifier->SetBlendMode(ZEM::JENUM::BLEND_OPAQUE);
    pocket = new PUZZLE_POCKET(ctx);

    ResetRegistr();
    ctx.assets.eBack1->Stop();
    ctx.assets.eBack2->Render(0);
}

PUZZLE_PIECES_SYSTEM::~PUZZLE_PIECES_SYSTEM() {
    FreePieces();
    for (JST::STE* e : effects) delete e;
    effects.clear();
    FreeScoring();
    FreeTools();
    delete pocket;
    delete picture;
    delete background;
    delete canvas;
    delete selectionBox;
    delete bonusSprite;
    delete snowSprite;
    delete scorePanel;
    ctx.assets.eBack1->Render(0);
    ctx.assets.eBack2->Stop();
}

void PUZZLE_PIECES_SYSTEM::FreePieces() {
    for (PUZZLE_PIECES* p : allPieces) delete p;
    allPieces.clear();
    pieces.clear();
    borderRing.clear();
    held = 0;
    heldPiece = nullptr;
    input.keys.Clear();
    overview.Forget();
    pieceColours.clear();
}

void PUZZLE_PIECES_SYSTEM::Init(const char* image, int count, int availableHeight, PUZZLE_PLAYER_PROFILE* player,
                                bool rotation, float jitter, int) {
    sideCount = count;
    distortion = jitter;
    rotationAllowed = rotation;
    profile = player;
    completionSaved = false;
    packName = ZEM::ifile.currentPack ? ZEM::ifile.currentPack : "";
    imageName = image ? image : "";

    delete picture;
    // The picture may be as large as the board can draw; art may not.
    const int artLimit = ZEM::ZEMGFX::SetImageSideLimit(ctx.gfx.GetMaxTextureSide());
    if (packName == OWN_PICTURES::kPackName) {
        // The player's own picture: a file of the store, never a pack entry.
        PackSelection disk(nullptr, nullptr);
        picture = new JSPRITE(OwnPictureFile(imageName).c_str());
    } else {
        picture = new JSPRITE(imageName.c_str());
    }
    ZEM::ZEMGFX::SetImageSideLimit(artLimit);
    shownSize = picture->GetTexture() == ctx.gfx.GetDefaultTexture() ? JST::iPOINT(0, 0)
                                                                   : ctx.gfx.GetTextureWH(picture->GetTexture());
    sharpSize = {-1, -1};
    cutPack.clear();
    cutSize = {0, 0};
    sharpMade = false;
    // The canvas takes the size of the picture's texture itself, so the cut
    // mask always matches the picture, even when the picture failed to load.
    SetClip(ctx.app.GetScreenWidth(), ctx.app.GetScreenHeight());
    ShrinkToBoard();
    const JST::iPOINT size = ctx.gfx.GetTextureWH(picture->GetTexture());
    delete canvas;
    canvas = new JSPRITE(ctx.gfx.TextureCreate(size.x > 0 ? size.x : 1, size.y > 0 ? size.y : 1));
    FitPicture(availableHeight, size.y);
    InitTools();
    ResetRegistr();
}

void PUZZLE_PIECES_SYSTEM::ShrinkToBoard() {
    if (!picture || picture->GetTexture() == ctx.gfx.GetDefaultTexture()) return;
    // A big cut's picture has the size chosen for it.
    if (sharpMade) return;
    const unsigned long from = picture->GetTexture();
    const JST::iPOINT size = ctx.gfx.GetTextureWH(from);
    const JST::iPOINT usual = PictureForCut(size, {0, 0}, kUsualSideCount, BoardRoom()).size;
    if (usual == size || usual.x <= 0 || usual.y <= 0) return;
    const int w = usual.x, h = usual.y;
    const auto* src = static_cast<const uint32_t*>(ctx.gfx.TextureLock(from));
    if (!src) return;
    const std::vector<uint32_t> pixels = Downscale(src, size, JST::iPOINT(w, h));
    ctx.gfx.TextureUnlock(from);
    const unsigned long to = ctx.gfx.TextureCreate(w, h);
    if (!to) return;
    auto* dst = static_cast<uint32_t*>(ctx.gfx.TextureLock(to));
    if (!dst) return;
    std::copy(pixels.begin(), pixels.end(), dst);
    ctx.gfx.TextureUnlock(to);
    delete picture;
    picture = new JSPRITE(to);
    ZEM::Log(ZEM::LogLevel::Info, "Picture %d x %d laid out at %d x %d for the board\n", size.x, size.y, w, h);
}

std::vector<SCATTER_RECT> PUZZLE_PIECES_SYSTEM::KeepClear() const {
    std::vector<SCATTER_RECT> areas = coveredAreas;
    if (pocket) {
        const JST::iPOINT e = pocket->ClosedExtent();
        areas.push_back(SCATTER_RECT{0, 0, e.x, e.y});
    }
    if (scorePanel) {
        const JST::iPOINT size = ctx.gfx.GetTextureWH(scorePanel->GetTexture());
        const int w = size.x, h = size.y;
        const int x = static_cast<int>(scorePanel->position.x);
        areas.push_back(SCATTER_RECT{x - w / 2, 0, x + w / 2, h});
    }
    if (!view.BoardFitsScreen()) {
        const ViewRect f = OverviewFrame();
        areas.push_back(SCATTER_RECT{static_cast<int>(f.left) - 1, static_cast<int>(f.top) - 1,
                                     static_cast<int>(f.right) + 2, static_cast<int>(f.bottom) + 2});
    }
    // These lie on the screen: on the board they cover what the view shows under them.
    if (!view.IsIdentity())
        for (SCATTER_RECT& r : areas) {
            const JST::iPOINT a = PointOnBoard(r.left, r.top), b = PointOnBoard(r.right, r.bottom);
            r = SCATTER_RECT{a.x, a.y, b.x + 1, b.y + 1};
        }
    return areas;
}

void PUZZLE_PIECES_SYSTEM::SetOptions(int count, float jitter, bool rotation, int) {
    sideCount = count;
    distortion = jitter;
    rotationAllowed = rotation;
}

void PUZZLE_PIECES_SYSTEM::SetSmImg(const char* name) { smallImageName = name ? name : ""; }

void PUZZLE_PIECES_SYSTEM::SetClip(int w, int h) { board = BOARD{50, 50, w - 50, h - 50}; }

void PUZZLE_PIECES_SYSTEM::SetSize(float sx, float sy) {
    if (picture) picture->SetSize(sx, sy);
    if (canvas) canvas->SetSize(sx, sy);
}

void PUZZLE_PIECES_SYSTEM::SetColored(int colour) {
    if (background) background->SetColor(colour);
}

PreviewPlace FitPreview(JST::iPOINT picture, JST::iPOINT screen, int availableHeight) {
    const int margin = static_cast<int>(screen.y * 0.05);
    const float roomW = static_cast<float>(screen.x - 2 * margin);
    const float roomH = static_cast<float>(availableHeight - 2 * margin);
    PreviewPlace place;
    place.centre = {screen.x / 2, availableHeight / 2};
    if (picture.x <= 0 || picture.y <= 0) return place;
    const float framedW = static_cast<float>(picture.x + kPassePartout);
    const float framedH = static_cast<float>(picture.y + kPassePartout);
    place.scale = std::max(0.01f, std::min({1.0f, roomW / framedW, roomH / framedH}));
    return place;
}

void PUZZLE_PIECES_SYSTEM::ShowPreview(int availableHeight) {
    if (!picture) return;
    const JST::iPOINT size(picture->GetMyTexWidth(ZEM::JENUM::POT_TEXTURE),
                           picture->GetMyTexHeight(ZEM::JENUM::POT_TEXTURE));
    const PreviewPlace place =
        FitPreview(size, {ctx.app.GetScreenWidth(), ctx.app.GetScreenHeight()}, availableHeight);
    SetSize(place.scale, place.scale);
    picture->SetPos(place.centre.x, place.centre.y);
    if (canvas) canvas->position = picture->position;
}

void PUZZLE_PIECES_SYSTEM::FitPicture(int availableHeight, int pictureHeight) {
    if (!picture) return;
    const int screenH = ctx.app.GetScreenHeight();
    if (availableHeight == 0) availableHeight = screenH;
    const int margin = static_cast<int>(screenH * 0.05);
    const int room = availableHeight - 2 * margin;
    if (pictureHeight > room && pictureHeight > 0) {
        const float scale = static_cast<float>(room * 100) / pictureHeight / 100;
        SetSize(scale, scale);
    }
    picture->SetPos(ctx.app.GetScreenWidth() / 2, availableHeight / 2);
    if (canvas) canvas->position = picture->position;
}

void PUZZLE_PIECES_SYSTEM::LayOutBoard() {
    if (!background) return;
    background->SetSizePix(board.right - board.left, board.bottom - board.top);
    // Tiled at its own size, as the menu's floor is: stretching blurs it.
    background->StreckenTexelz();
    background->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    background->SetPos(ctx.app.middleScreen.x, ctx.app.middleScreen.y);
}

void PUZZLE_PIECES_SYSTEM::Reset(int availableHeight) {
    if (state <= kWait2) {
        if (picture) FitPicture(availableHeight, picture->GetMyTexHeight(ZEM::JENUM::POT_TEXTURE));
    } else if (state == kPlaying) {
        SetFrame();
        ResetTools();
        LayOutBoard();
    }
}

int PUZZLE_PIECES_SYSTEM::Update(float dt) {
    switch (state) {
    case kIdle:
        return kNothing;
    case kWait1:
    case kWait2:
        // The screen shows a frame or two before the cut.
        ++state;
        return kNothing;
    case kToCut:
        Narezator();
        state = kPlaying;
        Reset(0);
        LogPieces();
        return kNothing;
    case kPlaying:
        break;
    default:
        return kNothing;
    }

    if (waitsForAnswer) return kNothing;

    playTime += dt;
    sinceJoin += dt;
    UpdateScore(dt);
    Routin(dt);
    UpdateEffects();
    if (input.selecting) input.CheckTheSelection();

    if (finale == -2) {
        if (!result) {
            LevelWin();
            return kCompleted;
        }
    } else {
        const int pocket = UpdatePocket(dt);
        if (pocket == 1) {
            pocketUsed = true;
            HelpOff();
            ResetAllocation();
            input.EndSelection();
            return kNothing;
        }
        if (pocket == -2) return kNothing;
        TestAssembleStep();
        UpdateOverview(dt);
        // A pan takes the pointer for its frame.
        const bool panned = input.ViewInput(dt);
        LogView();
        if (panned) return kNothing;
        const int r = input.PlayerActivity(dt);
        if (r == kMagnifierOff || r == kFlyFrameOff || r == kHintOff || r == kSecondHelpPage) return r;
    }
    return unitsLeft < 2 ? kAssembled : kNothing;
}

void PUZZLE_PIECES_SYSTEM::Routin(float dt) {
    heldTime = held ? heldTime + dt : 0.0f;
    bool droppedSettled = false;
    for (PUZZLE_PIECES* p : allPieces) {
        p->Update(borderOnly, dt);
        p->glow = false;
        DriftIntoBoard(p, dt);
        KeepInPocket(p, dt);
        HintSparkles(p);
        if (justDropped > 0 && p->group == justDropped && p->lift == 0.0f) droppedSettled = true;
    }
    // A dropped group that has settled goes to the bottom of the play order.
    if (droppedSettled) {
        SwapStrUp(justDropped, false);
        justDropped = -1;
        FollowHeld();
    }
    if (BorderComplete()) BorderToCenter();
    // Where everything lies once a join has settled, for tests that play.
    if (droppedSettled) LogPieces();
    // The join flash (a second long) runs in UpdateShow.
    UpdateShow(dt);
}

void PUZZLE_PIECES_SYSTEM::DriftIntoBoard(PUZZLE_PIECES* p, float dt) {
    // Only a piece at rest: on the board, not gliding and not turning.
    if (p->lift != 0.0f || p->liftDirection != 0 || p->velocity.x != 0 || p->velocity.y != 0 || p->turn > 0.0f)
        return;
    float x = 0.0f, y = 0.0f;
    p->GetPos(&x, &y);
    const int half = p->cell.x / 2;
    const float step = 1000.0f * dt;
    float dx = 0.0f, dy = 0.0f;
    if (x < board.left + half)
        dx = step;
    else if (x > board.right - half)
        dx = -step;
    if (y < board.top + half)
        dy = step;
    else if (y > board.bottom - half)
        dy = -step;
    if (dx != 0.0f || dy != 0.0f) MovePiece(p, dx, dy);
}

int PUZZLE_PIECES_SYSTEM::Render() {
    switch (state) {
    case kWait1:
        if (picture) picture->Render();
        break;
    case kWait2:
        if (picture) {
            if (ctx.assets.whiteSplain) {
                // A white passe-partout around the picture.
                const int w = picture->GetMyTexWidth(ZEM::JENUM::POT_TEXTURE) + 65;
                const int h = picture->GetMyTexHeight(ZEM::JENUM::POT_TEXTURE) + 65;
                ctx.assets.whiteSplain->SetSizePix(w, h);
                ctx.assets.whiteSplain->RenderMe(picture->position.x, picture->position.y, picture->size.x,
                                                 picture->size.y, 0.0f, w / 2, h / 2);
            }
            picture->Render();
        }
        if (canvas) canvas->Render();
        break;
    case kPlaying: {
        KeepGroupsRigid();
        // Everything in the resting layer changes only when a piece on the
        // board moves: while one is dragged over the rest, the board is
        // neither walked nor drawn, the renderer takes the last frame's.
        const uint64_t key = RestingLayerKey();
        const bool repeated = key == restingLayerKey && ctx.gfx.RepeatLayer();
        restingLayerKey = key;
        if (!repeated) RenderRestingLayer();
        if (scorePanel) scorePanel->Render();
        RenderScore();
        RenderTools();
        RenderPocket();
        ctx.gfx.SetAnisotropic(true);
        RenderPieces(true);
        ctx.gfx.SetAnisotropic(false);
        RenderHighlight();
        RenderPocketButton();
        RenderOverview();
        if (input.selecting && selectionBox) {
            selectionBox->Render();
            const float x1 = static_cast<float>(input.selectionAnchor.x);
            const float y1 = static_cast<float>(input.selectionAnchor.y);
            const float x2 = static_cast<float>(input.selectionCorner.x);
            const float y2 = static_cast<float>(input.selectionCorner.y);
            ctx.gfx.RenderLine(x1, y1, x2, y1, 0xFF1E90FFu);
            ctx.gfx.RenderLine(x2, y1, x2, y2, 0xFF1E90FFu);
            ctx.gfx.RenderLine(x2, y2, x1, y2, 0xFF1E90FFu);
            ctx.gfx.RenderLine(x1, y2, x1, y1, 0xFF1E90FFu);
        }
        RenderParticles();
        RenderEffects();
        break;
    }
    default:
        break;
    }
    return 0;
}

bool PUZZLE_PIECES_SYSTEM::HiddenByBackground(int& x0, int& y0, int& x1, int& y1) const {
    JST::fPOINT a, b;
    if (state != kPlaying || !background || !background->Hides(a, b)) return false;
    // Drawn through the view; only pixels it covers whole count (a pixel
    // more inward each way, so rounding never shows a gap).
    a = view.ToScreen(a);
    b = view.ToScreen(b);
    x0 = static_cast<int>(std::ceil(a.x)) + 1;
    y0 = static_cast<int>(std::ceil(a.y)) + 1;
    x1 = static_cast<int>(std::floor(b.x)) - 1;
    y1 = static_cast<int>(std::floor(b.y)) - 1;
    return x0 < x1 && y0 < y1;
}

void PUZZLE_PIECES_SYSTEM::RenderRestingLayer() {
    ViewBegin();
    if (background) background->Render();
    if (frameShown && picture) {
        picture->SetColor(static_cast<int>(0xAAFFFFFFu));
        picture->Render();
        picture->SetColor(static_cast<int>(0xFFFFFFFFu));
    }
    ctx.gfx.SetAnisotropic(true);
    RenderPieces(false);
    ctx.gfx.SetAnisotropic(false);
    ViewEnd();
    ctx.gfx.EndLayer();
}

namespace {

// Folds values into a running hash, two 32-bit words at a time (a
// multiply-xorshift mix: cheap enough for a thousand pieces a frame).
struct KeyFold {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    void Add(uint64_t w) {
        h = (h ^ w) * 0xC2B2AE3D27D4EB4Full;
        h ^= h >> 29;
    }
    static uint64_t Bits(float a, float b) {
        uint32_t x = 0, y = 0;
        std::memcpy(&x, &a, 4);
        std::memcpy(&y, &b, 4);
        return static_cast<uint64_t>(x) << 32 | y;
    }
    void Add(float a, float b) { Add(Bits(a, b)); }
    // A sprite drawn at (x, y) turned by angle: how big, in which colour.
    void AddDrawn(const JSPRITE* s, float x, float y, float angle) {
        if (!s) return Add(0xDEADu);
        Add(x, y);
        Add(s->size.x, s->size.y);
        Add(Bits(angle, 0.0f) ^ s->quad.colour ^ static_cast<uint64_t>(s->quad.blend) << 40);
    }
    // Where a sprite is drawn, how big and turned, in which colour.
    void AddPlace(const JSPRITE* s) {
        if (s) AddDrawn(s, s->position.x, s->position.y, s->angle);
        else AddDrawn(s, 0.0f, 0.0f, 0.0f);
    }
    // Where a piece lies and how it is turned, and how its sprite draws it.
    void AddPiece(const PUZZLE_PIECES& p) { AddDrawn(p.sprite, p.place.x, p.place.y, p.angle); }
    // And its quad and texture, which a piece's never change after the cut.
    void AddSprite(const JSPRITE* s) {
        AddPlace(s);
        if (!s) return;
        Add(static_cast<uint64_t>(s->hotSpot.x) << 32 ^ static_cast<uint32_t>(s->hotSpot.y));
        Add(s->quad.tex);
        const float* corners = &s->quad.x0;
        for (int i = 0; i < 16; i += 2) Add(corners[i], corners[i + 1]);
    }
};

} // namespace

uint64_t PUZZLE_PIECES_SYSTEM::RestingLayerKey() const {
    KeyFold k;
    k.Add(static_cast<uint64_t>(ctx.app.GetScreenWidth()) << 32 | static_cast<uint32_t>(ctx.app.GetScreenHeight()));
    k.Add(view.Zoom(), 0.0f);
    k.Add(static_cast<float>(view.Offset().x), static_cast<float>(view.Offset().y));
    k.AddSprite(background);
    k.Add(frameShown);
    if (frameShown) k.AddSprite(picture);
    const bool overlays = finale >= 0 || borderWalk >= 0 || flashGroup > 0;
    const uint64_t now = ctx.app.GetTimer()->GetCurTime();
    for (const PUZZLE_PIECES* p : pieces) {
        if (p->inPocket || p->lift != 0.0f) {
            k.Add(1);
            continue;
        }
        k.AddPiece(*p);
        k.Add(static_cast<uint64_t>(static_cast<uint32_t>(p->group)) << 32 | static_cast<uint64_t>(p->selected) << 1 |
              static_cast<uint64_t>(p->glow) << 2 | static_cast<uint64_t>(p->locked) << 3 |
              static_cast<uint64_t>(p->hint) << 4);
        k.Add(p->visibility, 0.0f);
        if (p->hint) k.Add(now);  // a hint pulses with the clock
        if (overlays && p->group != 0) k.Add(GroupOverlay(p->row * cols + p->col), 0.0f);
    }
    return k.h;
}

// Pieces bottom-up in play order, a group run by run: first the run's
// shadows, then its pieces. The board layer takes the pieces lying on the
// board; the floating layer those in the pocket and those lifted.
void PUZZLE_PIECES_SYSTEM::RenderPieces(bool floating) {
    const JST::fPOINT offset = PocketOffset();
    UpdateCulling();
    int i = static_cast<int>(pieces.size()) - 1;
    while (i >= 0) {
        PUZZLE_PIECES* p = pieces[static_cast<size_t>(i)];
        const bool afloat = p->inPocket || p->lift != 0.0f;
        // The pocket lies on the screen; everything else on the board.
        if (afloat == floating) {
            if (p->inPocket)
                ViewEnd();
            else
                ViewBegin();
        }
        if (p->group == 0) {
            if (afloat == floating) {
                if (p->inPocket) {
                    float x = 0.0f, y = 0.0f;
                    p->GetPos(&x, &y);
                    p->RenderShadow(x + offset.x, y + offset.y);
                    p->Render(x + offset.x, y + offset.y);
                } else if (!OffScreen(p)) {
                    p->RenderShadow();
                    p->Render();
                }
            }
            --i;
            continue;
        }
        int first = i;
        while (first > 0 && pieces[static_cast<size_t>(first - 1)]->group == p->group) --first;
        if (afloat == floating) RenderRun(first, i);
        i = first - 1;
    }
    ViewEnd();
}

void PUZZLE_PIECES_SYSTEM::RenderRun(int first, int last) {
    for (int j = last; j >= first; --j)
        if (!OffScreen(pieces[static_cast<size_t>(j)])) pieces[static_cast<size_t>(j)]->RenderShadow();
    for (int j = last; j >= first; --j) {
        PUZZLE_PIECES* p = pieces[static_cast<size_t>(j)];
        if (OffScreen(p)) continue;
        p->Render();
        const float overlay = GroupOverlay(p->row * cols + p->col);
        if (overlay >= 0.0f) p->RenderHelp(overlay);
    }
}

// A zoomed board draws only the pieces that reach the screen: a piece is
// never farther from its place than its texture's diagonal.
void PUZZLE_PIECES_SYSTEM::UpdateCulling() {
    culling = !view.IsIdentity() && !allPieces.empty();
    if (!culling) return;
    const float tw = static_cast<float>(cut.texW), th = static_cast<float>(cut.texH);
    const float reach = std::sqrt(tw * tw + th * th) + 12.0f; // and the shadow's shift
    const ViewRect seen = view.VisibleRect();
    visibleWithReach = ViewRect{seen.left - reach, seen.top - reach, seen.right + reach, seen.bottom + reach};
}

bool PUZZLE_PIECES_SYSTEM::OffScreen(const PUZZLE_PIECES* p) const {
    if (!culling || p->inPocket) return false;
    float x = 0.0f, y = 0.0f;
    p->GetPos(&x, &y);
    return x < visibleWithReach.left || x > visibleWithReach.right || y < visibleWithReach.top ||
           y > visibleWithReach.bottom;
}

void PUZZLE_PIECES_SYSTEM::PostRender() {
    if (state == kPlaying) PostRenderTools();
}

void PUZZLE_PIECES_SYSTEM::eAdd(JST::STE* effect) {
    if (effect) effects.push_back(effect);
}

void PUZZLE_PIECES_SYSTEM::UpdateEffects() {
    for (size_t i = 0; i < effects.size();) {
        if (effects[i]->Update() == -1) {
            delete effects[i];
            effects.erase(effects.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

void PUZZLE_PIECES_SYSTEM::RenderEffects() {
    for (JST::STE* e : effects) e->Render();
}

} // namespace GAME
