#pragma once
// Stand-in until the book lands: one picture of a category as a button.
#include <string>

#include "JBUTTON.h"

class FRAME : public JBUTTON {
public:
    FRAME(const char* thumb, int amount, bool rotation);
    std::string picturePath;
    std::string thumbPath;
    std::string saveFile;
    int minCount = 3;
    bool rotation = false;
};
