// Kusochki: process entry and the game's callbacks.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "config/Config.h"
#include "config/EDITION_CONF.h"
#include "config/GameAssets.h"
#include "config/GameContext.h"
#include "app/Globals.h"
#include "ui/JMOUSEB.h"
#include "config/Launch.h"
#include "config/Loader.h"
#include "config/Resources.h"
#include "shell/PUZZLE.h"
#include "shell/PhotoArguments.h"
#include "platform/ST_A.h"
#include "platform/iFile.h"
#include "app/Log.h"

namespace {

// The game's shared fonts, sprites, cursor and sounds, which live as long as
// the game; the application's plain-function callbacks below reach them here.
GAME::GameAssets& Assets() {
    static GAME::GameAssets assets;
    return assets;
}

// The game's update for one frame, registered with SetUpd: dt is the
// frame time the main loop hands every screen down.
int Updatenjlkxfdg(float dt) {
    if (puzzle) puzzle->Update(dt);
    if (Assets().Mouse) Assets().Mouse->Update(dt);
    return 0;
}

// The game's drawing for one frame, registered with SetRnd.
void Renderjbxoig() {
    if (puzzle) puzzle->Render();
}

void PostRndr() {
    if (puzzle) puzzle->PostRender();
    // The cursor goes over everything.
    if (Assets().Mouse) Assets().Mouse->Render();
}

// Focus changes may come while loading, before the music exists (the
// sounds are silent stand-ins until then) or while the loading thread sets
// it up under cs.
void KillFocus() {
    std::lock_guard<std::recursive_mutex> lock(cs);
    Assets().eBack1->Pause();
    Assets().eBack2->Pause();
}

void FocusG() {
    std::lock_guard<std::recursive_mutex> lock(cs);
    Assets().eBack1->Resume();
    Assets().eBack2->Resume();
}

// The seed of the game's random numbers: from the clock, so that every
// start scatters the pieces anew, or KUSOCHKI_SEED for repeatable runs.
// Kept below 2^24, where the generator's float seed is still exact.
uint32_t StartSeed() {
    if (const char* fixed = std::getenv("KUSOCHKI_SEED")) return static_cast<uint32_t>(std::strtoul(fixed, nullptr, 10)) & 0xFFFFFFu;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ns = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    return static_cast<uint32_t>((ns ^ (ns >> 24) ^ (ns >> 48)) & 0xFFFFFFu);
}

} // namespace

int main(int argc, char** argv) {
    const int answered = AnswerCommandLine(argc, argv);
    if (answered >= 0) return answered;
    // Photos named relative to where the player started the game, before
    // the game moves into its own folder.
    GAME::TakePhotoArguments(argc, argv);
    EnterGameFolders(argc > 0 ? argv[0] : nullptr);
    // The process-wide pointers serve the application's C callbacks and the
    // code not yet handed a context.
    Game = ZEM::GetGame();
    zem = Game->GetGfx();
    INPUTNAME = Game->GetInput();
    // The configuration, the assets and the one context every screen and
    // dialog is made with; they live as long as the process, as the loading
    // thread and the screens hold on to them.
    static GAME::GameConfig config;
    GAME::UseConfig(&config);
    GAME::UseAssets(&Assets());
    static GAME::GameContext context(*Game, config, Assets());
    ZEM::ST_GAME& app = context.app;
    LoadEdition();
    GAME::StartLanguage();
    LoadConfig(config);
    // Without the menu's pictures the game would open on a blank screen with
    // no way on: say what is damaged and how to repair it instead.
    std::string damage = CheckMenuResources(config);
    if (damage.empty()) damage = CheckGameFiles(config);
    if (!damage.empty()) {
        context.files.ShowMessage(damage.c_str(), "Error");
        return 1;
    }
    ZEM::Log(ZEM::LogLevel::Debug, "Programm starting \n");
    app.SetGameName(config.chTEXT_PRODUCT_NAME);
    app.SetIni(Initgoizflhgz, &context);
    app.SetRnd(Renderjbxoig);
    app.SetUpd(Updatenjlkxfdg);
    app.SetKillFocusFunc(KillFocus);
    app.SetPostRnd(PostRndr);
    app.SetSetFocusFunc(FocusG);
    app.SetResetFunc(PuzzleReset);
    app.SetCloseFunc(GAME::CloseRequested);
    app.SetDropFunc(GAME::FileDropped);
    app.SetClearColor(static_cast<int>(0xFF000000));
    app.GetRandom()->Seed(static_cast<float>(StartSeed()));
    app.exitUrlFile = gEdition.url_file;
    app.exitExeFile = gEdition.exe_file;
    ZEM::Log(ZEM::LogLevel::Debug, "Programm starting init...\n");
    int r = app.Init(config.chTEXT_COMPANY_NAME, config.chTEXT_PRODUCT_NAME);
    if (r == -2) {
        context.files.ShowMessage(config.chTEXT_ERROR_MESSAGE_RESOLUTION, "Error");
        return -1;
    }
    if (r == -3) {
        context.files.ShowMessage("The game cannot start: this user has no home folder for the players' files. "
                                  "Set HOME to the user's home folder and start the game again.",
                                  "Error");
        return 1;
    }
    r = app.Run();
    if (app.loading != 0) {
        // Closed while still loading: the loading thread is at work with the
        // shared objects, so the process ends without tearing them down.
        std::fflush(stdout);
        std::_Exit(r);
    }
    return r;
}
