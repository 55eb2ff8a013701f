/*
 * Keeps the text as UTF-16 with an insertion index; each Update advances the blink, moves focus
 * and mark on a left click, handles the arrows, Home, End, Backspace and Delete, and hands a
 * keyboard event to TypeText. TypeText checks the whole typed buffer before inserting any of it
 * and records why it refused in refusal. Advance and Offset give letter positions to PlaceMark,
 * Render and the mark alike, so clicks and drawing agree. SetWidth derives maxChars from width and
 * charWidth; GetString tidies spaces and hands out a new[] UTF-8 copy.
 */
#include "ui/JTEXTBOX.h"

#include <cstdio>
#include <cstring>

#include "app/Globals.h"
#include "render/JFONT.h"
#include "render/JSPRITE.h"
#include "app/VirtualKeys.h"

namespace {

// Signs that are refused as typed characters.
constexpr char16_t kRefused[] = u".%'*^&,=+\"|!@$#\u2116<>:;/?\\~[]{}`";

// Keys that never give text, whatever the character buffer still holds from
// an earlier key.
bool IsKeyWithoutText(int vk) {
    using namespace ZEM::VK;
    if (vk >= F1 && vk <= F1 + 23) return true; // F1...F24
    switch (vk) {
    case TAB: case CONTROL: case MENU: case PAUSE: case CAPITAL: case ESCAPE: case PRIOR: case NEXT: case END:
    case HOME: case LEFT: case UP: case RIGHT: case DOWN: case INSERT: case DELETE_: case RETURN: case BACK:
    case 0x2C /* print screen */: case 0x5B: case 0x5C: case 0x5D /* system and menu keys */:
    case 0x90: case 0x91 /* num and scroll lock */:
        return true;
    default:
        return false;
    }
}

// Encodes one UTF-16 unit as one to three bytes: 0xE9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, char16_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

JTEXTBOX::JTEXTBOX(const char* image, ZEM::JFONT* f) : input(INPUTNAME), font(f) {
    if (Game) {
        x = static_cast<float>(Game->middle->x);
        y = static_cast<float>(Game->middle->y);
    }
    // Falls back to 20 without a font; the floor of 1 keeps SetWidth's division defined.
    charWidth = font ? static_cast<int32_t>(static_cast<float>(font->height) * font->GetSize()) : 20;
    if (charWidth < 1) charWidth = 1;
    // A charWidth of 20 gives a field 34 tall.
    height = static_cast<float>(charWidth) * 1.7f;
    background = std::make_unique<JSPRITE>(image);
    background->SetHotSpot(0, 0);
    // SetWidth divides by charWidth, so it must run after charWidth is set.
    SetWidth(static_cast<int>(width));
    SetHeigth(static_cast<int>(height));
    SetPos(x, y);
}

JTEXTBOX::~JTEXTBOX() = default;

bool JTEXTBOX::SpaceFits(size_t pos) const {
    // For "ab" a space at 1 fits; for "a b" a space at 2 does not, since text[1] is a space.
    if (pos == 0 || pos > text.size() || text[pos - 1] == u' ') return false;
    return pos == text.size() || text[pos] != u' ';
}

bool JTEXTBOX::IsAllowedChar(char16_t c) {
    if (c < 0x20 || c == 0x7F) return false;
    // Halves of characters outside the font's plane are never placed one by one.
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    // The string's terminating zero is skipped by the r check.
    for (char16_t r : kRefused)
        if (r && r == c) return false;
    return true;
}

int JTEXTBOX::SetPos(float nx, float ny) {
    x = nx;
    y = ny;
    background->SetPos(static_cast<int>(nx), static_cast<int>(ny));
    return 0;
}

int JTEXTBOX::SetWidth(int w) {
    width = static_cast<float>(w);
    background->SetSizePix(static_cast<int>(width), static_cast<int>(height));
    // One cell is kept spare: width 400 with charWidth 20 allows 19 letters.
    maxChars = static_cast<int32_t>(static_cast<float>(w) / static_cast<float>(charWidth) - 1.0f);
    if (maxChars < 0) maxChars = 0;
    return 0;
}

int JTEXTBOX::SetHeigth(int h) {
    height = static_cast<float>(h);
    background->SetSizePix(static_cast<int>(width), static_cast<int>(height));
    return 0;
}

int JTEXTBOX::AddElementBack(const std::u16string& s) {
    if (static_cast<int32_t>(text.size()) >= maxChars) return 1;
    // No character checks: maxChars 10, text of 8, "abc" appends "ab".
    text += s.substr(0, static_cast<size_t>(maxChars) - text.size());
    return 0;
}

int JTEXTBOX::AddElement(const std::u16string& s, int pos) {
    if (static_cast<int32_t>(text.size()) >= maxChars || s.empty()) return 1;
    if (pos < 0) pos = 0;
    if (pos > static_cast<int>(text.size())) pos = static_cast<int>(text.size());
    // Only the first character of s goes in, and the mark does not move.
    text.insert(static_cast<size_t>(pos), 1, s[0]);
    return 0;
}

int JTEXTBOX::DelElement(bool back) {
    if (back) {
        if (cursor.position <= 0) return 1;
        // Backspace removes the letter before the mark and moves the mark left.
        text.erase(static_cast<size_t>(cursor.position - 1), 1);
        --cursor.position;
        return 0;
    }
    if (text.empty() || cursor.position >= static_cast<int32_t>(text.size())) return 1;
    // Delete removes the letter at the mark; the mark stays.
    text.erase(static_cast<size_t>(cursor.position), 1);
    return 0;
}

int JTEXTBOX::DelAllElement() {
    text.clear();
    cursor.position = 0;
    // A cleared field reports no refusal.
    refusal = kTaken;
    return 0;
}

char* JTEXTBOX::GetString() {
    // Spaces left at an end or doubled by deleting the letters between them go.
    std::u16string tidy;
    // A space is kept only after a non-space: " a  b " becomes "a b ", then the trailing space
    // goes.
    for (char16_t c : text)
        if (c != u' ' || (!tidy.empty() && tidy.back() != u' ')) tidy += c;
    while (!tidy.empty() && tidy.back() == u' ') tidy.pop_back();
    text = tidy;
    // Tidying may shorten the text past the mark.
    if (cursor.position > static_cast<int32_t>(text.size())) cursor.position = static_cast<int32_t>(text.size());
    if (text.empty()) return nullptr;
    std::string utf8;
    for (char16_t c : text) AppendUtf8(utf8, c);
    char* out = new char[utf8.size() + 1];
    std::memcpy(out, utf8.c_str(), utf8.size() + 1);
    return out;
}

int JTEXTBOX::Advance(size_t i) const {
    if (!font || i >= text.size()) return charWidth;
    // A letter of zero or negative width falls back to a whole cell.
    int w = static_cast<int>(static_cast<float>(font->GetLetterWidth(text[i]) + font->spacing) * font->GetSize());
    return w > 0 ? w : charWidth;
}

int JTEXTBOX::Offset(size_t i) const {
    int x0 = 0;
    // Advances 10, 12, 8 give Offset(2) = 22.
    for (size_t k = 0; k < i && k < text.size(); ++k) x0 += Advance(k);
    return x0;
}

void JTEXTBOX::Blink(float dt) {
    cursor.blinkTime += dt;
    // A one-second cycle: shown for the first half, hidden for the second, then restarted.
    if (cursor.blinkTime < 0.5f) {
        cursor.visible = true;
    } else if (cursor.blinkTime < 1.0f) {
        cursor.visible = false;
    } else {
        cursor.blinkTime = 0.0f;
        cursor.visible = false;
    }
}

void JTEXTBOX::PlaceMark() {
    int ix = static_cast<int>(x), iy = static_cast<int>(y), ih = static_cast<int>(height);
    // A click outside takes focus away, and Update then ignores keys.
    if (!input->IsMouseInFrame(ix, iy, static_cast<int>(width), ih)) {
        focused = false;
        return;
    }
    focused = true;
    int n = static_cast<int>(text.size());
    for (int i = 0; i < n; ++i) {
        int left = static_cast<int>(x) + margin + Offset(static_cast<size_t>(i));
        // Each letter's box puts the mark after it; the checks below override it.
        if (input->IsMouseInFrame(left, iy, Advance(static_cast<size_t>(i)), ih)) cursor.position = i + 1;
    }
    // A click in the left margin or the first half of the first letter puts the mark at the start.
    if (input->IsMouseInFrame(ix, iy, margin + Advance(0) / 2, ih)) cursor.position = 0;
    int end = static_cast<int>(x) + margin + Offset(static_cast<size_t>(n));
    // A click from the last letter's end to one cell past the right edge puts the mark at the end.
    if (input->IsMouseInFrame(end, iy, static_cast<int>(x + width) - end + charWidth, ih)) cursor.position = n;
}

// The text of the key pressed this frame goes in at the mark, character by
// character, as far as the field has room for.
int JTEXTBOX::TypeText() {
    // Keys that give no text leave the character buffer unread, so stale characters are not typed.
    if (IsKeyWithoutText(input->GetLastKey())) return 1;
    typed = input->GetCharBuffer();
    if (typed.empty()) return 1;
    if (static_cast<int32_t>(text.size()) >= maxChars) {
        refusal = kFull;
        return 1;
    }
    if (cursor.position > static_cast<int32_t>(text.size())) cursor.position = static_cast<int32_t>(text.size());
    for (char16_t c : typed) {
        // A space is taken only alone and only where SpaceFits allows; one bad character refuses
        // the whole buffer.
        if (c == u' ' ? !SpaceFits(static_cast<size_t>(cursor.position)) || typed.size() > 1 : !IsAllowedChar(c)) {
            refusal = c == u' ' ? kSpace : kSign;
            return 1;
        }
    }
    refusal = kTaken;
    // With maxChars 10, text of 9 and "ab" typed, only "a" goes in.
    size_t room = static_cast<size_t>(maxChars) - text.size();
    std::u16string take = typed.substr(0, room);
    text.insert(static_cast<size_t>(cursor.position), take);
    cursor.position += static_cast<int32_t>(take.size());
    return 1;
}

int JTEXTBOX::Update(float dt) {
    Blink(dt);
    if (!input) return 0;
    // Any non-idle left button state places the mark, so holding the button keeps moving it.
    if (input->Lkm() != 0) PlaceMark();
    if (!focused) return 0;
    using namespace ZEM::VK;
    int n = static_cast<int>(text.size());
    if (input->Key(RIGHT) == 1 && cursor.position < n) ++cursor.position;
    if (input->Key(LEFT) == 1 && cursor.position > 0) --cursor.position;
    if (input->Key(HOME) == 1) cursor.position = 0;
    if (input->Key(END) == 1) cursor.position = n;
    // Backspace reports 2 even when nothing was removed.
    if (input->Key(BACK) == 1) {
        DelElement(true);
        typed.clear();
        return 2;
    }
    if (input->Key(DELETE_) == 1) {
        DelElement(false);
        typed.clear();
        return 3;
    }
    if (input->Event()) return TypeText();
    return 0;
}

int JTEXTBOX::Render() {
    background->Render();
    if (!font) return 0;
    // Letters charWidth tall are centred: height 34 with charWidth 20 puts them 7 px down.
    int ty = static_cast<int>(y + (height - static_cast<float>(charWidth)) / 2.0f);
    int pen = static_cast<int>(x) + margin;
    for (size_t i = 0; i < text.size(); ++i) {
        font->RenderLetter(text[i], pen, ty);
        pen += Advance(i);
    }
    if (focused && cursor.visible) {
        // The mark stands in the gap before the character at its position.
        int markX = static_cast<int>(x) + margin + Offset(static_cast<size_t>(cursor.position));
        int bar = font->GetLetterWidth('|');
        // The bar is shifted left by half its scaled width so it stands centred on the gap.
        font->Render(markX - static_cast<int>(static_cast<float>(bar) * font->GetSize()) / 2, ty, "%s", "|");
    }
    return 0;
}
