#include "config/Loader.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include "config/Config.h"
#include "config/GameContext.h"
#include "app/Globals.h"
#include "render/JFONT.h"
#include "ui/JMOUSEB.h"
#include "render/JSPRITE.h"
#include "config/LOADING_SCREEN.h"
#include "shell/PUZZLE.h"
#include "config/PackSelection.h"
#include "config/Resources.h"
#include "platform/ST_A.h"
#include "app/Log.h"
#include "app/TestLog.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Milliseconds to linger after each loading step, so that the loading
// screen can be watched (tests set KUSOCHKI_LOADING_STEP_MS); 0 normally.
int StepPauseMs() {
    static const int ms = [] {
        const char* v = std::getenv("KUSOCHKI_LOADING_STEP_MS");
        int n = v ? std::atoi(v) : 0;
        return n > 0 && n < 10000 ? n : 0;
    }();
    return ms;
}

using Screen = GAME::LOADING_SCREEN;

void Progress(Screen& loading, int p) {
    {
        Lock lock(cs);
        loading.SetProgress(p);
    }
    if (int ms = StepPauseMs()) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void Pause100ms() { std::this_thread::sleep_for(std::chrono::milliseconds(100)); }

// Until the logos are over (or skipped). Everything loads while they show,
// so the menu follows them at once; when loading takes longer, the loading
// screen and its percentage show as before.
void WaitForLogos(const Screen& loading) {
    for (;;) {
        {
            Lock lock(cs);
            if (loading.splashTime < 0.0f) return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

ZEM::JFONT* MakeFont(const char* file, int spacing, int colour) {
    auto* font = new ZEM::JFONT(file, 0);
    font->spacing = spacing;
    font->SetColor(colour);
    return font;
}

// A texture of w x h pixels all of one colour; the renderer's last texture
// size is then w x h.
unsigned long FilledTexture(ZEM::ZEMGFX& gfx, int w, int h, uint32_t colour) {
    unsigned long tex = gfx.TextureCreate(w, h);
    if (auto* px = static_cast<uint32_t*>(gfx.TextureLock(tex))) {
        for (int i = 0; i < w * h; ++i) px[i] = colour;
        gfx.TextureUnlock(tex);
    }
    return tex;
}

// Loads one sound from the selected pack; a sound that does not load leaves
// the silent stand-in in place and says so.
// The focus callbacks may pause and resume the music from the main thread
// meanwhile; they take cs, so the sound changes under it.
void LoadSound(ZEM::ST_GAME& app, GAME::SoundSlot& slot, const char* name, const char* failure) {
    ZEM::ST_A* s = app.GetSound(name);
    if (!s) {
        ZEM::Log(ZEM::LogLevel::Error, "%s\n", failure);
        ZEM::TestLog("sound-missing", "name=%s", name);
        return;
    }
    Lock lock(cs);
    slot.reset(s);
}

void SetUpMusic(ZEM::ST_A* music, bool start) {
    Lock lock(cs);
    music->setRepeat(true);
    music->setMultistriam(false);
    music->setVolume(0.0f);
    if (start) music->Render(0);
}

using Ctx = GAME::GameContext;

// The loading screen's font, then the loading screen itself, which the
// application draws until loading ends.
std::unique_ptr<Screen> MakeLoadingScreen(const Ctx& ctx) {
    {
        PackSelection pack(ctx.config.C_NAME_PACK_FONTS, ctx.config.C_PAS_FONTS);
        Lock lock(cs);
        ctx.assets.loadingFont.reset(MakeFont(ctx.config.chFONT_LOADING, ctx.config.FONT_SPACE_LOADING,
                                              static_cast<int>(0xFFFFFFFFu)));
    }

    ZEM::Log(ZEM::LogLevel::Debug, "Making the loading screen\n");
    Lock lock(cs);
    auto loading = std::make_unique<Screen>(ctx);
    ZEM::TestLog("loading-screen");
    ctx.app.SetLoadingScreen(loading.get());
    loading->SetProgress(5);
    return loading;
}

// The sprites every screen shares and the game's cursor.
void MakeSharedSprites(const Ctx& ctx, Screen& loading) {
    ZEM::Log(ZEM::LogLevel::Debug, "Making the shared sprites\n");
    {
        PackSelection pack(ctx.config.C_NAME_PACK_MENU, ctx.config.C_PAS_MENY);
        unsigned long infoTexture;
        {
            Lock lock(cs);
            ctx.assets.shadowSplain.reset(new JSPRITE(ctx.config.chQShadow, 0));
            ZEM::Log(ZEM::LogLevel::Debug, "Making the white plate\n");
            ctx.assets.whiteSplain.reset(new JSPRITE(ctx.config.chWhitePlain, 0));
            ZEM::Log(ZEM::LogLevel::Debug, "Making the info texture\n");
            // Filled inside the lock too: filling is a renderer call.
            infoTexture = FilledTexture(ctx.gfx, 8, 8, 0xBBFFFFFFu);
        }
        ctx.assets.whiteSplain->SetSize(1.1f, 1.1f);
        {
            Lock lock(cs);
            ctx.assets.Mouse.reset(new JMOUSEB(ctx.config.chCURNAME));
        }
        ctx.assets.Mouse->CalculateHotSpot(ZEM::JENUM::HS_TOP_LEFT);
        {
            Lock lock(cs);
            loading.SetProgress(12);
            ZEM::Log(ZEM::LogLevel::Debug, "Making the turn marks\n");
            ctx.assets.sprRotPzl.reset(new JSPRITE(ctx.config.chROT_YES, 0));
            ZEM::Log(ZEM::LogLevel::Debug, "Making the no-turn mark\n");
            ctx.assets.sprNotRotPzl.reset(new JSPRITE(ctx.config.chROT_NO, 0));
            ZEM::Log(ZEM::LogLevel::Debug, "Making the info background\n");
            // Takes the last texture size, that of chROT_NO.
            ctx.assets.sprInfoBack.reset(new JSPRITE(infoTexture));
            ctx.assets.sprInfoBack->SetColor(static_cast<int>(0x88000000u));
        }
    }
}

// Music and sound effects, with the loading screen's progress between.
void LoadSounds(const Ctx& ctx, Screen& loading) {
    Progress(loading, 21);
    ZEM::TestLog("sounds-loading");
    {
        // Sounds are decoded outside the lock: they do not touch the renderer.
        PackSelection pack(ctx.config.C_NAME_PACK_MUSIC, ctx.config.C_PAS_MUSIC);
        LoadSound(ctx.app, ctx.assets.eBack1, ctx.config.chSND_BACK_1, "DATA/music/game_01.ogg not load");
        SetUpMusic(ctx.assets.eBack1, true);
        Progress(loading, 38);
        LoadSound(ctx.app, ctx.assets.eButtonDisabled, ctx.config.chSND_BUTTON_DISABLED,
                  "DATA/music/button_disabled.ogg not load");
        LoadSound(ctx.app, ctx.assets.eButtonOver, ctx.config.chSND_BUTTON_OVER, "DATA/music/button_over.ogg not load");
        LoadSound(ctx.app, ctx.assets.eButtonPlay, ctx.config.chSND_BUTTON_PLAY,
                  "DATA/music/button_play_press.ogg not load");
        LoadSound(ctx.app, ctx.assets.eButton, ctx.config.chSND_BUTTON, "DATA/music/button_press.ogg not load");
        ZEM::ST_A* closePocket = ctx.app.GetSound(ctx.config.chSND_CLOSE_POCKET);
        Progress(loading, 42);
        if (closePocket) {
            Lock lock(cs);
            ctx.assets.eClosePocket.reset(closePocket);
        } else {
            ZEM::Log(ZEM::LogLevel::Error, "DATA/music/close_pocket.ogg not load\n");
        }
        LoadSound(ctx.app, ctx.assets.eElArrive, ctx.config.chSND_EL_ARRIVE, "DATA/music/element_arrive.ogg not load");
        LoadSound(ctx.app, ctx.assets.eConHi, ctx.config.chSND_CON_HI,
                  "DATA/music/element_connection_high.ogg not load");
        LoadSound(ctx.app, ctx.assets.eConMi, ctx.config.chSND_CON_MID,
                  "DATA/music/element_connection_med.ogg not load");
        LoadSound(ctx.app, ctx.assets.eConLo, ctx.config.chSND_CON_LOW,
                  "DATA/music/element_connection_low.ogg not load");
        LoadSound(ctx.app, ctx.assets.eElPickUp, ctx.config.chSND_EL_PICK_UP, "DATA/music/element_pickup.ogg not load");
        Progress(loading, 54);
        LoadSound(ctx.app, ctx.assets.eElPut, ctx.config.chSND_EL_PUT, "DATA/music/element_put.ogg not load");
        LoadSound(ctx.app, ctx.assets.eElRotation, ctx.config.chSND_EL_ROTATION,
                  "DATA/music/element_rotation.ogg not load");
        LoadSound(ctx.app, ctx.assets.eElRotationWrong, ctx.config.chSND_EL_ROTAION_WRONG,
                  "DATA/music/element_rotation_wrong.ogg not load");
        LoadSound(ctx.app, ctx.assets.eBack2, ctx.config.chSND_BACK_2, "DATA/music/game_02.ogg not load");
        SetUpMusic(ctx.assets.eBack2, false);
        Progress(loading, 66);
        LoadSound(ctx.app, ctx.assets.eGroupsArrive, ctx.config.chSND_GROUP_ARRIVE,
                  "DATA/music/groups_arrive.ogg not load");
        LoadSound(ctx.app, ctx.assets.eGuiClick, ctx.config.chSND_GUI_CLICK, "DATA/music/gui_click.ogg not load");
        LoadSound(ctx.app, ctx.assets.eLevelWin, ctx.config.chSND_LEVEL_WIN, "DATA/music/level_win.ogg not load");
        LoadSound(ctx.app, ctx.assets.ePuzzleOver, ctx.config.chSND_PUZZLE_OVER, "DATA/music/puzzle_over.ogg not load");
        LoadSound(ctx.app, ctx.assets.ePuzzleSelection, ctx.config.chSND_PUZZLE_SELECTION,
                  "DATA/music/puzzle_selection.ogg not load");
        Progress(loading, 79);
        ctx.assets.ePuzzleSelection->setMultistriam(true);
        LoadSound(ctx.app, ctx.assets.eToolHint, ctx.config.chSND_TOOL_HINT, "DATA/music/tools_hint.ogg not load");
        LoadSound(ctx.app, ctx.assets.eToolSort, ctx.config.chSND_TOOL_SORT, "DATA/music/tools_sort.ogg not load");
        LoadSound(ctx.app, ctx.assets.eUsePocket, ctx.config.chSND_USE_POCKET, "DATA/music/use_pocket.ogg not load");
        LoadSound(ctx.app, ctx.assets.eWindowClose, ctx.config.chSND_WINDOW_CLOSE,
                  "DATA/music/window_close.ogg not load");
        LoadSound(ctx.app, ctx.assets.eWindowOpen, ctx.config.chSND_WINDOW_OPEN, "DATA/music/window_open.ogg not load");
        LoadSound(ctx.app, ctx.assets.eToolOn, ctx.config.chSND_TOOL_ON, "DATA/music/tools_on.ogg not load");
        LoadSound(ctx.app, ctx.assets.eToolOff, ctx.config.chSND_TOOL_OFF, "DATA/music/tools_off.ogg not load");
        Progress(loading, 93);
    }
}

// The fonts of the menus and dialogs.
void MakeFonts(const Ctx& ctx) {
    {
        PackSelection pack(ctx.config.C_NAME_PACK_FONTS, ctx.config.C_PAS_FONTS);
        Lock lock(cs);
        ctx.assets.comix.reset(
            MakeFont(ctx.config.chFONT_COMIX, ctx.config.FONT_SPACE_SMALL, ctx.config.C_FONT_MAIN_COLOR));
        ctx.assets.big.reset(MakeFont(ctx.config.chFONT_BIG, ctx.config.FONT_SPACE_BIG, ctx.config.C_FONT_MAIN_COLOR));
        ctx.assets.expenseFont.reset(MakeFont(ctx.config.chFONT_EXPENSE, ctx.config.FONT_SPACE_EXPENSE,
                                              static_cast<int>(0xFFFFFFFFu)));
    }
}

// The main screen (which makes the profiles, the book and the menu).
void MakeMainScreen(const Ctx& ctx, Screen& loading) {
    {
        Lock lock(cs);
        loading.SetProgress(99);
        puzzle = new GAME::PUZZLE(ctx);
    }
    Pause100ms();
    Progress(loading, 100);
}

// Once the logos are over: the loading screen goes and the main loop takes over.
void FinishLoading(const Ctx& ctx, std::unique_ptr<Screen> loading) {
    {
        Lock lock(cs);
        ctx.assets.blackTranslucent.reset(
            new JSPRITE(FilledTexture(ctx.gfx, 1, 1, static_cast<uint32_t>(ctx.config.BLACK_TRANSLUVENT))));
        // The main thread leaves the loading frames once loading is 0 and
        // then draws without the lock: everything else goes first.
        ctx.app.SetLoadingScreen(nullptr);
        loading.reset();
        ctx.app.loading = 0;
    }
}

} // namespace

void Initgoizflhgz(void* context) {
    const GAME::GameContext& ctx = *static_cast<const GAME::GameContext*>(context);
    ZEM::TestLog("loader-start");
    std::unique_ptr<Screen> loading = MakeLoadingScreen(ctx);
    MakeSharedSprites(ctx, *loading);
    LoadSounds(ctx, *loading);
    MakeFonts(ctx);
    MakeMainScreen(ctx, *loading);
    WaitForLogos(*loading);
    FinishLoading(ctx, std::move(loading));
    ZEM::TestLog("init-complete");
}
