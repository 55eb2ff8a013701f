// The bitmap-font description (.fnt): glyph places and sizes, the page file.
#include <cstdlib>

#include "FuzzSupport.h"
#include "app/Globals.h"
#include "render/JFONT.h"
#include "app/ST_GAME.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchFolder();
    fuzz::Quiet();
    static ZEM::ST_GAME* game = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        auto* g = new ZEM::ST_GAME();
        Game = g;
        zem = g->GetGfx();
        INPUTNAME = g->GetInput();
        return g;
    }();
    (void)game;
    fuzz::WriteBytes("font.fnt", data, size);
    ZEM::JFONT font("font.fnt", 0);
    // Measure and lay out a line the way the game's texts are.
    (void)font.GetStringLenght("Kusochki 12345 Пазлы\nline two");
    (void)font.GetStringHeight("one\ntwo");
    return 0;
}
