// Textures: creating, locking, loading from files and packs, failures, and
// use from the loading thread while the main thread draws.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "GlWindow.h"
#include "app/Globals.h"
#include "render/JSPRITE.h"
#include "PackWriter.h"
#include "RenderTestUtil.h"
#include "TestSupport.h"
#include "render/TextureStore.h"
#include "render/ImageDecode.h"
#include "platform/iFile.h"

using namespace rendertest;
using testsupport::GlWindow;
using testsupport::Hex;
using testsupport::NearRgb;
using testsupport::ReadFile;
using testsupport::TempDir;

namespace {

// Opaque colour that differs per pixel: red is x*40, green y*60 and blue fixed, so Pattern(2, 1)
// is 0xFF503C33; for the 5 x 3 image each product fits its byte, so a decoded PNG can be compared
// word for word.
uint32_t Pattern(int x, int y) { return 0xFF000000u | static_cast<uint32_t>(x * 40) << 16 | static_cast<uint32_t>(y * 60) << 8 | 0x33u; }

} // namespace

TEST(Textures, LockGivesRowsWithoutPaddingAndTheDrawShowsThem) {
    GlWindow win(64, 64);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    // A side of zero or below is refused with handle 0, the value creation uses for failure
    // throughout.
    EXPECT_EQ(g.TextureCreate(0, 4), 0u);
    EXPECT_EQ(g.TextureCreate(4, -1), 0u);
    unsigned long t = g.TextureCreate(3, 2);
    ASSERT_NE(t, 0u);
    EXPECT_EQ(g.GetLastTextureSize(), JST::iPOINT(3, 2));
    EXPECT_EQ(g.GetTextureWH(t), JST::iPOINT(3, 2));
    // The lock hands out w*h packed words, row after row, so the 3 x 2 texture is exactly six
    // words from p.
    auto* p = static_cast<uint32_t*>(g.TextureLock(t));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(p[i], 0u) << "a new texture is transparent";
    const uint32_t words[6] = {0xFF102030, 0x80405060, 0x00708090, 0xFFA0B0C0, 0x7FD0E0F0, 0xFF010203};
    for (int i = 0; i < 6; ++i) p[i] = words[i];
    EXPECT_EQ(g.TextureUnlock(t), 0);
    // Unlock gives 0 only for a locked texture; a second unlock of the same one gives -1.
    EXPECT_EQ(g.TextureUnlock(t), -1);
    EXPECT_EQ(g.TextureLock(999999), nullptr);
    // Locking again gives back exactly what was written.
    g.TextureCreate(9, 9);
    p = static_cast<uint32_t*>(g.TextureLock(t));
    // Creating the 9 x 9 texture set the last size; locking t sets it back to 3 x 2, so a lock
    // updates it too.
    EXPECT_EQ(g.GetLastTextureSize(), JST::iPOINT(3, 2));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Hex(p[i]), Hex(words[i]));
    g.TextureUnlock(t);
    // The graphics side holds the same words, and an opaque draw shows them 1:1.
    ZEM::ZEM4 q = Quad(3, 2, t, 0, 0xFFFFFFFF);
    std::vector<uint32_t> onCard;
    // The first callback draws the quad at (10, 20), the second reads t back from the graphics
    // side, and Pixels views the returned frame as rows 64 pixels wide.
    Pixels px(win.Frame([&] { g.RenderZEM4(&q, 10, 20, 1, 1, 0, 0, 0); },
                        [&] {
                            int w, h;
                            onCard = win.ReadTexture(t, w, h);
                        }),
              64);
    ASSERT_EQ(onCard.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Hex(onCard[i]), Hex(words[i]));
        // Word i sits at (i % 3, i / 3) because rows have no padding, so word 4 lands at (11, 21);
        // blend 0 ignores alpha, so even the fully transparent 0x00708090 shows its colour at full
        // alpha.
        EXPECT_EQ(Hex(px(10 + i % 3, 20 + i / 3)), Hex(words[i] | 0xFF000000u));
    }
}

TEST(Textures, ChangesShowFromTheNextDrawOnQueuedQuadsKeepTheirPixels) {
    GlWindow win(64, 64);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    unsigned long t = Solid(g, 4, 4, 0xFFFF0000);
    ZEM::ZEM4 q = Quad(10, 10, t, 1, 0xFFFFFFFF);
    Pixels px(win.Frame([&] {
                  g.RenderZEM4(&q, 0, 0, 1, 1, 0, 0, 0);
                  // The first quad is already queued with the red pixels when the lock starts, and
                  // it keeps them; only the draw queued after the unlock, at x = 40, shows the
                  // blue words.
                  auto* p = static_cast<uint32_t*>(g.TextureLock(t));
                  for (int i = 0; i < 16; ++i) p[i] = 0xFF0000FF;
                  // Drawn while locked: the old pixels.
                  g.RenderZEM4(&q, 20, 0, 1, 1, 0, 0, 0);
                  g.TextureUnlock(t);
                  g.RenderZEM4(&q, 40, 0, 1, 1, 0, 0, 0);
              }),
              64);
    EXPECT_EQ(Hex(px(5, 5)), Hex(0xFFFF0000));
    EXPECT_EQ(Hex(px(25, 5)), Hex(0xFFFF0000));
    EXPECT_EQ(Hex(px(45, 5)), Hex(0xFF0000FF));
}

TEST(Textures, FreeingATextureStillQueuedKeepsTheDrawAndTheHandleGoes) {
    GlWindow win(64, 64);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    unsigned long t = Solid(g, 4, 4, 0xFF00FF00);
    ZEM::ZEM4 q = Quad(10, 10, t, 1, 0xFFFFFFFF);
    Pixels px(win.Frame([&] {
                  g.RenderZEM4(&q, 0, 0, 1, 1, 0, 0, 0);
                  // Freed while its draw is still queued: the free succeeds at once, yet the frame
                  // still shows the green quad.
                  EXPECT_EQ(g.TextureFree(t), 0);
              }),
              64);
    EXPECT_EQ(Hex(px(5, 5)), Hex(0xFF00FF00));
    // After the free the handle is unknown: freeing again gives -1, and so does every size query.
    EXPECT_EQ(g.TextureFree(t), -1);
    EXPECT_EQ(g.GetTextureWH(t), JST::iPOINT(-1, -1));
    EXPECT_EQ(g.GetTextureW(t), -1);
    EXPECT_EQ(g.GetTextureH(t), -1);
}

TEST(Textures, LoadsPngAndJpegFromDiskAndPacksAtTheirOwnSize) {
    GlWindow win(128, 128);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    TempDir dir;
    ASSERT_TRUE(WriteImage(dir / "a.png", 5, 3, Pattern));
    ASSERT_TRUE(WriteImage(dir / "half.png", 2, 2, [](int, int) { return 0x80FF0000u; }));
    ASSERT_TRUE(WriteImage(dir / "b.jpg", 37, 21, [](int, int) { return 0xFF3070C0u; }, true));
    // WritePack returns an empty string on success; the PNG is stored under a subdirectory, so
    // entries are looked up by their full path.
    ASSERT_EQ(tools::WritePack(dir / "art", "s3cret",
                               {{"img/a.png", ReadFile(dir / "a.png")}, {"b.jpg", ReadFile(dir / "b.jpg")}}),
              "");
    struct Case {
        const char* what;
        std::function<unsigned long()> load;
        int w, h;
        bool exact;
    } cases[] = {
        {"png file", [&] { return g.TextureLoad((dir / "a.png").c_str()); }, 5, 3, true},
        {"jpeg file", [&] { return g.TextureLoad((dir / "b.jpg").c_str()); }, 37, 21, false},
        {"png entry", [&] { return g.TextureLoadZip((dir / "art").c_str(), "img/a.png", "s3cret"); }, 5, 3, true},
        {"jpeg entry", [&] { return g.TextureLoadZip((dir / "art").c_str(), "b.jpg", "s3cret"); }, 37, 21, false},
    };
    for (auto& c : cases) {
        unsigned long t = c.load();
        // A failed load returns the default texture rather than 0, so success is checked by the
        // handle differing from it and by the image's own size.
        EXPECT_NE(t, g.GetDefaultTexture()) << c.what;
        EXPECT_EQ(g.GetTextureWH(t), JST::iPOINT(c.w, c.h)) << c.what;
        EXPECT_EQ(g.GetLastTextureSize(), JST::iPOINT(c.w, c.h)) << c.what;
        auto* p = static_cast<uint32_t*>(g.TextureLock(t));
        ASSERT_NE(p, nullptr);
        // PNG is lossless, so every word must equal Pattern; JPEG is lossy, so only one pixel is
        // checked, within a tolerance.
        if (c.exact) {
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x) EXPECT_EQ(Hex(p[y * c.w + x]), Hex(Pattern(x, y))) << c.what;
        } else {
            // Word c.w*10+18 is column 18 of row 10, an interior pixel of the 37 x 21 image; 6 per
            // channel allows for the loss, while alpha must still be exactly 0xFF.
            EXPECT_TRUE(NearRgb(p[c.w * 10 + 18], 0xFF3070C0, 6)) << c.what << " " << Hex(p[c.w * 10 + 18]);
            EXPECT_EQ(p[c.w * 10 + 18] >> 24, 0xFFu) << "JPEG pixels are opaque";
        }
        g.TextureUnlock(t);
        EXPECT_EQ(g.TextureFree(t), 0);
    }
    // Alpha comes through as the image has it.
    unsigned long half = g.TextureLoad((dir / "half.png").c_str());
    // Index 3 is (1, 1) of the 2 x 2 image; the colour stays full red beside alpha 0x80, so
    // loading does not premultiply.
    auto* p = static_cast<uint32_t*>(g.TextureLock(half));
    EXPECT_EQ(Hex(p[3]), Hex(0x80FF0000));
    g.TextureUnlock(half);
}

TEST(Textures, EveryFailedLoadGivesTheWhiteDefaultTexture) {
    GlWindow win(64, 64);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    TempDir dir;
    testsupport::WriteFile(dir / "not-an-image.png", "this is text, not a picture");
    ASSERT_TRUE(WriteImage(dir / "ok.png", 2, 2, [](int, int) { return 0xFF00FF00u; }));
    ASSERT_EQ(tools::WritePack(dir / "art", "pw",
                               {{"ok.png", ReadFile(dir / "ok.png")}, {"bad.png", "garbage bytes"}}),
              "");
    // The default is an 8 x 8 texture handed out for every failed load.
    unsigned long def = g.GetDefaultTexture();
    EXPECT_EQ(g.GetTextureWH(def), JST::iPOINT(8, 8));
    struct Case {
        const char* what;
        std::function<unsigned long()> load;
    } cases[] = {
        {"missing file", [&] { return g.TextureLoad((dir / "missing.png").c_str()); }},
        {"undecodable file", [&] { return g.TextureLoad((dir / "not-an-image.png").c_str()); }},
        {"null path", [&] { return g.TextureLoad(nullptr); }},
        {"missing pack", [&] { return g.TextureLoadZip((dir / "nopack").c_str(), "ok.png", "pw"); }},
        {"missing entry", [&] { return g.TextureLoadZip((dir / "art").c_str(), "gone.png", "pw"); }},
        {"wrong password", [&] { return g.TextureLoadZip((dir / "art").c_str(), "ok.png", "nope"); }},
        {"undecodable entry", [&] { return g.TextureLoadZip((dir / "art").c_str(), "bad.png", "pw"); }},
    };
    // Sets the last size to 13 x 7 so the loop can check that no failed load changes it.
    g.TextureCreate(13, 7);
    for (auto& c : cases) {
        EXPECT_EQ(c.load(), def) << c.what;
        EXPECT_EQ(g.GetLastTextureSize(), JST::iPOINT(13, 7)) << c.what << ": last size kept";
    }
    // The default cannot be freed, so a handle from a failed load stays drawable.
    EXPECT_EQ(g.TextureFree(def), -1);
    ZEM::ZEM4 q = Quad(20, 20, def, 1, 0xFFFFFFFF);
    Pixels px(win.Frame([&] { g.RenderZEM4(&q, 10, 10, 1, 1, 0, 0, 0); }), 64);
    // A 20 x 20 quad at (10, 10) on the white default must fill exactly that box with white.
    EXPECT_EQ(Box(px, 0xFFFFFFFF), (Rect{10, 10, 30, 30}));
}

// The start-up pattern: a second thread creates, loads and fills textures and
// builds sprites (under cs, and some filling outside it) while the main
// thread draws a frame whenever it gets the lock.
TEST(Textures, LoadingThreadCreatesAndFillsWhileTheMainThreadDraws) {
    GlWindow win(256, 256);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    TempDir dir;
    ASSERT_TRUE(WriteImage(dir / "blue.png", 16, 16, [](int, int) { return 0xFF0000FFu; }));
    // Sixty 16 x 16 sprites at 16 per row make four rows, all inside the 256 x 256 window.
    const int kSprites = 60;
    std::vector<JSPRITE*> made;  // guarded by cs
    std::vector<uint32_t> colours;
    std::atomic<bool> done{false};
    std::thread loader([&] {
        for (int i = 0; i < kSprites; ++i) {
            // Each colour is distinct: red is i * 4, at most 236 for i below 60, with green at
            // 0x80.
            uint32_t colour = 0xFF000000u | static_cast<uint32_t>(i * 4) << 16 | 0x8000u;
            unsigned long tex;
            {
                // Creation happens under cs, the recursive mutex the main thread holds while it
                // draws.
                std::lock_guard<std::recursive_mutex> lock(cs);
                tex = g.TextureCreate(16, 16);
            }
            // Filled outside the lock, as the loader does with its small textures.
            auto* p = static_cast<uint32_t*>(g.TextureLock(tex));
            for (int k = 0; k < 256; ++k) p[k] = colour;
            // Yielding while locked gives the main thread a chance to draw in the middle of a
            // fill.
            std::this_thread::yield();
            g.TextureUnlock(tex);
            // Held to the end of the iteration: building the sprite, freeing and appending to made
            // all happen while the main thread cannot be iterating made.
            std::lock_guard<std::recursive_mutex> lock(cs);
            JSPRITE* s = (i % 3 == 2) ? new JSPRITE((dir / "blue.png").c_str()) : new JSPRITE(tex);
            // Every third sprite loads blue.png instead, so its created texture is freed unused on
            // this thread and its expected colour becomes blue.
            if (i % 3 == 2) {
                g.TextureFree(tex);  // freed on this thread
                colour = 0xFF0000FF;
            }
            s->CalculateHotSpot(ZEM::JENUM::HS_TOP_LEFT);
            s->SetPos((i % 16) * 16, (i / 16) * 16);
            made.push_back(s);
            colours.push_back(colour);
        }
        done = true;
    });
    int frames = 0;
    // Draws until the loader is done and at least three frames are out, so frames interleave with
    // loading.
    while (!done || frames < 3) {
        std::unique_lock<std::recursive_mutex> lock(cs, std::try_to_lock);
        // try_to_lock never blocks; while the loader holds cs the loop just tries again.
        if (!lock.owns_lock()) continue;
        g.BeginFrame();
        g.EndFrame();
        g.BeginPostFrame();
        // Renders every sprite made so far; reading made here relies on cs being held.
        for (JSPRITE* s : made) s->Render();
        g.EndPostFrame();
        ++frames;
    }
    loader.join();
    EXPECT_GT(frames, 3);
    Pixels px(win.Frame([] {}, [&] {
                  for (JSPRITE* s : made) s->Render();
              }),
              256);
    // Samples each sprite's centre, 8 pixels into its 16 x 16 cell; colours is read only after
    // join, so it needs no lock.
    for (int i = 0; i < kSprites; ++i)
        EXPECT_EQ(Hex(px((i % 16) * 16 + 8, (i / 16) * 16 + 8)), Hex(colours[i])) << "sprite " << i;
    for (JSPRITE* s : made) delete s;
}

TEST(Textures, ImagesLargerThanTheirUseAllowsAreRefusedLikeBrokenOnes) {
    GlWindow win(64, 64);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    TempDir dir;
    // An image up to kMaxArtSide on each side loads; one pixel more either way is refused, from
    // disk or a pack, as a broken file is.
    const int art = ZEM::ZEMGFX::kMaxArtSide;
    ASSERT_TRUE(WriteImage(dir / "edge.png", art, 1, [](int, int) { return 0xFF00FF00u; }));
    ASSERT_TRUE(WriteImage(dir / "wide.png", art + 1, 1, [](int, int) { return 0xFF00FF00u; }));
    ASSERT_TRUE(WriteImage(dir / "tall.png", 1, art + 1, [](int, int) { return 0xFF00FF00u; }));
    ASSERT_EQ(tools::WritePack(dir / "art", "pw", {{"wide.png", ReadFile(dir / "wide.png")}}), "");
    const unsigned long def = g.GetDefaultTexture();
    EXPECT_NE(g.TextureLoad((dir / "edge.png").c_str()), def);
    EXPECT_EQ(g.TextureLoad((dir / "wide.png").c_str()), def);
    EXPECT_EQ(g.TextureLoad((dir / "tall.png").c_str()), def);
    EXPECT_EQ(g.TextureLoadZip((dir / "art").c_str(), "wide.png", "pw"), def);
    // A header that claims a giant picture is refused before any pixel is decoded.
    std::string giant = ReadFile(dir / "edge.png");
    // A PNG's width is a big-endian 32-bit field at bytes 16 to 19, after the 8-byte signature and
    // the IHDR length and type, so these bytes claim 0x00010000.
    giant[16] = 0x00, giant[17] = 0x01, giant[18] = 0x00, giant[19] = 0x00;  // 65536 wide
    ZEM::DecodedImage img;
    EXPECT_FALSE(ZEM::DecodeImage(giant.data(), giant.size(), img));
    // The puzzle picture may be as large as the board can draw.
    if (g.GetMaxTextureSide() > art) {
        // SetImageSideLimit returns the previous limit; it is put back right after the load,
        // before any check, so the final load meets the art limit again.
        const int before = ZEM::ZEMGFX::SetImageSideLimit(g.GetMaxTextureSide());
        const unsigned long wide = g.TextureLoad((dir / "wide.png").c_str());
        ZEM::ZEMGFX::SetImageSideLimit(before);
        EXPECT_NE(wide, def);
        EXPECT_EQ(g.GetTextureWH(wide), JST::iPOINT(art + 1, 1));
    }
    EXPECT_EQ(g.TextureLoad((dir / "wide.png").c_str()), def) << "the art limit is back";
}

// The renderer remembers what the store answered for a texture while the
// store's generation stands: every change must move it, reading must not.
TEST(Textures, TheStoresGenerationMovesWithEveryChangeAndOnlyThen) {
    // A store with no window: the steps touch only its bookkeeping.
    ZEM::TextureStore store;
    unsigned long page = store.Add(8, 8, std::vector<uint32_t>(64, 0xFF000000u));
    unsigned long gpu = store.AddGpuOnly(4, 4);
    unsigned long region = 0, other = 0;
    int w = 0, h = 0;
    unsigned int name = 0;
    struct Step {
        const char* what;
        std::function<void()> run;
        bool changes;
    };
    // Steps run in order and build on each other: the region and the entry added first are the
    // ones later sized, locked and freed.
    const Step steps[] = {
        {"add", [&] { other = store.Add(2, 2, std::vector<uint32_t>(4, 0)); }, true},
        {"add a region", [&] { region = store.AddRegion(page, 2, 2, 4, 4); }, true},
        {"size", [&] { store.Size(region, w, h); }, false},
        {"contains", [&] { store.Contains(other); }, false},
        {"page of", [&] { store.PageOf(region); }, false},
        {"needs upload", [&] { store.NeedsUpload(page); }, false},
        {"prepare, uploading", [&] { store.Prepare(region, [](ZEM::TextureStore::Entry& e) { e.glName = 7; }); }, true},
        {"prepare, nothing to upload", [&] { store.Prepare(region, [](ZEM::TextureStore::Entry&) {}); }, false},
        {"lock a region", [&] { store.Lock(region, w, h); }, true},
        {"unlock it", [&] { store.Unlock(region); }, true},
        {"graphics-only size and name", [&] { store.SetGpuOnly(gpu, 8, 8, 9); }, true},
        {"free", [&] { store.Free(other, name); }, true},
        {"take every name", [&] { store.TakeAllGlNames(); }, true},
        {"count", [&] { store.Count(); }, false},
    };
    // Each step compares the generation before and after; steps marked changes must move it, all
    // others must leave it equal.
    for (const Step& s : steps) {
        const uint64_t before = store.Generation();
        s.run();
        EXPECT_EQ(store.Generation() != before, s.changes) << s.what;
    }
}

// Once a texture is on the graphics side the processor's copy goes (the
// driver keeps its own); a lock reads it back, and what is written shows.
TEST(Textures, DrawnTexturesLeaveTheirPixelsToTheGraphicsSideAndComeBackForALock) {
    GlWindow win(64, 64);
    ASSERT_TRUE(win.ok());
    auto& g = win.gfx();
    const unsigned long t = g.TextureCreate(3, 2);
    const uint32_t words[6] = {0xFF102030, 0x80405060, 0x00708090, 0xFFA0B0C0, 0x7FD0E0F0, 0xFF010203};
    auto* p = static_cast<uint32_t*>(g.TextureLock(t));
    ASSERT_NE(p, nullptr);
    std::copy(words, words + 6, p);
    g.TextureUnlock(t);
    const unsigned long page = g.TextureCreate(8, 8);
    p = static_cast<uint32_t*>(g.TextureLock(page));
    for (int i = 0; i < 64; ++i) p[i] = Pattern(i % 8, i / 8);
    g.TextureUnlock(page);
    // A 4 x 4 region at (2, 3) of the 8 x 8 page: its word i is page pixel (2 + i % 4, 3 + i / 4).
    const unsigned long region = g.TextureCreateRegion(page, 2, 3, 4, 4);
    ASSERT_NE(region, 0u);
    // Processor-side pixel bytes before anything is drawn, while t and the page still hold their
    // copies.
    const size_t held = g.TexturePixelBytes();
    ZEM::ZEM4 q = Quad(3, 2, t, 0, 0xFFFFFFFF);
    ZEM::ZEM4 r = Quad(4, 4, region, 0, 0xFFFFFFFF);
    win.Frame([&] {
        g.RenderZEM4(&q, 10, 20, 1, 1, 0, 0, 0);
        g.RenderZEM4(&r, 30, 20, 1, 1, 0, 0, 0);
    });
    // Drawing uploads both; the count must drop by at least t's 6 words and the page's 64, 4 bytes
    // each, 280 bytes in all.
    EXPECT_LE(g.TexturePixelBytes() + (6 + 64) * sizeof(uint32_t), held) << "both copies went";

    p = static_cast<uint32_t*>(g.TextureLock(t));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Hex(p[i]), Hex(words[i])) << "read back exactly";
    p[4] = 0xFF00FF00u;
    g.TextureUnlock(t);
    p = static_cast<uint32_t*>(g.TextureLock(region));
    ASSERT_NE(p, nullptr);
    // The page's copy has gone, so this lock must read the page back to give the region its words.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(Hex(p[i]), Hex(Pattern(2 + i % 4, 3 + i / 4))) << "a region reads its page";
    p[0] = 0xFFFF0000u;
    g.TextureUnlock(region);
    Pixels px(win.Frame([&] {
                  g.RenderZEM4(&q, 10, 20, 1, 1, 0, 0, 0);
                  g.RenderZEM4(&r, 30, 20, 1, 1, 0, 0, 0);
              }),
              64);
    // Word 4 of t is (1, 1), drawn at (11, 21); the region's word 0 lands at (30, 20), and word 1
    // keeps page pixel (3, 3).
    EXPECT_TRUE(NearRgb(px(11, 21), 0x00FF00u, 0)) << Hex(px(11, 21));
    EXPECT_TRUE(NearRgb(px(30, 20), 0xFF0000u, 0)) << Hex(px(30, 20));
    EXPECT_TRUE(NearRgb(px(31, 20), Pattern(3, 3), 0)) << Hex(px(31, 20));
}

// A page whose region is locked keeps its pixels through an upload: the
// region writes back into them when it is unlocked.
TEST(Textures, APageKeepsItsPixelsWhileARegionIsLocked) {
    ZEM::TextureStore store;
    // Uploads release the processor's pixels, so the test can see when a page keeps them instead.
    store.KeepPixelsAfterUpload(false);
    const unsigned long page = store.Add(4, 2, std::vector<uint32_t>(8, 0xFF000000u));
    // Two 2 x 2 regions side by side: a covers page columns 0 and 1, b columns 2 and 3.
    const unsigned long a = store.AddRegion(page, 0, 0, 2, 2), b = store.AddRegion(page, 2, 0, 2, 2);
    auto upload = [](ZEM::TextureStore::Entry& e) { e.glName = 5; };
    int w = 0, h = 0;
    uint32_t* pa = store.Lock(a, w, h);
    ASSERT_NE(pa, nullptr);
    store.Lock(b, w, h)[0] = 0xFF0000FFu;
    store.Unlock(b);
    // Uploaded while a is still locked: the page keeps its pixels because pa still points into
    // them.
    store.Prepare(page, upload);
    unsigned long owner = 0;
    unsigned int name = 0;
    EXPECT_FALSE(store.NeedsReadBack(a, owner, w, h, name)) << "released under a locked region";
    pa[0] = 0xFFFF0000u;
    store.Unlock(a);
    store.Prepare(page, upload);
    // With no region locked, this upload released the pixels, so a lock fails until they are
    // restored.
    EXPECT_EQ(store.Lock(a, w, h), nullptr) << "released now: a lock needs the pixels back first";
    ASSERT_TRUE(store.NeedsReadBack(b, owner, w, h, name));
    EXPECT_EQ(owner, page);
    // NeedsReadBack reports the page's size, not the region's: 4 * 10 + 2 = 42, and name 5 from
    // the upload callback.
    EXPECT_EQ(w * 10 + h, 42);
    EXPECT_EQ(name, 5u);
    // The page needs 8 words, so 3 are refused.
    EXPECT_FALSE(store.RestorePixels(page, std::vector<uint32_t>(3, 0))) << "a wrong size is refused";
    std::vector<uint32_t> back(8, 0xFF000000u);
    back[0] = 0xFFFF0000u;
    // Index 0 is a's first pixel and index 2, page column 2 of row 0, is b's first pixel, as both
    // were written before the release.
    back[2] = 0xFF0000FFu;
    ASSERT_TRUE(store.RestorePixels(page, back));
    const uint32_t* pb = store.Lock(b, w, h);
    ASSERT_NE(pb, nullptr);
    // b reads the restored page, so its first word is the blue written before the release.
    EXPECT_EQ(Hex(pb[0]), Hex(0xFF0000FFu));
    store.Unlock(b);
}
