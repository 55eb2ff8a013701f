// LC.pzl: the name of the player who played last.
#include "FuzzSupport.h"
#include "shell/PROFILE.h"

// One profile under the scratch players folder serves every run. The greeting is formatted only
// when reading the last player succeeds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = fuzz::ScratchFolder();
    fuzz::Quiet();
    static GAME::PROFILE* profile = new GAME::PROFILE(nullptr, folder + "/players/");
    fuzz::WriteBytes(profile->profileDir + "LC.pzl", data, size);
    if (profile->GetLastCharacter()) (void)GAME::PROFILE::Greeting("Hello, %s!", profile->GetPlayerName());
    return 0;
}
