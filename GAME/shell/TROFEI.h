#pragma once
// One trophy picture with a hint that fades in while the mouse is over it:
// under the screen's centre on the trophy panel (placement 0), under the
// picture itself in the win dialog (any other placement).
#include <string>

#include "render/JSPRITE.h"
#include "render/ZEMCOLORRGBA.h"

namespace ZEM {
class JFONT;
}

class TROFEI : public JSPRITE {
public:
    TROFEI(const char* image, int placement);

    int Update(float dt) override;
    int Render() override { return JSPRITE::Render(); }
    void RenderHint();

    std::string hint; // empty: no hint
    bool hover = false;
    ZEM::ZEMCOLORRGBA fillColor;
    ZEM::ZEMCOLORRGBA edgeColor;
    ZEM::ZEMCOLORRGBA textColor;
    ZEM::JFONT* hintFont = nullptr; // not owned
    int placement;
    float fade = 0.0f; // seconds the mouse has been over it, at most 0.3
    int boxLeft = 0, boxTop = 0, boxRight = 0, boxBottom = 0;
};

namespace GAME {

// The file name of a trophy's picture in the trophy pack: the kind's image
// base with the level and the extension; the overlord's base is a whole name.
std::string TrophyPicture(int kind, int level);
// The short name of a kind (the win dialog's hint) and its rule (the panel's).
const char* TrophyHeader(int kind);
const char* TrophyCaption(int kind);

} // namespace GAME
