/*
 * A clickable greeting plate with a tag beside it, drawn from two sprites, either of which may be
 * null. Update reads the mouse each frame. A left press over either sprite arms it, and the
 * release reports a click only if the pointer is still over it. Render draws both sprites sunk and
 * tinted while they are pressed under the pointer, then the caption on the tag and the greeting,
 * which is shrunk to fit between the plate's pins.
 */
#include "shell/GREETING_PLATE.h"

#include "config/Config.h"
#include "app/Globals.h"
#include "render/JFONT.h"
#include "render/JSPRITE.h"
#include "shell/PROFILE.h"
#include "app/ST_INPUT.h"
#include "ui/TextLayout.h"

namespace GAME {

namespace {

// The pins sit this far in from each end of the plate image.
constexpr float kPinRoom = 56.0f;
// How far a pressed plate sinks, and its tint.
constexpr int kPressDepth = 2;
constexpr int kPressedTint = static_cast<int>(0xFFD0C8B8u);
constexpr int kHoverCaption = static_cast<int>(0xFF1060B0u);

// The hit test assumes a centred hot spot: a rectangle of imageSize times scale around the
// position, with the left and top edges inside and the right and bottom edges outside.
bool Inside(const JSPRITE* s, int x, int y) {
    if (!s) return false;
    const float w = static_cast<float>(s->imageSize.x) * s->size.x, h = static_cast<float>(s->imageSize.y) * s->size.y;
    const float left = s->position.x - w / 2.0f, top = s->position.y - h / 2.0f;
    return static_cast<float>(x) >= left && static_cast<float>(x) < left + w && static_cast<float>(y) >= top &&
           static_cast<float>(y) < top + h;
}

} // namespace

GREETING_PLATE::GREETING_PLATE(JSPRITE* p, JSPRITE* t) : plate(p), tag(t) {}

std::string GREETING_PLATE::GreetingText(const char* format, const std::string& name) {
    std::string f = format ? format : "%s";
    // Only the space is erased, so "Hello, %s !" becomes "Hello, %s!". A format without "%s !" is
    // left unchanged.
    const size_t at = f.find("%s !");
    if (at != std::string::npos) f.erase(at + 2, 1);
    return PROFILE::Greeting(f.c_str(), name);
}

bool GREETING_PLATE::Contains(int x, int y) const { return Inside(plate, x, y) || Inside(tag, x, y); }

float GREETING_PLATE::GreetingWidth() const {
    // Example: a plate 400 pixels wide at scale 1 leaves 400 - 112 = 288 pixels for the greeting.
    return plate ? static_cast<float>(plate->imageSize.x) * plate->size.x - 2.0f * kPinRoom : 0.0f;
}

int GREETING_PLATE::GreetingX() const { return plate ? static_cast<int>(plate->position.x) : 0; }

int GREETING_PLATE::GreetingY() const {
    if (!plate) return 0;
    const float h = static_cast<float>(plate->imageSize.y) * plate->size.y;
    // Example: a plate 100 pixels high puts the greeting 0.8 × 45 = 36 pixels below its top edge.
    return static_cast<int>(plate->position.y - h / 2.0f + 0.8f * (0.4f * h + 5.0f));
}

bool GREETING_PLATE::Update() {
    ZEM::ST_INPUT* in = INPUTNAME;
    if (!in) return false;
    hover = Contains(in->GetMouseX(), in->GetMouseY());
    // A press only arms the plate when it starts over it, so dragging onto the plate and releasing
    // does nothing.
    if (in->Lkm() == 1 && hover) pressed = true;
    if (!pressed) return false;
    // When the button is released, the result is whether the pointer is still over the plate, so
    // releasing elsewhere cancels the click.
    if (in->Lkm() == -1 || in->Lkm() == 0) {
        pressed = false;
        return hover;
    }
    return false;
}

void GREETING_PLATE::Render(ZEM::JFONT* greetingFont, ZEM::JFONT* captionFont, const std::string& greeting,
                            const char* caption) {
    // The plate sinks only while it is both pressed and under the pointer, so dragging off it
    // shows it raised again.
    const int sink = pressed && hover ? kPressDepth : 0;
    for (JSPRITE* s : {plate, tag}) {
        if (!s) continue;
        const int colour = s->GetColor();
        if (sink) s->SetColor(kPressedTint);
        s->Render(s->position.x, s->position.y + static_cast<float>(sink));
        // Each sprite's own colour is restored after drawing, so the pressed tint never sticks.
        s->SetColor(colour);
    }
    if (captionFont && caption && tag) {
        captionFont->align = ZEM::JENUM::HS_MIDDLE_LEFT;
        captionFont->SetColor(hover ? kHoverCaption : GAME::TheConfig().C_FONT_MAIN_COLOR);
        captionFont->Render(static_cast<int>(tag->position.x) - 43, static_cast<int>(tag->position.y) + 16 + sink, "%s",
                            caption);
    }
    if (greetingFont) {
        // A long name shrinks the greeting rather than run over the pins;
        // the name is text, never a format.
        greetingFont->SetColor(GAME::TheConfig().C_FONT_MAIN_COLOR);
        ZEM::DrawFitted(*greetingFont, GreetingX(), GreetingY() + sink, GreetingWidth(), greeting.c_str());
    }
}

} // namespace GAME
