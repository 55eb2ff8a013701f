#pragma once
// Text laid out from its measured size rather than from fixed offsets: a line
// scaled down to the width it has, text wrapped at spaces, a column of texts
// stacked so that no line overlaps the next, and the contrast of two colours
// (for plates that text must be read on).
#include <cstdint>
#include <string>
#include <vector>

namespace ZEM {

class JFONT;

// The size (at most base) at which text is no wider than maxWidth.
float FitScale(JFONT& font, const char* text, float maxWidth, float base = 1.0f);
// Draws text centred on (cx, cy), scaled down when wider than maxWidth; the
// font keeps its size and takes the colour it had.
void DrawFitted(JFONT& font, int cx, int cy, float maxWidth, const char* text);
// Breaks text at spaces (and at its line breaks) into lines no wider than
// maxWidth; a single word wider than that stands on a line of its own.
std::vector<std::string> WrapText(JFONT& font, const std::string& text, float maxWidth);

// A line as it is drawn in maxWidth: scaled down, but to no less than
// minScale of base; what is still too wide is cut and ends with "…".
struct FittedLine {
    std::string text;
    float scale = 1.0f;
};
FittedLine FitLine(JFONT& font, const std::string& text, float maxWidth, float base = 1.0f, float minScale = 0.7f);

// One text of a column: its font, and the room left above it.
struct TextBlock {
    JFONT* font = nullptr;
    std::string text;
    float gapAbove = 0.0f;
    // Wrapped at spaces when wider than the column (else scaled down).
    bool wrap = false;
};

// One laid-out line: drawn with its font at size scale, its top-left corner
// at (left, top), width x height on screen.
struct PlacedText {
    JFONT* font = nullptr;
    std::string text;
    float left = 0, top = 0, width = 0, height = 0, scale = 1.0f;
};

// Lays blocks out as a column centred on centreX from top down, no line wider
// than maxWidth, each below the bottom of the one before. A column taller
// than maxHeight is shrunk as a whole so that it fits.
std::vector<PlacedText> LayOutColumn(const std::vector<TextBlock>& blocks, float centreX, float top, float maxWidth,
                                     float maxHeight);
// Draws laid-out lines in one colour; the fonts keep their sizes.
void DrawColumn(const std::vector<PlacedText>& lines, int argb);

// The contrast ratio (1 to 21) of two colours, by their relative luminance;
// alpha is ignored.
double ContrastRatio(uint32_t argbA, uint32_t argbB);
// An opaque plate colour that text of the given colour reads well on: light
// for dark text, dark for light text.
uint32_t PlateFor(uint32_t textArgb);

} // namespace ZEM
