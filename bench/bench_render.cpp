// The board's worst case: 2,000 puzzle pieces, each a textured, turned quad
// with its shadow (the same texture in black), over a background, at
// 1920 x 1080. Needs a display (run under xvfb-run).
//
//   BM_QueueQuads: the renderer's own work on the processor: placing and
//     queueing 4,000 turned quads (no OpenGL calls inside the timing).
//   BM_SubmitFrame: a whole frame of 300 piece textures up to the present,
//     without waiting for the rasteriser: the main thread's share, driver
//     included (with Mesa's software rasteriser the driver also shades
//     vertices here).
//   BM_FullFrame: the same, finished (glFinish) and presented; with Mesa's
//     software rasteriser this is mostly the rasteriser's time.
// Counters: draw_calls per frame. KUSO_GL_UNITS=16 batches over 16 texture
// units as on a hardware GPU (the default on a software rasteriser is 1).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/Globals.h"
#include "render/JSPRITE.h"

namespace {

constexpr int kPieces = 2000;
constexpr int kTextures = 300;
constexpr int kPieceSize = 96;

struct Scene {
    std::unique_ptr<ZEM::ST_GAME> app;
    std::vector<std::unique_ptr<JSPRITE>> pieces;
    std::unique_ptr<JSPRITE> background;
    bool ok = false;

    Scene() {
        app = std::make_unique<ZEM::ST_GAME>();
        Game = app.get();
        zem = app->GetGfx();
        INPUTNAME = app->GetInput();
        app->SetClearColor(static_cast<int>(0xFF000000));
        app->GetApp()->fInit("kusochki-bench");
        if (!app->GetWindow() || zem->Init(app->GetWindow()) != 0) return;
        zem->ChangeVideoMode(1920, 1080, false);
        app->GetApp()->fResizeWindow(1920, 1080, false);
        zem->SetAdaptScreen(1920, 1080);
        // Piece textures: a rounded blob with transparent corners, as cut pieces have.
        std::vector<unsigned long> textures;
        for (int t = 0; t < kTextures; ++t) {
            unsigned long tex = zem->TextureCreate(kPieceSize, kPieceSize);
            auto* p = static_cast<uint32_t*>(zem->TextureLock(tex));
            for (int y = 0; y < kPieceSize; ++y)
                for (int x = 0; x < kPieceSize; ++x) {
                    float dx = x - kPieceSize / 2.0f, dy = y - kPieceSize / 2.0f;
                    bool in = dx * dx + dy * dy < (kPieceSize / 2.0f) * (kPieceSize / 2.0f);
                    p[y * kPieceSize + x] = in ? (0xFF000000u | (t * 97u % 256) << 16 | (x * 2u) << 8 | y * 2u) : 0u;
                }
            zem->TextureUnlock(tex);
            textures.push_back(tex);
        }
        uint32_t seed = 12345;
        auto rnd = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 8) & 0xFFFF;
        };
        for (int i = 0; i < kPieces; ++i) {
            unsigned long tex = textures[static_cast<size_t>(i % kTextures)];
            zem->TextureLock(tex);  // the sprite takes the size of the texture touched last
            zem->TextureUnlock(tex);
            auto s = std::make_unique<JSPRITE>(tex);
            s->SetPos(static_cast<int>(rnd() % 1920), static_cast<int>(rnd() % 1080));
            s->angle = static_cast<float>(rnd() % 4) * 1.5707963f + static_cast<float>(rnd() % 100) * 0.001f;
            s->SetTexture(tex);
            pieces.push_back(std::move(s));
        }
        unsigned long back = zem->TextureCreate(64, 64);
        auto* p = static_cast<uint32_t*>(zem->TextureLock(back));
        for (int i = 0; i < 64 * 64; ++i) p[i] = 0xFF405060u ^ static_cast<uint32_t>((i * 7) & 0x0F0F0F);
        zem->TextureUnlock(back);
        background = std::make_unique<JSPRITE>(back);
        background->CalculateHotSpot(ZEM::JENUM::HS_TOP_LEFT);
        background->SetSizePix(1920, 1080);
        background->StreckenTexelz();
        // Let the window take its size, and upload every texture once.
        Frame(true);
        Frame(true);
        ok = true;
    }

    // Sprites share textures here, so the pieces must not free them twice.
    ~Scene() {
        for (auto& s : pieces) s->SetTexture(0);
        pieces.clear();
        background.reset();
        SDL_Window* w = app->GetWindow();
        app.reset();
        if (w) SDL_DestroyWindow(w);
    }

    void Queue() {
        background->Render();
        for (auto& s : pieces) {
            // The shadow: the piece's own texture, black and translucent, 2 pixels off.
            s->SetColor(static_cast<int>(0x66000000));
            s->Render(s->position.x + 2, s->position.y + 2);
            s->SetColor(static_cast<int>(0xFFFFFFFF));
            s->Render();
        }
    }

    void Frame(bool finish) {
        zem->BeginFrame();
        Queue();
        zem->EndFrame();
        zem->BeginPostFrame();
        if (finish) glFinish();
        zem->EndPostFrame();
    }
};

Scene* TheScene() {
    static Scene* scene = new Scene();
    return scene->ok ? scene : nullptr;
}

// The renderer's own processor work per quad: placing, turning and
// queueing 4,000 quads of one texture (sent in a single draw after the timing).
void BM_QueueQuads(benchmark::State& state) {
    Scene* s = TheScene();
    if (!s) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    JSPRITE& one = *s->pieces[0];
    for (auto _ : state) {
        state.PauseTiming();
        zem->BeginFrame();
        state.ResumeTiming();
        // Off the screen, so that the rasteriser has nothing to fill afterwards.
        for (auto& p : s->pieces) {
            one.SetColor(static_cast<int>(0x66000000));
            one.Render(p->position.x - 4000, p->position.y + 2, p->angle);
            one.SetColor(static_cast<int>(0xFFFFFFFF));
            one.Render(p->position.x - 4000, p->position.y, p->angle);
        }
        state.PauseTiming();
        zem->EndFrame();
        zem->BeginPostFrame();
        zem->EndPostFrame();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = zem->GetDrawCallsLastFrame();
}

void BM_SubmitFrame(benchmark::State& state) {
    Scene* s = TheScene();
    if (!s) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    for (auto _ : state) {
        zem->BeginFrame();
        s->Queue();
        zem->EndFrame();
        zem->BeginPostFrame();
        state.PauseTiming();
        glFinish();  // the rasteriser's share stays out of the figure
        state.ResumeTiming();
        zem->EndPostFrame();
    }
    state.counters["draw_calls"] = zem->GetDrawCallsLastFrame();
}

void BM_FullFrame(benchmark::State& state) {
    Scene* s = TheScene();
    if (!s) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    for (auto _ : state) s->Frame(true);
    state.counters["draw_calls"] = zem->GetDrawCallsLastFrame();
}

BENCHMARK(BM_QueueQuads)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_SubmitFrame)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // No vertical retrace to wait for while measuring.
    setenv("vblank_mode", "0", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
