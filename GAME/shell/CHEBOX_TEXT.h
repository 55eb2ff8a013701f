#pragma once
// A check box with a text label to its right.
#include <memory>
#include <string>

#include "app/JSTTypes.h"

class JBUTTONCHK;

namespace ZEM {
class JFONT;
}

namespace GAME {

class CHEBOX_TEXT {
public:
    CHEBOX_TEXT(std::string text, ZEM::JFONT* font);
    ~CHEBOX_TEXT();
    CHEBOX_TEXT(const CHEBOX_TEXT&) = delete;
    CHEBOX_TEXT& operator=(const CHEBOX_TEXT&) = delete;

    void SetPos(int x, int y);
    // 1 when the box was toggled this frame.
    int Update(float dt);
    void Render();

    ZEM::JFONT* font;  // not owned
    std::unique_ptr<JBUTTONCHK> check; // owned; its state is the setting
    std::string text;
    JST::iPOINT pos{0, 0};
};

} // namespace GAME
