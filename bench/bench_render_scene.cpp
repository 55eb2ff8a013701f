// A typical game frame drawn with the game's own art: a tiled floor, a
// picture, turned pieces with shadows, text in the game's fonts (Cyrillic
// included) and two particle emitters, a logical 1024 x 768 screen
// letterboxed onto 1280 x 800. Prints the time per frame and draw calls.
// Needs the data build (the game folder) and a display (xvfb-run).
//
//   KUSO_SHOT=path.png  also writes the last frame as a PNG.
//   KUSO_GAME_DIR=dir   the game folder to take the data from.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <GL/gl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/Config.h"
#include "app/Globals.h"
#include "render/JFONT.h"
#include "render/JSPRITE.h"
#include "render/PARTIC.h"
#include "platform/iFile.h"

namespace fs = std::filesystem;

namespace {

// Points the global file reader at one pack and its password for as long as the object lives, then
// clears both on destruction, so loads after the block no longer go to that pack.
struct PackScope {
    PackScope(const char* pack, const char* password) {
        ZEM::ifile.currentPack = pack;
        ZEM::ifile.currentPassword = password;
    }
    ~PackScope() {
        ZEM::ifile.currentPack = nullptr;
        ZEM::ifile.currentPassword = nullptr;
    }
};

// Owns everything one frame draws. It is built once; Update advances the particles, and Frame or
// Shot draws with two passes: the scene, then the overlays.
struct Scene {
    std::unique_ptr<ZEM::ST_GAME> app;
    std::unique_ptr<JSPRITE> floor, picture;
    std::vector<std::unique_ptr<JSPRITE>> pieces;
    std::unique_ptr<ZEM::JFONT> big, comix;
    std::unique_ptr<ZEM::PARTIC> flame;
    std::unique_ptr<ZEM::PARTIC_CIRCLE> ring;
    std::string folder;
    bool ok = false;

    // Leaves ok false on any early return, and TheScene then gives out nullptr. So a missing
    // folder, a failed chdir or a window that cannot start turns into a skipped benchmark, not a
    // crash.
    Scene() {
        // A scratch copy of the game folder: the configuration writes its defaults here.
        folder = (fs::temp_directory_path() / "kusochki-scene-XXXXXX").string();
        if (!mkdtemp(folder.data())) return;
        // The environment variable, when set, wins over the folder compiled in as KUSO_GAME_DIR.
        const char* game = std::getenv("KUSO_GAME_DIR") ? std::getenv("KUSO_GAME_DIR") : KUSO_GAME_DIR;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(game, ec)) {
            std::string name = e.path().filename().string();
            // Only the DATA folder, the .fnt files and strings.xml are linked in. The
            // configuration files stay absent, so LoadConfig writes its defaults into the scratch
            // copy and never into the game folder.
            if (name == "DATA" || e.path().extension() == ".fnt" || name == "strings.xml")
                fs::create_symlink(e.path(), fs::path(folder) / name);
        }
        // Loaders read by relative name, so the scratch copy must be the current folder before the
        // configuration loads.
        if (chdir(folder.c_str()) != 0) return;
        LoadConfig(GAME::TheConfig());

        app = std::make_unique<ZEM::ST_GAME>();
        // These globals are set before anything else is built, because the sprites, fonts and
        // particles below reach the renderer and input through them.
        Game = app.get();
        zem = app->GetGfx();
        INPUTNAME = app->GetInput();
        app->SetClearColor(static_cast<int>(0xFF000000));
        app->GetApp()->fInit("kusochki-scene");
        if (!app->GetWindow() || zem->Init(app->GetWindow()) != 0) return;
        // The window is 1280 x 800 physical pixels, while the drawing below uses logical 1024 x
        // 768 coordinates, adapted onto the window. middleScreen is the centre of the logical
        // screen, half of 1024 x 768.
        zem->ChangeVideoMode(1280, 800, false);
        app->GetApp()->fResizeWindow(1280, 800, false);
        zem->SetAdaptScreen(1024, 768);
        app->middleScreen = JST::iPOINT(512, 384);

        {
            PackScope p(GAME::TheConfig().C_NAME_PACK_MENU, GAME::TheConfig().C_PAS_MENY);
            floor = std::make_unique<JSPRITE>(GAME::TheConfig().chMAIN_MENU_LENOLIUM);
            floor->CalculateHotSpot(ZEM::JENUM::HS_TOP_LEFT);
            // Stretched from its top-left corner to cover the whole logical screen.
            floor->SetSizePix(1024, 768);
            floor->StreckenTexelz();
        }
        {
            PackScope p(GAME::TheConfig().C_NAME_PACK_LOADING, GAME::TheConfig().C_PAS_LOADING);
            picture = std::make_unique<JSPRITE>(GAME::TheConfig().chLOADBACK);
            picture->SetPos(512, 300);
            picture->SetSize(0.6f, 0.6f);
        }
        // Pieces: round-cornered tiles cut from a gradient, as the board makes them.
        for (int i = 0; i < 24; ++i) {
            const int n = 80;
            // Each piece texture is 80 x 80 pixels. A pixel is inside when it lies within a square
            // of half-side 28 plus a 10-pixel corner radius. For example, the centre (40, 40)
            // gives dx = 0 and is inside, while the corner (0, 79) gives dx = dy = 11.5, a
            // distance above 10, and stays transparent.
            unsigned long tex = zem->TextureCreate(n, n);
            auto* px = static_cast<uint32_t*>(zem->TextureLock(tex));
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    float dx = std::max(0.0f, std::fabs(x - n / 2.0f + 0.5f) - 28),
                          dy = std::max(0.0f, std::fabs(y - n / 2.0f + 0.5f) - 28);
                    // Rows 0 to 10 are cut away except a round tab of radius 9 centred at (40, 6),
                    // giving each piece a knob on top.
                    bool tab = std::hypot(x - n / 2.0f, y - 6.0f) < 9.0f;
                    bool in = std::hypot(dx, dy) < 10.0f && (y > 10 || tab);
                    // The channels stay within a byte: r reaches 60 + 23*8 = 244, g reaches 80 +
                    // 79*2 = 238 and b falls no lower than 200 - 79 = 121.
                    uint32_t r = 60 + i * 8, g = 80 + x * 2, b = 200 - y;
                    px[y * n + x] = in ? (0xFF000000u | r << 16 | g << 8 | b) : 0u;
                }
            zem->TextureUnlock(tex);
            auto s = std::make_unique<JSPRITE>(tex);
            // Laid out as 8 columns 110 apart and 3 rows 80 apart. For example, i = 13 lands at
            // (120 + 5*110, 520 + 80) = (670, 600).
            s->SetPos(120 + (i % 8) * 110, 520 + (i / 8) * 80);
            // A quarter turn per i % 4, plus a tilt of -0.15, 0 or +0.15 from i % 3. For example,
            // i = 5 gives 1.5708 + 0.15 = 1.7208 radians.
            s->angle = (i % 4) * 1.5707963f + (i % 3 - 1) * 0.15f;
            pieces.push_back(std::move(s));
        }
        {
            PackScope p(GAME::TheConfig().C_NAME_PACK_FONTS, GAME::TheConfig().C_PAS_FONTS);
            big = std::make_unique<ZEM::JFONT>(GAME::TheConfig().chFONT_BIG, 0);
            big->spacing = GAME::TheConfig().FONT_SPACE_BIG;
            big->SetColor(GAME::TheConfig().C_FONT_MAIN_COLOR);
            comix = std::make_unique<ZEM::JFONT>(GAME::TheConfig().chFONT_COMIX, 0);
            comix->spacing = GAME::TheConfig().FONT_SPACE_SMALL;
            comix->SetColor(static_cast<int>(0xFFFFFFFF));
        }
        {
            PackScope p(GAME::TheConfig().C_NAME_PACK_EFFECTS, GAME::TheConfig().C_PAS_EFFECTS);
            flame = std::make_unique<ZEM::PARTIC>(GAME::TheConfig().chPARTIC_SNOW_CURSOR, ZEM::JENUM::IMG_PNG, 200);
            flame->SetType(ZEM::JP_FLAME);
            flame->SetPos(880, 200);
            flame->Feuer();
            ring =
                std::make_unique<ZEM::PARTIC_CIRCLE>(GAME::TheConfig().chPARTIC_BLOW_CURSOR, ZEM::JENUM::IMG_PNG, 200);
            ring->SetType(ZEM::JP_RING);
            ring->SetZone(150, 200, 30);
        }
        // 120 updates at 1/60 s are two simulated seconds. The emitters are therefore already full
        // when timing starts, rather than ramping up during the measured frames.
        for (int i = 0; i < 120; ++i) Update();
        ok = true;
    }

    // Every resource is released explicitly before app, which owns the renderer they were made
    // through. The window pointer is taken first because app is gone after the reset. The
    // error_code keeps a failed folder removal from throwing.
    ~Scene() {
        pieces.clear();
        floor.reset();
        picture.reset();
        big.reset();
        comix.reset();
        flame.reset();
        ring.reset();
        SDL_Window* w = app ? app->GetWindow() : nullptr;
        app.reset();
        if (w) SDL_DestroyWindow(w);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    void Update() {
        // A fixed 1/60 s step makes every benchmark frame advance the particles by the same
        // amount, whatever the real frame time.
        app->GetTimer()->SetDelta(1.0f / 60.0f);
        // Refills the ring only while it holds fewer than 60 particles, so its load stays bounded
        // across frames.
        if (ring->sys.count < 60) ring->ShootAt(20, 150, 200);
        flame->Update(app->GetDt());
        ring->Update(app->GetDt());
    }

    void Draw() {
        floor->Render();
        picture->Render();
        for (auto& s : pieces) {
            // Two passes per piece: a tinted copy offset by 3 pixels down and right serves as its
            // shadow. The colour is then set back to white so the piece itself draws untinted.
            s->SetColor(static_cast<int>(0x66000000));
            s->Render(s->position.x + 3, s->position.y + 3);
            s->SetColor(static_cast<int>(0xFFFFFFFF));
            s->Render();
        }
        flame->Render();
        ring->Render();
    }

    void Overlays() {
        big->align = ZEM::JENUM::HS_CENTER;
        big->Render(512, 60, "%s", "Собери пазл!");
        comix->Render(30, 730, "Kusochki %d%%  \xD0\xA1\xD1\x87\xD1\x91\xD1\x82: %d", 42, 1250);
        comix->align = ZEM::JENUM::HS_TOP_RIGHT;
        comix->Render(1000, 730, "%s", "0123456789");
        zem->RenderBox(700, 380, 990, 440, 0xFFFFFFFF, 0x80000000);
        comix->Rende(712, 392, "Подсказка");
        // A magnifier over the picture, from the scene texture.
        JSPRITE glass(zem->GetScreen());
        glass.SetSizePix(200, 150);
        glass.CalculateHotSpot(ZEM::JENUM::HS_CENTER);
        glass.SetBlendMode(ZEM::JENUM::BLEND_OPAQUE);
        glass.SetTexelCoord(0.35f, 0.25f, 0.45f, 0.35f);
        glass.Render(180.0f, 380.0f);
        glass.SetTexture(0);  // the scene texture is the renderer's
    }

    // Flush followed by glFinish makes each timed iteration wait for the GPU, so the time per
    // frame includes the drawing itself and not just command submission.
    void Frame() {
        zem->BeginFrame();
        Draw();
        zem->EndFrame();
        zem->BeginPostFrame();
        Overlays();
        zem->Flush();
        glFinish();
        zem->EndPostFrame();
    }

    void Shot(const char* path) {
        zem->BeginFrame();
        Draw();
        zem->EndFrame();
        zem->BeginPostFrame();
        Overlays();
        zem->Flush();
        int w = 1280, h = 800;
        std::vector<uint32_t> rows(w * h), out(w * h);
        // The back buffer is read after Flush and before EndPostFrame, while it still holds this
        // frame.
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) out[y * w + x] = rows[(h - 1 - y) * w + x] | 0xFF000000u;
        zem->EndPostFrame();
        // The surface uses out's memory directly with a pitch of 1280*4 = 5120 bytes, so out must
        // outlive it. It is freed before out goes out of scope.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
        if (s && IMG_SavePNG(s, path) == 0) std::printf("wrote %s\n", path);
        if (s) SDL_FreeSurface(s);
    }
};

// The scene is built on the first call and then shared by the benchmark and the optional shot.
// Every later call returns nullptr if that one construction failed.
Scene* TheScene() {
    static Scene* scene = new Scene();
    return scene->ok ? scene : nullptr;
}

void BM_MixedFrame(benchmark::State& state) {
    Scene* s = TheScene();
    if (!s) {
        state.SkipWithError("no OpenGL window or no game data");
        return;
    }
    for (auto _ : state) {
        s->Update();
        s->Frame();
    }
    state.counters["draw_calls"] = zem->GetDrawCallsLastFrame();
}

// A fixed 30 iterations, measured in wall time, because the work happens on the GPU and CPU time
// would miss it.
BENCHMARK(BM_MixedFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Taken after the benchmarks, from the same scene, so the PNG shows the state the timed frames
    // reached.
    if (const char* shot = std::getenv("KUSO_SHOT"))
        if (Scene* s = TheScene()) s->Shot(shot);
    benchmark::Shutdown();
    return 0;
}
