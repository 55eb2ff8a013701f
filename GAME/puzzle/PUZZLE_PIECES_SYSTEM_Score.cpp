// Rewards of play as the player sees and hears them: a join's sound, its
// floating points and sparks, the light running round the finished border, the flashes of the
// finished puzzle and the win dialog.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "config/Config.h"
#include "app/Globals.h"
#include "render/JSPRITE.h"
#include "render/PARTIC.h"
#include "puzzle/PUZZLE_EFFECTS.h"
#include "puzzle/PUZZLE_PIECES_SYSTEM.h"
#include "puzzle/PUZZLE_SCORE.h"
#include "puzzle/PUZZLE_TROPHIES.h"
#include "puzzle/SAVED_PUZZLE.h"
#include "config/PackSelection.h"
#include "platform/ST_A.h"
#include "app/ST_INPUT.h"
#include "app/TestLog.h"

namespace GAME {

namespace {

constexpr float kPi = 3.1415927f;
constexpr uint32_t kScoreColour = 0xFFD53E07u;

} // namespace

void PUZZLE_PIECES_SYSTEM::MakeEmitters() {
    PackSelection pack(ctx.config.C_NAME_PACK_EFFECTS, ctx.config.C_PAS_EFFECTS);
    partHelp = std::make_unique<ZEM::PARTIC_CIRCLE>(ctx.config.chPARTIC_ICE_PIECE ? ctx.config.chPARTIC_ICE_PIECE : "",
                                                    ZEM::JENUM::IMG_PNG, 0);
    partHelp->SetType(ZEM::JP_RING);
    partHelp->sys.scale = 0.3f;
    partHelp->model.life = 2.0f;
    partHelp->model.vx = 8.0f;
    partHelp->sys.startColor = partHelp->sys.midColor = partHelp->model.color = 0xFFFFFFFFu;
    partHelp->sys.endColor = 0xAAFDE910u;
    partHelp->sys.blendMode = ZEM::JENUM::BLEND_PARTICLE_ALPHA;
    partHelp->SetEmission(0);

    const char* snow = ctx.config.chPARTIC_SNOW_CURSOR ? ctx.config.chPARTIC_SNOW_CURSOR : "";
    partGlue = std::make_unique<ZEM::PARTIC_CIRCLE>(snow, ZEM::JENUM::IMG_PNG, 0);
    partGlue->SetType(ZEM::JP_RING);
    partGlue->sys.scale = 0.2f;
    partGlue->sys.startColor = 0x00FF0000u;
    partGlue->sys.midColor = 0xFFFF4D00u;
    partGlue->sys.endColor = 0x00FFCC00u;
    partGlue->model.life = 1.0f;
    partGlue->model.vy = 0.0f;
    partGlue->model.ay = 30.0f;
    partGlue->model.color = partGlue->sys.startColor;
    partGlue->sys.blendMode = ZEM::JENUM::BLEND_PARTICLE_ADD;
    partGlue->SetEmission(0);

    ePartBullet = std::make_unique<ZEM::PARTIC>(snow, ZEM::JENUM::IMG_PNG, 0);
    ePartBullet->SetType(ZEM::JP_SPARKS);
    ePartBullet->sys.scale = 0.1f;
    ePartBullet->sys.spread = 6.28319f;
    ePartBullet->model.life = 2.0f;
    ePartBullet->model.vy = 30.0f;
    ePartBullet->model.ay = 30.0f;
    ePartBullet->sys.startColor = 0x00FFFFFFu;
    ePartBullet->sys.midColor = 0x77FFFFFFu;
    ePartBullet->sys.endColor = 0x00FFFFFFu;
    ePartBullet->model.color = ePartBullet->sys.startColor;
    ePartBullet->sys.blendMode = ZEM::JENUM::BLEND_PARTICLE_ADD;
    ePartBullet->SetEmission(0);
}

void PUZZLE_PIECES_SYSTEM::UpdateEmitters(float dt) {
    if (partHelp) partHelp->Update(dt);
    if (partGlue) partGlue->Update(dt);
    if (ePartBullet) ePartBullet->Update(dt);
}

void PUZZLE_PIECES_SYSTEM::InitScoring() {
    score = new PUZZLE_SCORE(ctx.assets.big);
    score->SetSize(1.0f);
    score->SetColor(static_cast<int>(kScoreColour));
    MakeEmitters();
}

void PUZZLE_PIECES_SYSTEM::FreeScoring() {
    delete score;
    score = nullptr;
    partHelp.reset();
    partGlue.reset();
    ePartBullet.reset();
}

void PUZZLE_PIECES_SYSTEM::ShowJoin(const BoardJoin& join) {
    // A second join in the same frame is silent.
    if (join.sinceLast > 0.0f) {
        if (mergedSize > 10)
            ctx.assets.eConHi->Render(0);
        else if (unitA > 1 && unitB > 1)
            ctx.assets.eConMi->Render(0);
        else
            ctx.assets.eConLo->Render(0);
    }
    if (BorderComplete() && unitsLeft >= 2 && borderWalk == -1) StartBorderWalk();
    if (join.assembled) {
        finale = 0;
        ctx.assets.eLevelWin->Render(0);
        ZEM::TestLog("puzzle-assembled", "score=%d", static_cast<int>(points));
    }
    if (score) score->SetScore(points);
    // The burst and the score's sparks start where the join is seen.
    float ax = 0.0f, ay = 0.0f, bx = 0.0f, by = 0.0f;
    join.a->GetPos(&ax, &ay);
    join.b->GetPos(&bx, &by);
    const JST::iPOINT seen = ScreenPoint(JST::fPOINT((ax + bx) / 2, (ay + by) / 2));
    JoinEffects(seen.x, seen.y, join.gain, static_cast<int>(join.a->cell.x * view.Zoom() / 1.5f));
    flashGroup = join.group;
}

void PUZZLE_PIECES_SYSTEM::eCreateExpense(const char* text, int x, int y) {
    eAdd(new PUZZLE_EXPENSE(ctx, ctx.assets.expenseFont, 1.0f, text, x, y));
}

void PUZZLE_PIECES_SYSTEM::eCreateBulletPartic(int x, int y) {
    const JST::iPOINT to(scorePanel ? static_cast<int>(scorePanel->position.x) : ctx.app.middleScreen.x, 1);
    eAdd(new PARTICLE_BULLET(ctx, ePartBullet.get(), snowSprite, JST::iPOINT(x, y), to));
}

void PUZZLE_PIECES_SYSTEM::eCreateGlue(int x, int y, const char* text) {
    if (partGlue) partGlue->ShootAt(300, x, y);
    eCreateExpense(text, x, y);
    eCreateBulletPartic(x, y);
}

// The effects of a join at (x, y): floating "+gain", a glue burst and a spark
// flying to the score. The burst starts at one point whatever the pieces' size.
void PUZZLE_PIECES_SYSTEM::JoinEffects(int x, int y, int gain, int) {
    const std::string text = "+" + std::to_string(gain);
    eCreateGlue(x, y, text.c_str());
}

// The join that completes the border starts the light running round it.
void PUZZLE_PIECES_SYSTEM::StartBorderWalk() {
    borderWalk = 0;
    borderWalkTime = 0.0f;
}

// Every playing frame: the join flash, the border walk, the final show, the
// hint sparkle timer and the spark's spin.
void PUZZLE_PIECES_SYSTEM::UpdateShow(float dt) {
    // A one-second glow over the group a join made.
    if (flashPhase > kPi) {
        flashPhase = 0.0f;
        flashGroup = -1;
    }
    if (flashGroup > 0) flashPhase += dt * kPi;

    // One walk round the border ring.
    if (borderWalk >= 0 && borderWalkTime > borderWalkStep) {
        borderWalkTime = 0.0f;
        ++borderWalk;
        if (borderWalk >= static_cast<int>(borderRing.size())) borderWalk = -2;
    }
    if (borderWalk >= 0) borderWalkTime += dt;

    // The final show: piece 0, then twelve random pieces, 0.3 seconds each.
    if (finaleTime > 0.3f) {
        finaleTime = 0.0f;
        if (finaleCount < 1) {
            finale = -2;
        } else {
            --finaleCount;
            finale = ctx.app.Rand(0, cols * rows - 1);
        }
    }
    if (finale >= 0) finaleTime += dt;

    if (hintTime >= 0.003f * static_cast<float>(sideCount)) hintTime = 0.0f;
    hintTime += dt;

    if (snowSprite) snowSprite->angle += 6.0f * dt;
}

// Strength of the light drawn over a grouped piece (by number), or -1 for none.
float PUZZLE_PIECES_SYSTEM::GroupOverlay(int number) const {
    if (finale >= 0 && number == finale) return std::sin(finaleTime * 6.2f);
    if (borderWalk >= 0 && borderWalk < static_cast<int>(borderRing.size()) &&
        borderRing[static_cast<size_t>(borderWalk)] == allPieces.at(static_cast<size_t>(number)))
        return std::sin(borderWalkTime * 6.2f);
    if (flashGroup > 0 && number >= 0 && number < static_cast<int>(allPieces.size()) &&
        allPieces[static_cast<size_t>(number)]->group == flashGroup)
        return std::sin(flashPhase);
    return -1.0f;
}

// A test aid for the end-to-end tests, on only when KUSOCHKI_TEST_ASSEMBLE is
// set: each press of F9 carries the next piece that is not yet part of the
// picture (by number) exactly beside its left or upper neighbour, turned like
// it, and lets it go there as a drop does, so the join, its score and its
// effects take the player's path.
void PUZZLE_PIECES_SYSTEM::TestAssembleStep() {
    constexpr int kF9 = 0x78;
    if (ctx.input.Key(kF9) != 1 || held || allPieces.size() < 2) return;
    if (!std::getenv("KUSOCHKI_TEST_ASSEMBLE")) return;
    const int picture = allPieces[0]->group;
    for (size_t k = 1; k < allPieces.size(); ++k) {
        PUZZLE_PIECES* p = allPieces[k];
        if (picture != 0 && p->group == picture) continue;
        const bool besideLeft = p->col > 0;
        const PUZZLE_PIECES* n = allPieces[besideLeft ? k - 1 : k - static_cast<size_t>(cols)];
        // Turned as its neighbour, the way a right click turns a loose piece.
        for (int turns = 0; p->group == 0 && p->rotation != n->rotation && turns < 4; ++turns) {
            float x = 0.0f, y = 0.0f;
            p->GetPos(&x, &y);
            p->ChangeRot(x, y);
            p->turn = 10.0f;
            p->Rotation();
            p->angle = static_cast<float>(p->rotation) * kPi / 2;
        }
        if (p->rotation != n->rotation) return;
        // The neighbour's right or lower side, turned with it.
        static const int right[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        static const int below[4][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
        const int r = n->rotation & 3;
        const int* dir = besideLeft ? right[r] : below[r];
        const int distance = besideLeft ? n->cell.x : n->cell.y;
        float nx = 0.0f, ny = 0.0f, px = 0.0f, py = 0.0f;
        n->GetPos(&nx, &ny);
        p->GetPos(&px, &py);
        MovePiece(p, nx + static_cast<float>(dir[0] * distance) - px, ny + static_cast<float>(dir[1] * distance) - py);
        if (p->group == 0) {
            int result = kNothing;
            input.DropOnBoard(p, false, result);
        } else {
            GlueNstr(IndexOf(p));
        }
        return;
    }
}

void PUZZLE_PIECES_SYSTEM::UpdateScore(float dt) {
    if (score) score->Update(dt);
}

void PUZZLE_PIECES_SYSTEM::RenderScore() {
    if (!score) return;
    const int x = scorePanel ? static_cast<int>(scorePanel->position.x) : ctx.app.middleScreen.x;
    const int y = (scorePanel ? scorePanel->GetMyTexHeight(ZEM::JENUM::POT_IMAGE) : 0) / 3 + 5;
    score->Render(x, y);
}

void PUZZLE_PIECES_SYSTEM::RenderParticles() {
    if (partHelp) partHelp->Render();
    if (partGlue) partGlue->Render();
    if (ePartBullet) ePartBullet->Render();
}

} // namespace GAME
