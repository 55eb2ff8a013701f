#pragma once
// The game's mouse cursor. It is drawn last of all, and first paints the
// black bars around the game view when the screen is letterboxed.
#include <memory>

#include "render/JSPRITE.h"

namespace ZEM {
class ST_INPUT;
}

class JMOUSEB : public JSPRITE {
public:
    explicit JMOUSEB(const char* image);
    ~JMOUSEB() override;

    // Follows the mouse.
    int Update(float dt) override;
    int Render() override;

    std::unique_ptr<JSPRITE> bars;
    ZEM::ST_INPUT* input;
};
