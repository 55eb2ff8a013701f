#pragma once
// What differs between editions of the game: logos and the files opened at exit.
#include <string>

struct EDITION_CONF {
    std::string url_file;
    std::string exe_file;
    std::string splash1;
    std::string splash2;
};

extern EDITION_CONF gEdition;

void LoadEdition();
