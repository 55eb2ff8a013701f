#pragma once
// A one-line text field with a blinking insertion mark, edited with the
// keyboard and placed with the mouse. Letters stand at their own widths (a
// font without a glyph gives a cell of charWidth); the number of letters is
// bounded by cells of charWidth. The text is kept as UTF-16 and handed out
// as UTF-8.
#include <memory>
#include <string>

#include "render/JST.h"

class JSPRITE;

namespace ZEM {
class ST_INPUT;
class JFONT;
} // namespace ZEM

class JTEXTBOX : public JST::ST {
public:
    // Why the last typed text was not taken.
    enum Refusal { kTaken = 0, kFull = 1, kSign = 2, kSpace = 3 };

    struct INSERT_CURSOR {
        bool visible = true;
        int32_t position = 0; // index into text: the mark stands before this character
        float blinkTime = 0.0f;
    };

    JTEXTBOX(const char* image, ZEM::JFONT* font);
    ~JTEXTBOX() override;
    JTEXTBOX(const JTEXTBOX&) = delete;
    JTEXTBOX& operator=(const JTEXTBOX&) = delete;

    // 0 nothing, 1 a key that gives text (taken or refused), 2 Backspace, 3 Delete.
    int Update(float dt) override;
    int Render() override;

    int SetPos(float x, float y);
    int SetWidth(int w);
    int SetHeigth(int h);
    // 1 when refused (the field is full), else 0.
    int AddElementBack(const std::u16string& s);
    int AddElement(const std::u16string& s, int pos);
    // Backspace (back) or Delete: 1 when there was nothing to remove.
    int DelElement(bool back);
    int DelAllElement();
    // Drops spaces at the ends and doubled ones from the text itself; null
    // when nothing is left,
    // else a new[] UTF-8 copy that the caller owns.
    char* GetString();

    // Whether a character may stand in the field (names become folder names).
    // A space is judged by SpaceFits.
    static bool IsAllowedChar(char16_t c);
    // A single space between letters: not first, and not beside another space.
    bool SpaceFits(size_t pos) const;
    // Horizontal room of character i of the text, and where it starts
    // relative to the first character.
    int Advance(size_t i) const;
    int Offset(size_t i) const;

    float x = 0, y = 0;
    float width = 200, height = 0;
    int32_t maxChars = 0;
    bool focused = true;
    int32_t charWidth = 0;
    int32_t margin = 20;
    std::u16string typed;
    std::u16string text;
    ZEM::ST_INPUT* input;
    std::unique_ptr<JSPRITE> background;
    ZEM::JFONT* font;
    INSERT_CURSOR cursor;
    // Refusal of the last typed text (kTaken when it was taken).
    int32_t refusal = kTaken;

private:
    void Blink(float dt);
    void PlaceMark();
    int TypeText();
};
