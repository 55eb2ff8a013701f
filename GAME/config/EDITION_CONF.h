#pragma once
// What differs between editions of the game: the loading screen's two logos
// and the link and program opened when the game quits.
#include <string>

struct EDITION_CONF {
    std::string url_file; // opened at exit, relative to the game folder; empty = none
    std::string exe_file; // opened at exit after url_file; empty = none
    std::string splash1;  // first logo; empty = "logo1.png"
    std::string splash2;  // second logo; empty = "logo2.png"
};

extern EDITION_CONF gEdition;

// Reads editions.xml from the edition pack, or from the game folder when the
// pack cannot be opened. An incomplete file leaves every value empty.
void LoadEdition();
