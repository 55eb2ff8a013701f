/*
 * Keeps the entries in a vector in the order they were added and shows them newest first: display
 * row r maps to element count-1-(first+r), where first follows the slider. Update works out how
 * many rows fit, gives the slider the overflow as its range and selects the row under a left
 * click. Render draws the plate, slider, highlight, row numbers and names fitted to the row.
 * Select marks at most one entry and mirrors it in selectedIndex. The background, highlight and
 * slider sprites are owned; the entries' fonts are not.
 */
#include "ui/JLISTBOX.h"

#include <algorithm>

#include "ui/TextLayout.h"

#include <cstdio>
#include <cstring>

#include "app/Globals.h"
#include "render/JFONT.h"
#include "render/JSPRITE.h"
#include "ui/JVSLIDER.h"
#include "app/Log.h"

JLISTBOX::JLISTBOX(const LOOK& l) : input(INPUTNAME), look(l) {
    position = JST::fPOINT(100.0f, 100.0f);
    size = JST::fPOINT(100.0f, 100.0f);
    background = std::make_unique<JSPRITE>(look.background);
    background->SetHotSpot(0, 0);
    stroke = std::make_unique<JSPRITE>(look.stroke);
    stroke->CalculateHotSpot(ZEM::JENUM::HS_CENTER);
    // Each row is exactly as tall as the highlight image.
    rowHeight = stroke->imageSize.y;
    slider = std::make_unique<JVSLIDER_E>(look.slider, look.minus, look.plus);
    // The range stays empty until Update sees more entries than fit.
    slider->SetMaxMin(0, 0);
}

JLISTBOX::~JLISTBOX() = default;

void JLISTBOX::Select(int index) {
    // Clearing every flag first keeps at most one selected; an out-of-range index leaves none
    // flagged and selectedIndex unchanged.
    for (ELEMENT& e : elements) e.selected = false;
    if (index < 0 || index >= static_cast<int>(elements.size())) return;
    elements[static_cast<size_t>(index)].selected = true;
    selectedIndex = index;
}

int JLISTBOX::AddElement(ZEM::JFONT* font, const char* text) {
    // A null text is stored as an empty string.
    elements.push_back(ELEMENT{font, text ? text : "", false});
    // The new entry is last in the vector, which is the top row while first is 0.
    Select(static_cast<int>(elements.size()) - 1);
    ZEM::Log(ZEM::LogLevel::Debug, "Element added %d\n", selectedIndex);
    return 0;
}

int JLISTBOX::DelElement() {
    if (elements.empty()) return 1;
    // An out-of-range selection falls back to the first element.
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(elements.size())) selectedIndex = 0;
    elements.erase(elements.begin() + selectedIndex);
    // The selection moves to the previous element: removing index 2 of 3 selects index 1.
    if (selectedIndex > 0) --selectedIndex;
    // Steps the slider's value back by one unless it already stands at its minimum.
    if (slider->GetValue() != static_cast<int>(slider->min)) slider->SetValue(slider->GetValue() - 1);
    Select(selectedIndex);
    // Select returns early for an emptied list, so selectedIndex is reset here.
    if (elements.empty()) selectedIndex = 0;
    return 0;
}

const char* JLISTBOX::GetSelectedString() const {
    if (elements.empty() || selectedIndex < 0 || selectedIndex >= static_cast<int>(elements.size())) return nullptr;
    return elements[static_cast<size_t>(selectedIndex)].text.c_str();
}

// Exact, case-sensitive byte comparison; null matches nothing.
bool JLISTBOX::SearchMatches(const char* s) const {
    if (!s) return false;
    for (const ELEMENT& e : elements)
        if (std::strcmp(e.text.c_str(), s) == 0) return true;
    return false;
}

// The slider stands right of the list; along is how far down its bar starts,
// as a fraction of the slider image's width.
void JLISTBOX::PlaceSlider(float along) {
    // Example: along 1/8 with an image 400 wide puts the slider 50 px below the list's top.
    slider->SetPos(position.x + size.x + slider->imageHeight / 2.0f, position.y + slider->imageWidth * along);
}

bool JLISTBOX::SelectText(const char* s) {
    // With duplicates the first match wins; null finds nothing.
    for (size_t i = 0; s && i < elements.size(); ++i) {
        if (elements[i].text == s) {
            Select(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

int JLISTBOX::SetPos(float x, float y) {
    position = JST::fPOINT(x, y);
    background->SetPos(static_cast<int>(x), static_cast<int>(y));
    // SetPos uses 1/8 and SetSize 1/6, so whichever of the two ran last decides the slider's
    // offset.
    PlaceSlider(1.0f / 8.0f);
    return 0;
}

int JLISTBOX::SetSize(int w, int h) {
    size = JST::fPOINT(static_cast<float>(w), static_cast<float>(h));
    background->SetSizePix(w, h);
    // The slider's length is 0.6 of the plate image's unscaled height.
    slider->SetTotalSize(0.6f * static_cast<float>(background->imageSize.y));
    PlaceSlider(1.0f / 6.0f);
    return 0;
}

int JLISTBOX::SetSizeFont(float s) {
    fontScale = s;
    return 1;
}

// With width 300 and nameX 100 a name gets 190 px; the floor of 1 keeps FitLine's width positive.
float JLISTBOX::NameWidth() const { return std::max(1.0f, size.x - static_cast<float>(nameX) - 10.0f); }

int JLISTBOX::ElementInRow(int r) const {
    // With 5 entries and first 0, row 0 shows index 4; with first 2, row 0 shows index 2.
    int index = static_cast<int>(elements.size()) - 1 - (first + r);
    return index >= 0 && index < static_cast<int>(elements.size()) ? index : -1;
}

int JLISTBOX::Update(float dt) {
    // Guards the division when the highlight image has no height.
    int rowH = rowHeight > 0 ? rowHeight : 1;
    // Partial rows are dropped: height 100 with 30 px rows gives 3.
    visibleRows = static_cast<int32_t>(size.y / static_cast<float>(rowH));
    int count = static_cast<int>(elements.size());
    if (count > visibleRows && visibleRows > 0) {
        // 7 entries in 3 rows give a slider range of 0 to 4.
        slider->SetMax(count - visibleRows);
        slider->Update(dt);
        first = slider->GetValue();
        if (first < 0) first = 0;
        // Clamped again because the slider's value may exceed the range just set.
        if (first > count - visibleRows) first = count - visibleRows;
    } else {
        slider->SetMax(0);
        first = 0;
    }
    // Clicks are handled only while the left button is not idle, so holding it lets the selection
    // follow the mouse.
    if (!input || input->Lkm() == 0) return 0;
    int shown = count < visibleRows ? count : visibleRows;
    for (int r = 0; r < shown; ++r) {
        int x = static_cast<int>(position.x), y = static_cast<int>(position.y + static_cast<float>(rowHeight * r));
        // The hit box starts at the list's left edge and is as wide as the highlight image.
        if (input->IsMouseInFrame(x, y, stroke->imageSize.x, rowHeight)) {
            int index = ElementInRow(r);
            if (index >= 0) Select(index);
        }
    }
    return 0;
}

int JLISTBOX::Render() {
    background->Render();
    slider->Render();
    if (elements.empty()) return 0;
    // Uses visibleRows from the last Update, so nothing is listed before the first Update.
    int shown = static_cast<int>(elements.size()) < visibleRows ? static_cast<int>(elements.size()) : visibleRows;
    for (int r = 0; r < shown; ++r) {
        int index = ElementInRow(r);
        if (index < 0) break;
        const ELEMENT* e = &elements[static_cast<size_t>(index)];
        float rowY = position.y + static_cast<float>(rowHeight * r);
        // The highlight's hot spot is centred, so strokeX and strokeY point at its middle.
        if (e->selected) stroke->Render(position.x + static_cast<float>(strokeX), rowY + static_cast<float>(strokeY));
        if (!e->font) continue;
        // Fonts are shared, so colour and size are saved here and restored after the row.
        int oldColor = e->font->GetColor();
        int ty = static_cast<int>(rowY + static_cast<float>(textY));
        e->font->SetColor(look.textColor);
        e->font->align = ZEM::JENUM::HS_MIDDLE_LEFT;
        // Numbers count from the list's top: first 2, row 0 shows 3.
        e->font->Render(static_cast<int>(position.x + static_cast<float>(numberX)), ty, "%i", first + r + 1);
        // A long name is shrunk, then cut, so it stays inside the list.
        const float oldSize = e->font->GetSize();
        const ZEM::FittedLine name = ZEM::FitLine(*e->font, e->text, NameWidth(), oldSize);
        e->font->SetSize(name.scale);
        e->font->align = ZEM::JENUM::HS_MIDDLE_LEFT;
        e->font->Render(static_cast<int>(position.x + static_cast<float>(nameX)), ty, "%s", name.text.c_str());
        e->font->SetSize(oldSize);
        e->font->SetColor(oldColor);
    }
    // After drawing, the first entry's font is left at a fixed colour whatever it held before.
    if (elements.front().font) elements.front().font->SetColor(static_cast<int>(0xFFFFFFFF));
    return 0;
}
