/*
 * Implements the trophy sprite's hover hint and the lookups from a trophy kind to its configured
 * picture, header and caption. Update, called each frame, tracks whether the mouse is over the
 * picture and grows a fade over 0.3 seconds that sets the alpha of the plate, the edge and the
 * text. RenderHint then draws the boxed hint, each line centred on its own, where placement puts
 * it. The kind lookups read the configuration on every call and give empty text for unknown kinds
 * or missing entries.
 */
#include "shell/TROFEI.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "config/Config.h"
#include "app/Globals.h"
#include "render/JFONT.h"
#include "puzzle/PUZZLE_TROPHIES.h"
#include "app/ST_INPUT.h"
#include "ui/TextLayout.h"

namespace {

constexpr float kFadeIn = 0.3f;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // The text is split on newlines; an empty text still yields one empty line, so the box keeps a
    // height.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.empty()) lines.emplace_back();
    return lines;
}

const char* Text(const char* t) { return t ? t : ""; }

} // namespace

// The hint's plate is opaque and chosen for its text, so the hint reads the
// same over any art.
TROFEI::TROFEI(const char* image, int placement)
    : JSPRITE(image ? image : "", 0),
      fillColor(static_cast<unsigned long>(ZEM::PlateFor(static_cast<uint32_t>(GAME::TheConfig().C_FONT_MAIN_COLOR)))),
      edgeColor(0xFFFFCC00u),
      textColor(static_cast<uint32_t>(GAME::TheConfig().C_FONT_MAIN_COLOR)),
      placement(placement) {}

int TROFEI::Update(float dt) {
    fade = std::min(fade + dt, kFadeIn);
    if (!hint.empty() && hintFont) {
        const int w = imageSize.x, h = imageSize.y;
        hover = INPUTNAME && INPUTNAME->IsMouseInFrame(static_cast<int>(position.x) - w / 2,
                                                       static_cast<int>(position.y) - h / 2, w, h);
        // Leaving the picture resets the fade, so each new hover fades in from nothing; without a
        // hint or a font, hover is left as it was and fade climbs to full.
        if (!hover) fade = 0.0f;
    }
    // The alpha is the fraction faded in: 0.15 seconds over the picture gives 0.5.
    const float shown = fade / kFadeIn;
    fillColor.a = edgeColor.a = shown;
    textColor.a = shown;
    return 0;
}

void TROFEI::RenderHint() {
    if (!hover || !hintFont || hint.empty() || !gfx) return;
    // Every line is centred on its own, so the box takes the widest.
    const std::vector<std::string> lines = Lines(hint);
    int widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, hintFont->GetStringLenght(l.c_str()));
    const int lineHeight = hintFont->height;
    int textTop = 0, centreX = 0;
    // Placement 0 puts the box under the screen centre, with a 10-pixel margin around the widest
    // line; its top is 180 pixels below centre and the text starts 10 pixels lower.
    if (placement == 0) {
        const JST::iPOINT c = Game->middleScreen;
        boxLeft = c.x - widest / 2 - 10;
        boxRight = c.x + widest / 2 + 10;
        boxTop = c.y + 180;
        boxBottom = boxTop + hintFont->GetStringHeight(hint.c_str()) + 20;
        centreX = c.x;
        textTop = c.y + 190;
    } else {
        const int x = static_cast<int>(position.x);
        // Otherwise the box is centred on the picture's bottom edge, using the drawn (scaled)
        // height.
        const int y = static_cast<int>(position.y + static_cast<float>(imageSize.y) * size.y / 2);
        const float f = static_cast<float>(lineHeight) * static_cast<float>(lines.size());
        boxLeft = x - widest / 2 - 5;
        boxRight = x + widest / 2 + 13;
        // The box is 1.2 times the height of the text block: two lines of 20 pixels give f 40, a
        // box from y-24 to y+24, and text from y-20.
        boxTop = static_cast<int>(static_cast<float>(y) - 0.6f * f);
        boxBottom = static_cast<int>(static_cast<float>(y) + 0.6f * f);
        centreX = x;
        textTop = y - static_cast<int>(f / 2);
    }
    gfx->RenderBox(static_cast<float>(boxLeft), static_cast<float>(boxTop), static_cast<float>(boxRight),
                   static_cast<float>(boxBottom), static_cast<unsigned long>(edgeColor),
                   static_cast<unsigned long>(fillColor));
    // The font's colour is put back after drawing, and on placement 0 its height is also reset
    // with SetDefaultHeight.
    const int oldColour = hintFont->GetColor();
    hintFont->SetColor(static_cast<int>(static_cast<unsigned long>(textColor)));
    for (size_t i = 0; i < lines.size(); ++i) {
        const int w = hintFont->GetStringLenght(lines[i].c_str());
        hintFont->align = ZEM::JENUM::HS_TOP_LEFT;
        // Each line is centred on centreX by its own width.
        hintFont->Rende(centreX - w / 2, textTop + static_cast<int>(i) * lineHeight, lines[i].c_str());
    }
    hintFont->SetColor(oldColour);
    if (placement == 0) hintFont->SetDefaultHeight();
}

namespace GAME {

std::string TrophyPicture(int kind, int level) {
    // The overlord's picture takes no level; the other known kinds join base, level and extension,
    // so level 3 gives base + "3" + extension.
    if (kind == kOverlord) return Text(GAME::TheConfig().chTEXT_TROFEI_OVERLORD_PATH);
    const char* base = nullptr;
    switch (kind) {
    case kCollector: base = GAME::TheConfig().chTEXT_TROFEI_COLLECTOR_PATH; break;
    case kJigsawMaster: base = GAME::TheConfig().chTEXT_TROFEI_JIGSAW_MASTER_PATH; break;
    case kEndurance: base = GAME::TheConfig().chTEXT_TROFEI_ENDURANCE_PATH; break;
    case kMeditation: base = GAME::TheConfig().chTEXT_TROFEI_MEDITATION_PATH; break;
    case kInconstancy: base = GAME::TheConfig().chTEXT_TROFEI_BICH_PATH; break;
    case kSage: base = GAME::TheConfig().chTEXT_TROFEI_SAGE_PATH; break;
    // Unknown kinds give an empty name.
    default: return "";
    }
    return std::string(Text(base)) + std::to_string(level) + Text(GAME::TheConfig().chTEXT_TROFEI_EXTENSION);
}

const char* TrophyHeader(int kind) {
    switch (kind) {
    case kCollector: return Text(GAME::TheConfig().chTEXT_TROFEI_COLLECTOR_HEADER);
    case kJigsawMaster: return Text(GAME::TheConfig().chTEXT_TROFEI_JIGSAW_MASTER_HEADER);
    case kEndurance: return Text(GAME::TheConfig().chTEXT_TROFEI_ENDURANCE_HEADER);
    case kMeditation: return Text(GAME::TheConfig().chTEXT_TROFEI_MEDITATION_HEADER);
    case kInconstancy: return Text(GAME::TheConfig().chTEXT_TROFEI_BICH_HEADER);
    case kSage: return Text(GAME::TheConfig().chTEXT_TROFEI_SAGE_HEADER);
    case kOverlord: return Text(GAME::TheConfig().chTEXT_TROFEI_OVERLORD_HEADER);
    default: return "";
    }
}

const char* TrophyCaption(int kind) {
    switch (kind) {
    case kCollector: return Text(GAME::TheConfig().chTEXT_TROFEI_COLLECTOR);
    case kJigsawMaster: return Text(GAME::TheConfig().chTEXT_TROFEI_JIGSAW_MASTER);
    case kEndurance: return Text(GAME::TheConfig().chTEXT_TROFEI_ENDURANCE);
    case kMeditation: return Text(GAME::TheConfig().chTEXT_TROFEI_MEDITATION);
    case kInconstancy: return Text(GAME::TheConfig().chTEXT_TROFEI_BICH);
    case kSage: return Text(GAME::TheConfig().chTEXT_TROFEI_SAGE);
    case kOverlord: return Text(GAME::TheConfig().chTEXT_TROFEI_OVERLORD);
    default: return "";
    }
}

} // namespace GAME
