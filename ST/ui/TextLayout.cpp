/*
 * Fits text to measured room by setting a JFONT's size, measuring and drawing, while a SizeScope
 * puts the size back afterwards. FitScale is the shared step. FitLine cuts whatever still does not
 * fit at its floor size. LayOutColumn stacks wrapped or scaled lines and repeats at a smaller size
 * until the column fits. The colour helpers compare the relative luminance of two colours.
 */
#include "ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "render/JFONT.h"

namespace ZEM {

namespace {

// Restores a font's size when a scaled drawing is done.
class SizeScope {
public:
    // Only the size is restored; alignment and colour set on the font stay changed.
    explicit SizeScope(JFONT& f) : font(f), old(f.GetSize()) {}
    ~SizeScope() { font.SetSize(old); }
    SizeScope(const SizeScope&) = delete;
    SizeScope& operator=(const SizeScope&) = delete;

private:
    JFONT& font;
    float old;
};

double Channel(uint32_t argb, int shift) {
    const double c = static_cast<double>((argb >> shift) & 0xFFu) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(uint32_t argb) {
    // Shifts 16, 8 and 0 read red, green and blue, each linearised by Channel; the alpha byte is
    // never read. White gives 1 and black 0.
    return 0.2126 * Channel(argb, 16) + 0.7152 * Channel(argb, 8) + 0.0722 * Channel(argb, 0);
}

} // namespace

float FitScale(JFONT& font, const char* text, float maxWidth, float base) {
    SizeScope keep(font);
    font.SetSize(base);
    const float w = font.MeasureWidth(text);
    if (w <= maxWidth || w <= 0.0f || maxWidth <= 0.0f) return base;
    // This assumes width grows in proportion to size: base 1, a 300-pixel text and 200 pixels of
    // room give 0.667.
    return base * maxWidth / w;
}

void DrawFitted(JFONT& font, int cx, int cy, float maxWidth, const char* text) {
    if (!text) return;
    SizeScope keep(font);
    font.SetSize(FitScale(font, text, maxWidth, font.GetSize()));
    const float w = font.MeasureWidth(text), h = font.LineHeight();
    font.align = JENUM::HS_TOP_LEFT;
    font.Render(static_cast<int>(std::lround(static_cast<float>(cx) - w / 2.0f)),
                static_cast<int>(std::lround(static_cast<float>(cy) - h / 2.0f)), "%s", text);
}

FittedLine FitLine(JFONT& font, const std::string& text, float maxWidth, float base, float minScale) {
    FittedLine out{text, FitScale(font, text.c_str(), maxWidth, base)};
    // At or above base x minScale the whole line is kept. Below it, the size is held at that floor
    // and characters are dropped from the end.
    if (out.scale >= base * minScale) return out;
    SizeScope keep(font);
    out.scale = base * minScale;
    font.SetSize(out.scale);
    std::string cut = text;
    // If not even the ellipsis alone fits, cut empties and the result is only the ellipsis.
    while (!cut.empty() && font.MeasureWidth((cut + "…").c_str()) > maxWidth) {
        // Whole characters only: continuation bytes go with their lead byte.
        while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0u) == 0x80u) cut.pop_back();
        if (!cut.empty()) cut.pop_back();
    }
    out.text = cut + "…";
    return out;
}

std::vector<std::string> WrapText(JFONT& font, const std::string& text, float maxWidth) {
    std::vector<std::string> out;
    std::istringstream paragraphs(text);
    // Each line break starts a paragraph with at least one line, so blank lines stay as empty
    // strings. Runs of whitespace between words become one space.
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        std::istringstream words(paragraph);
        std::string line;
        for (std::string word; words >> word;) {
            const std::string longer = line.empty() ? word : line + " " + word;
            if (!line.empty() && font.MeasureWidth(longer.c_str()) > maxWidth) {
                out.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        out.push_back(line);
    }
    // Empty text gives one empty line, not none.
    if (out.empty()) out.emplace_back();
    return out;
}

std::vector<PlacedText> LayOutColumn(const std::vector<TextBlock>& blocks, float centreX, float top, float maxWidth,
                                     float maxHeight) {
    // Shrinking the whole column keeps its proportions; a few passes settle
    // where wrapping changes with the size.
    float shrink = 1.0f;
    std::vector<PlacedText> placed;
    for (int pass = 0; pass < 4; ++pass) {
        placed.clear();
        float y = top;
        for (const TextBlock& b : blocks) {
            if (!b.font) continue;
            SizeScope keep(*b.font);
            const float base = b.font->GetSize() * shrink;
            // The size is set before wrapping so that WrapText measures at the shrunk size.
            b.font->SetSize(base);
            y += b.gapAbove * shrink;
            const std::vector<std::string> lines =
                b.wrap ? WrapText(*b.font, b.text, maxWidth) : std::vector<std::string>{b.text};
            for (const std::string& line : lines) {
                PlacedText p;
                p.font = b.font;
                p.text = line;
                // Each line is also fitted to maxWidth on its own, so an unwrapped line can come
                // out smaller than its block's size.
                p.scale = FitScale(*b.font, line.c_str(), maxWidth, base);
                b.font->SetSize(p.scale);
                p.width = b.font->MeasureWidth(line.c_str());
                p.height = b.font->LineHeight();
                b.font->SetSize(base);
                p.left = centreX - p.width / 2.0f;
                p.top = y;
                y += p.height;
                placed.push_back(p);
            }
        }
        const float used = y - top;
        if (maxHeight <= 0.0f || used <= maxHeight || used <= 0.0f) break;
        // A used height of 500 against a maxHeight of 400 gives shrink 0.8. After four passes the
        // last layout is returned even if it is still too tall.
        shrink *= maxHeight / used;
    }
    return placed;
}

void DrawColumn(const std::vector<PlacedText>& lines, int argb) {
    for (const PlacedText& p : lines) {
        if (!p.font) continue;
        SizeScope keep(*p.font);
        p.font->SetSize(p.scale);
        p.font->SetColor(argb);
        p.font->align = JENUM::HS_TOP_LEFT;
        p.font->Render(static_cast<int>(std::lround(p.left)), static_cast<int>(std::lround(p.top)), "%s",
                       p.text.c_str());
    }
}

double ContrastRatio(uint32_t a, uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    // The order does not matter: white against black gives 1.05 / 0.05 = 21, and a colour against
    // itself gives 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

uint32_t PlateFor(uint32_t text) {
    constexpr uint32_t kLight = 0xFFFFF8E6u, kDark = 0xFF1E1E28u;
    // Ties go to the light plate.
    return ContrastRatio(text, kLight) >= ContrastRatio(text, kDark) ? kLight : kDark;
}

} // namespace ZEM
