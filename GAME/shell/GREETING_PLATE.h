#pragma once
// The menu's greeting plate: the plate at the top with the player's greeting
// and the "change player" tag under its right end. Together they are one
// button that opens the player manager: lit while the pointer is over it,
// pressed down while the button is held, and clicked when it is let go there.
#include <string>

class JSPRITE;

namespace ZEM {
class JFONT;
}

namespace GAME {

class GREETING_PLATE {
public:
    // plate and tag are the menu's sprites (not owned), placed by the menu.
    GREETING_PLATE(JSPRITE* plate, JSPRITE* tag);

    // True on the frame a click on the plate ends.
    bool Update();
    // The plate, the tag with its caption, and the greeting fitted between
    // the plate's pins.
    void Render(ZEM::JFONT* greetingFont, ZEM::JFONT* captionFont, const std::string& greeting, const char* caption);
    bool Contains(int x, int y) const;
    // The greeting for a player: the format's "%s" filled with the name as
    // text, with no space left between the name and a "!" after it.
    static std::string GreetingText(const char* format, const std::string& name);
    // Room for the greeting: the plate's width inside its pins.
    float GreetingWidth() const;
    // Where the greeting's line is centred.
    int GreetingX() const;
    int GreetingY() const;

    bool hover = false;
    bool pressed = false;

private:
    JSPRITE* plate;
    JSPRITE* tag;
};

} // namespace GAME
