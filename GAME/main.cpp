// Kusochki: process entry.
#include <cstdio>

#include "Config.h"
#include "EDITION_CONF.h"
#include "Globals.h"
#include "iFile.h"

namespace {

void Initgoizflhgz(void*) {
    std::lock_guard<std::recursive_mutex> lock(cs);
    Game->loading = 0;
}
int Updatenjlkxfdg() { return 0; }
void Renderjbxoig() {}
void PostRndr() {}
void KillFocus() {}
void FocusG() {}

} // namespace

int main() {
    Game = ZEM::GetGame();
    zem = Game->GetGfx();
    INPUTNAME = Game->GetInput();
    LoadEdition();
    LoadConfig();
    std::printf("Programm starting \n");
    Game->SetGameName(chTEXT_PRODUCT_NAME);
    Game->SetIni(Initgoizflhgz);
    Game->SetRnd(Renderjbxoig);
    Game->SetUpd(Updatenjlkxfdg);
    Game->SetKillFocusFunc(KillFocus);
    Game->SetPostRnd(PostRndr);
    Game->SetSetFocusFunc(FocusG);
    Game->SetClearColor(static_cast<int>(0xFF000000));
    Game->GetRandom()->Seed(static_cast<float>(Game->GetTimer()->GetCurTime()));
    Game->exitUrlFile = gEdition.url_file;
    Game->exitExeFile = gEdition.exe_file;
    std::printf("Programm starting init...\n");
    int r = Game->Init(chTEXT_COMPANY_NAME, chTEXT_PRODUCT_NAME);
    if (r == -2) {
        ZEM::ifile.ShowMessage(chTEXT_ERROR_MESSAGE_RESOLUTION, "Error");
        return -1;
    }
    return Game->Run();
}
