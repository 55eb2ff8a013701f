/*
 * Turns SDL keyboard input into the game's desktop-style virtual-key numbers and into one UTF-16
 * character of key text. VirtualKeyFromScancode maps by physical position. VirtualKeyFromKey first
 * tries the layout's keycode, using PunctuationKey for letter places that type a sign, and
 * otherwise falls back to the position mapping. KeyText asks SDL for the current layout's keycode
 * of a scancode and derives the character from it. No state is kept between calls.
 */
#include "app/VirtualKeys.h"

#include <SDL_keyboard.h>

namespace ZEM {

int VirtualKeyFromScancode(SDL_Scancode sc) {
    // SDL's letter scancodes are contiguous, so the offset picks the letter: SDL_SCANCODE_C is two
    // past A, giving 'A' + 2 = 'C'.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
    // In SDL's scancode order 0 comes after 9, so it cannot join the 1..9 range above.
    if (sc == SDL_SCANCODE_0) return '0';
    // F1..F12 are contiguous in both numberings: F10 is 9 past F1, giving 112 + 9 = 121, which is
    // VK::F10.
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return VK::F1 + (sc - SDL_SCANCODE_F1);
    // Keypad 0 lies outside the KP_1..KP_9 run, so the offset starts one past NUMPAD0: KP_3 gives
    // 96 + 1 + 2 = 99.
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return VK::NUMPAD0 + 1 + (sc - SDL_SCANCODE_KP_1);
    switch (sc) {
    case SDL_SCANCODE_BACKSPACE: return VK::BACK;
    case SDL_SCANCODE_TAB: return VK::TAB;
    case SDL_SCANCODE_RETURN: return VK::RETURN;
    // Keypad Enter and main Enter give the same code, so the game cannot tell them apart.
    case SDL_SCANCODE_KP_ENTER: return VK::RETURN;
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: return VK::SHIFT;
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return VK::CONTROL;
    case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT: return VK::MENU;
    case SDL_SCANCODE_PAUSE: return VK::PAUSE;
    case SDL_SCANCODE_CAPSLOCK: return VK::CAPITAL;
    case SDL_SCANCODE_ESCAPE: return VK::ESCAPE;
    case SDL_SCANCODE_SPACE: return VK::SPACE;
    case SDL_SCANCODE_PAGEUP: return VK::PRIOR;
    case SDL_SCANCODE_PAGEDOWN: return VK::NEXT;
    case SDL_SCANCODE_END: return VK::END;
    case SDL_SCANCODE_HOME: return VK::HOME;
    case SDL_SCANCODE_LEFT: return VK::LEFT;
    case SDL_SCANCODE_UP: return VK::UP;
    case SDL_SCANCODE_RIGHT: return VK::RIGHT;
    case SDL_SCANCODE_DOWN: return VK::DOWN;
    case SDL_SCANCODE_INSERT: return VK::INSERT;
    case SDL_SCANCODE_DELETE: return VK::DELETE_;
    case SDL_SCANCODE_APPLICATION: return VK::APPS; // the context-menu key
    case SDL_SCANCODE_KP_0: return VK::NUMPAD0;
    case SDL_SCANCODE_KP_MULTIPLY: return VK::MULTIPLY;
    case SDL_SCANCODE_KP_PLUS: return VK::ADD;
    case SDL_SCANCODE_KP_MINUS: return VK::SUBTRACT;
    case SDL_SCANCODE_KP_PERIOD: return VK::DECIMAL;
    case SDL_SCANCODE_KP_DIVIDE: return VK::DIVIDE;
    // These codes are the same numbers PunctuationKey returns for the sign typed at each place, so
    // a key found by position and one found by its sign agree.
    case SDL_SCANCODE_SEMICOLON: return 186;
    case SDL_SCANCODE_EQUALS: return 187;
    case SDL_SCANCODE_COMMA: return 188;
    case SDL_SCANCODE_MINUS: return 189;
    case SDL_SCANCODE_PERIOD: return 190;
    case SDL_SCANCODE_SLASH: return 191;
    case SDL_SCANCODE_GRAVE: return 192;
    case SDL_SCANCODE_LEFTBRACKET: return 219;
    case SDL_SCANCODE_BACKSLASH: return 220;
    case SDL_SCANCODE_RIGHTBRACKET: return 221;
    case SDL_SCANCODE_APOSTROPHE: return 222;
    case SDL_SCANCODE_NONUSBACKSLASH: return VK::OEM_102; // the extra "<>" key of ISO keyboards
    // 0 tells callers the game has no code for the key.
    default: return 0;
    }
}

namespace {

// Code of a punctuation key by the sign it types unshifted.
int PunctuationKey(SDL_Keycode sym) {
    switch (sym) {
    case ';': return 186;
    case '=': return 187;
    case ',': return 188;
    case '-': return 189;
    case '.': return 190;
    case '/': return 191;
    case '`': return 192;
    case '[': return 219;
    case '\\': return 220;
    case ']': return 221;
    case '\'': return 222;
    default: return 0;
    }
}

} // namespace

int VirtualKeyFromKey(SDL_Scancode sc, SDL_Keycode sym) {
    // A layout letter wins over position: a key at the Q place that types 'a' gives 'A'.
    if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
    // A letter place typing a sign gets that sign's code; a place typing anything else, such as a
    // non-Latin letter, falls through to its position and keeps the Latin letter of that place.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
        // A letter place that types a sign in this layout is that sign's key.
        if (int p = PunctuationKey(sym)) return p;
    }
    return VirtualKeyFromScancode(sc);
}

// out must have room for two units: one character and the terminator.
bool KeyText(SDL_Scancode sc, bool shift, char16_t* out) {
    // The keycode follows the current keyboard layout, so the text matches what the key is
    // labelled.
    SDL_Keycode key = SDL_GetKeyFromScancode(sc);
    char16_t ch = 0;
    // Keypad digits come from the position: KP_4 gives '1' + 3 = '4'.
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) {
        ch = u'1' + (sc - SDL_SCANCODE_KP_1);
    } else if (sc == SDL_SCANCODE_KP_0) {
        ch = u'0';
    } else if (key == SDLK_KP_DIVIDE || key == SDLK_KP_MULTIPLY || key == SDLK_KP_MINUS || key == SDLK_KP_PLUS ||
               key == SDLK_KP_PERIOD) {
        // Keypad signs; the layout's own text (a decimal comma) follows as typed text.
        const char16_t signs[] = u"/*-+.";
        const SDL_Keycode keys[] = {SDLK_KP_DIVIDE, SDLK_KP_MULTIPLY, SDLK_KP_MINUS, SDLK_KP_PLUS, SDLK_KP_PERIOD};
        // The sign at the matching index is taken: SDLK_KP_MINUS is index 2, giving '-'.
        for (int i = 0; i < 5; ++i)
            if (key == keys[i]) ch = signs[i];
    } else if (key == SDLK_RETURN || key == SDLK_BACKSPACE || key == SDLK_TAB || key == SDLK_ESCAPE) {
        // Control characters, as the keyboard layout gives them.
        ch = static_cast<char16_t>(key);
    } else if (key >= 0x20 && key < 0x7F) {
        // Printable ASCII keycodes are their own characters, and SDL gives letters in lower case,
        // so only letters react to shift: 'q' with shift becomes 'Q', while '1' stays '1'.
        ch = static_cast<char16_t>(key);
        if (shift && ch >= u'a' && ch <= u'z') ch = static_cast<char16_t>(ch - u'a' + u'A');
    } else if (key > 0x7F && key < 0xD800 && !(key & SDLK_SCANCODE_MASK)) {
        ch = static_cast<char16_t>(key);
    }
    // When there is no text, out is left untouched.
    if (!ch) return false;
    out[0] = ch;
    out[1] = 0;
    return true;
}

} // namespace ZEM
