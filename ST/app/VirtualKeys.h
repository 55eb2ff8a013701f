#pragma once
// Key codes of the game's input state. The game speaks in the classic
// desktop virtual-key numbers (13 Enter, 27 Escape, 37...40 arrows, 'A'...'Z').
#include <SDL_keycode.h>
#include <SDL_scancode.h>

namespace ZEM {

namespace VK {
constexpr int BACK = 8, TAB = 9, RETURN = 13, SHIFT = 16, CONTROL = 17, MENU = 18, PAUSE = 19, CAPITAL = 20,
              ESCAPE = 27, SPACE = 32, PRIOR = 33, NEXT = 34, END = 35, HOME = 36, LEFT = 37, UP = 38, RIGHT = 39,
              DOWN = 40, INSERT = 45, DELETE_ = 46, APPS = 93, NUMPAD0 = 96, MULTIPLY = 106, ADD = 107, SUBTRACT = 109,
              DECIMAL = 110, DIVIDE = 111, F1 = 112, F10 = 121, OEM_102 = 226;
}

// Virtual-key code of a physical key; 0 when the game has no code for it.
int VirtualKeyFromScancode(SDL_Scancode sc);

// Virtual-key code of a key as the current layout labels it: letters follow
// the letter the layout puts on the key (Ctrl+Q is Ctrl+Q on a French
// keyboard too); keys of non-Latin letters keep the Latin letter of their
// place, as desktop layouts do; everything else goes by position.
int VirtualKeyFromKey(SDL_Scancode sc, SDL_Keycode sym);

// Text of a key as the game expects it: the unshifted character, except that
// letters are upper case while shift is held. Writes at most 15 UTF-16 units
// plus a terminator into out; returns false when the key has no text.
bool KeyText(SDL_Scancode sc, bool shift, char16_t* out);

} // namespace ZEM
