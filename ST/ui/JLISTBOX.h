#pragma once
// A scrolling list of names with row numbers, a highlight behind the selected
// row and a vertical slider. The newest entry is shown first. Entries keep
// their own copies of the texts.
#include <memory>
#include <string>
#include <vector>

#include "render/JST.h"

class JSPRITE;
class JVSLIDER_E;

namespace ZEM {
class ST_INPUT;
class JFONT;
} // namespace ZEM

class JLISTBOX : public JST::STO {
public:
    struct LOOK {
        const char* background = "";   // the list's plate
        const char* stroke = "";       // the highlight behind the selected row
        const char* slider = "";       // the vertical slider and its buttons
        const char* minus = "";
        const char* plus = "";
        int textColor = -1;
    };
    struct ELEMENT {
        ZEM::JFONT* font = nullptr; // not owned
        std::string text;
        bool selected = false;
    };

    explicit JLISTBOX(const LOOK& look);
    ~JLISTBOX() override;
    JLISTBOX(const JLISTBOX&) = delete;
    JLISTBOX& operator=(const JLISTBOX&) = delete;

    // Appends and selects a new entry holding a copy of text.
    int AddElement(ZEM::JFONT* font, const char* text);
    // Removes the selected entry; 1 for an empty list.
    int DelElement();
    // The selected entry's text; null for an empty list. Valid until the entry goes.
    const char* GetSelectedString() const;
    bool SearchMatches(const char* s) const;
    // Selects the first entry whose text equals s; false when there is none.
    bool SelectText(const char* s);
    int SetPos(float x, float y);
    int SetSize(int w, int h);
    int SetSizeFont(float s);
    int Update(float dt) override;
    int Render() override;
    int Message(int) override { return 1; }

    // Element shown in display row r, or -1.
    int ElementInRow(int r) const;
    // Room for a name in a row, from its left edge to the list's right edge.
    float NameWidth() const;

    int32_t visibleRows = 0;
    int32_t selectedIndex = 0;
    int32_t first = 0;
    int32_t nameX = 100;
    int32_t numberX = 45;
    int32_t textY = 40;
    int32_t strokeY = 35;
    int32_t strokeX = 210;
    int32_t rowHeight = 0;
    float fontScale = 1.0f;
    std::unique_ptr<JSPRITE> background;
    std::unique_ptr<JSPRITE> stroke;
    std::unique_ptr<JVSLIDER_E> slider;
    ZEM::ST_INPUT* input;
    std::vector<ELEMENT> elements;
    LOOK look;

private:
    void Select(int index);
    void PlaceSlider(float along);
};
