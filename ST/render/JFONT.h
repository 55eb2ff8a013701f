#pragma once
// Bitmap fonts: one texture page with every glyph and an XML description
// (BMFont's XML form) of where each glyph lies on it. Text is UTF-8 or wide;
// glyphs are looked up by Unicode code point.
#include <cstdint>
#include <memory>

#include "app/JSTTypes.h"

class JSPRITE;

namespace ZEM {

class ZEMGFX;

struct JFONT_LETTER {
    int32_t id = 0;  // Unicode code point
    float left = 0, top = 0, right = 0, bottom = 0;  // texel rectangle on the page
    int32_t width = 0, height = 0;
    int32_t xoffset = 0, yoffset = 0;  // only yoffset is used when drawing
    std::unique_ptr<JFONT_LETTER> next;
};

class JFONT {
public:
    // Reads the description from a file on disk; the page image comes from
    // the selected resource pack, or from disk when none is selected. flag
    // goes to the glyph sprite's constructor.
    JFONT(const char* file, int flag);
    ~JFONT();
    JFONT(const JFONT&) = delete;
    JFONT& operator=(const JFONT&) = delete;

    // Draws text at (x, y), anchored by align; align is 1 (top left) afterwards.
    void Rende(int x, int y, const wchar_t* text);
    void Rende(int x, int y, const char* text);
    // printf-style; at most 595 characters of the result are drawn.
    void Render(int x, int y, const char* format, ...) __attribute__((format(printf, 4, 5)));
    void Render(int x, int y, const wchar_t* format, ...);
    // Draws one glyph with its top-left corner at (x, y + yoffset); returns the pen advance.
    int RenderLetter(int id, int x, int y);

    // Width of the first line in unscaled pixels, spacing after every letter included.
    int GetStringLenght(const wchar_t* text);
    int GetStringLenght(const char* text);
    // Line height times the number of lines.
    int GetStringHeight(const char* text);
    int GetLetterWidth(int id);
    // Measured on screen at the current size: the widest line without the
    // spacing after its last letter, and the height of one line.
    float MeasureWidth(const char* text);
    float LineHeight() const;

    float GetSize() const;
    void SetSize(float s);
    int GetColor() const;
    void SetColor(int argb);
    void SetDefaultHeight() { height = defaultHeight; }
    // Draws every glyph in a grid, 21 to a row (a diagnostic).
    void Test(float x, float y);

    int GetLetterCount() const { return letterCount; }
    JSPRITE* GetSprite() const { return sprite.get(); }

    ZEMGFX* gfx = nullptr;
    int32_t defaultHeight = 0;
    int32_t height = 0;
    int32_t letterCount = 0;
    int32_t spacing = 0;
    std::unique_ptr<JSPRITE> sprite;
    std::unique_ptr<JFONT_LETTER> letters; // newest first
    char textBuffer[600] = {};
    wchar_t wideTextBuffer[600] = {};
    int32_t align = JENUM::HS_TOP_LEFT;

private:
    const JFONT_LETTER* Find(int id) const;
};

} // namespace ZEM
