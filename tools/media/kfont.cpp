// kfont: bakes a TrueType/OpenType face into the game's bitmap font: an XML
// description in the BMFont layout plus one PNG page.
//
//   kfont FONTFILE PIXELS OUT.fnt OUT.png PAGE_NAME [options]
//     --face NAME          face name written into the description
//     --spacing N          the letter spacing the game adds after each glyph
//                          (negative: glyph cells are widened by that much, so
//                          letters still sit at the face's own advance)
//     --line N             line height (default: the face's line spacing)
//     --ranges A-B,C,...   code points to include (decimal)
//     --outline R,ALPHA    dark outline of radius R pixels
//     --shadow DX,DY,BLUR,ALPHA   soft dark shadow
//     --tab-align A|B      tab width that lines up "A<tab><tab><tab>" with
//                          "B<tab>" (default: four spaces)
//     --preview TEXT OUT2.png     also draw TEXT as the game would
//
// The game draws a glyph's cell at the pen position (it ignores xoffset) and
// advances by the cell width plus the spacing, so every cell starts at the
// pen and is exactly advance - spacing wide. Glyph ink is white and effects
// dark: the game tints the whole glyph with the font colour.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ImageIO.h"

namespace {

struct Options {
    std::string face = "Kusochki";
    int spacing = 0;
    int line = 0;
    std::string ranges = "32-126";
    double outlineRadius = 0, outlineAlpha = 0;
    int shadowDx = 0, shadowDy = 0, shadowBlur = 0;
    double shadowAlpha = 0;
    std::string tabAlign;
    std::string previewText, previewOut;
};

struct Glyph {
    int id = 0;
    int advance = 0;
    media::Image cell;  // cropped ink and effects
    int left = 0;       // cell's x relative to the pen (before the global shift)
    int top = 0;        // cell's y relative to the line's top
    // Placement in the page.
    int x = 0, y = 0, width = 0, height = 0, yoffset = 0;
};

std::vector<int> ParseRanges(const std::string& text) {
    std::vector<int> out;
    std::stringstream ss(text);
    std::string part;
    while (std::getline(ss, part, ',')) {
        int a = 0, b = 0;
        if (std::sscanf(part.c_str(), "%d-%d", &a, &b) == 2) {
            for (int c = a; c <= b; ++c) out.push_back(c);
        } else if (std::sscanf(part.c_str(), "%d", &a) == 1) {
            out.push_back(a);
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::u32string Utf8ToCodePoints(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// Separable box blur of an alpha plane, radius r, applied twice (close to a Gaussian).
void Blur(std::vector<float>& a, int w, int h, int r) {
    if (r <= 0) return;
    std::vector<float> tmp(a.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float s = 0;
                for (int k = -r; k <= r; ++k) {
                    int xx = x + k;
                    if (xx >= 0 && xx < w) s += a[static_cast<size_t>(y) * w + xx];
                }
                tmp[static_cast<size_t>(y) * w + x] = s / (2 * r + 1);
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float s = 0;
                for (int k = -r; k <= r; ++k) {
                    int yy = y + k;
                    if (yy >= 0 && yy < h) s += tmp[static_cast<size_t>(yy) * w + x];
                }
                a[static_cast<size_t>(y) * w + x] = s / (2 * r + 1);
            }
    }
}

// Renders one glyph with its effects. Returns false when the face lacks it.
bool RenderGlyph(FT_Face face, int id, const Options& o, int baseline, Glyph& g) {
    FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(id));
    if (index == 0 && id != ' ') return false;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT)) return false;
    FT_GlyphSlot slot = face->glyph;
    g.id = id;
    g.advance = static_cast<int>(std::lround(slot->advance.x / 64.0));
    const FT_Bitmap& bm = slot->bitmap;
    int bw = static_cast<int>(bm.width), bh = static_cast<int>(bm.rows);
    int extent = static_cast<int>(std::ceil(o.outlineRadius)) + 2 * o.shadowBlur + std::max(std::abs(o.shadowDx), std::abs(o.shadowDy)) + 1;
    int w = bw + 2 * extent, h = bh + 2 * extent;
    std::vector<float> ink(static_cast<size_t>(w) * h, 0.f);
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x)
            ink[static_cast<size_t>(y + extent) * w + x + extent] = bm.buffer[y * bm.pitch + x] / 255.f;

    // Outline: the ink dilated by a disc, anti-aliased at its rim.
    std::vector<float> outline(ink.size(), 0.f);
    if (o.outlineRadius > 0) {
        int r = static_cast<int>(std::ceil(o.outlineRadius));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float best = 0;
                for (int dy = -r; dy <= r; ++dy)
                    for (int dx = -r; dx <= r; ++dx) {
                        int xx = x + dx, yy = y + dy;
                        if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
                        float cover = std::clamp(static_cast<float>(o.outlineRadius) + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.f, 1.f);
                        best = std::max(best, ink[static_cast<size_t>(yy) * w + xx] * cover);
                    }
                outline[static_cast<size_t>(y) * w + x] = best;
            }
    }
    // Shadow: ink and outline, moved and blurred.
    std::vector<float> shadow(ink.size(), 0.f);
    if (o.shadowAlpha > 0) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int sx = x - o.shadowDx, sy = y - o.shadowDy;
                if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                size_t s = static_cast<size_t>(sy) * w + sx;
                shadow[static_cast<size_t>(y) * w + x] = std::max(ink[s], outline[s]);
            }
        Blur(shadow, w, h, o.shadowBlur);
    }
    // Composite white ink over the dark outline over the shadow.
    media::Image img(w, h);
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t i = static_cast<size_t>(y) * w + x;
            // Premultiplied layers: colour c with coverage a.
            float a = shadow[i] * static_cast<float>(o.shadowAlpha), c = 0;
            float oa = outline[i] * static_cast<float>(o.outlineAlpha);
            const float outlineColour = 0.08f;
            c = outlineColour * oa + c * (1 - oa);
            a = oa + a * (1 - oa);
            c = 1.f * ink[i] + c * (1 - ink[i]);
            a = ink[i] + a * (1 - ink[i]);
            uint8_t* p = img.At(x, y);
            uint8_t alpha = static_cast<uint8_t>(std::lround(std::clamp(a, 0.f, 1.f) * 255));
            uint8_t grey = a > 0 ? static_cast<uint8_t>(std::lround(std::clamp(c / a, 0.f, 1.f) * 255)) : 255;
            p[0] = p[1] = p[2] = grey;
            p[3] = alpha;
            if (alpha) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
    if (maxX < 0) {  // blank glyph
        g.cell = media::Image();
        g.left = 0;
        g.top = 0;
        return true;
    }
    g.cell = media::Image(maxX - minX + 1, maxY - minY + 1);
    for (int y = minY; y <= maxY; ++y) std::copy_n(img.At(minX, y), g.cell.width * 4, g.cell.At(0, y - minY));
    g.left = slot->bitmap_left - extent + minX;
    g.top = baseline - slot->bitmap_top - extent + minY;
    return true;
}

int PowerOfTwoAtLeast(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Draws text the way the game does (cell at the pen, advance = width +
// spacing, y + yoffset), tinted with colour, on a light background.
media::Image Preview(const std::vector<Glyph>& glyphs, const media::Image& page, int line, int spacing,
                     const std::string& text, uint32_t colour, uint32_t background) {
    std::map<int, const Glyph*> byId;
    for (const auto& g : glyphs) byId[g.id] = &g;
    std::u32string cps = Utf8ToCodePoints(text);
    int lines = 1, pen = 0, widest = 0;
    for (char32_t c : cps) {
        if (c == '\n') {
            ++lines, pen = 0;
            continue;
        }
        auto it = byId.find(static_cast<int>(c));
        if (it != byId.end()) pen += it->second->width + spacing;
        widest = std::max(widest, pen);
    }
    media::Image out(widest + 40, lines * line + 40);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            uint8_t* p = out.At(x, y);
            p[0] = background >> 16 & 255, p[1] = background >> 8 & 255, p[2] = background & 255, p[3] = 255;
        }
    int row = 0;
    pen = 0;
    for (char32_t c : cps) {
        if (c == '\n') {
            ++row, pen = 0;
            continue;
        }
        auto it = byId.find(static_cast<int>(c));
        if (it == byId.end()) continue;
        const Glyph& g = *it->second;
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) {
                const uint8_t* s = page.At(g.x + x, g.y + y);
                uint8_t* d = out.At(20 + pen + x, 20 + row * line + g.yoffset + y);
                float a = s[3] / 255.f;
                const int tint[3] = {int(colour >> 16 & 255), int(colour >> 8 & 255), int(colour & 255)};
                for (int k = 0; k < 3; ++k)
                    d[k] = static_cast<uint8_t>(std::lround(s[k] * tint[k] / 255.f * a + d[k] * (1 - a)));
            }
        pen += g.width + spacing;
    }
    return out;
}

int Fail(const std::string& msg) {
    std::fprintf(stderr, "kfont: %s\n", msg.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: kfont FONTFILE PIXELS OUT.fnt OUT.png PAGE_NAME [options]\n");
        return 2;
    }
    Options o;
    std::string fontFile = argv[1], fntOut = argv[3], pngOut = argv[4], pageName = argv[5];
    int pixels = std::atoi(argv[2]);
    for (int i = 6; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--face") o.face = next();
        else if (a == "--spacing") o.spacing = std::atoi(next().c_str());
        else if (a == "--line") o.line = std::atoi(next().c_str());
        else if (a == "--ranges") o.ranges = next();
        else if (a == "--outline") std::sscanf(next().c_str(), "%lf,%lf", &o.outlineRadius, &o.outlineAlpha);
        else if (a == "--shadow") std::sscanf(next().c_str(), "%d,%d,%d,%lf", &o.shadowDx, &o.shadowDy, &o.shadowBlur, &o.shadowAlpha);
        else if (a == "--tab-align") o.tabAlign = next();
        else if (a == "--preview") {
            o.previewText = next();
            o.previewOut = next();
        } else return Fail("unknown option " + a);
    }

    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, fontFile.c_str(), 0, &face)) return Fail("cannot open " + fontFile);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
    int ascender = static_cast<int>(std::ceil(face->size->metrics.ascender / 64.0));
    int descender = static_cast<int>(std::ceil(-face->size->metrics.descender / 64.0));
    int line = o.line > 0 ? o.line : ascender + descender;
    // The ink of capitals with accents (Ё, Й) may rise above the ascender; the
    // line's top stays at the ascender and such marks get a negative offset
    // clipped to 0 below.
    int baseline = (line - (ascender + descender)) / 2 + ascender;

    std::vector<Glyph> glyphs;
    for (int id : ParseRanges(o.ranges)) {
        if (id == '\t') continue;
        Glyph g;
        if (RenderGlyph(face, id, o, baseline, g)) glyphs.push_back(std::move(g));
    }
    auto advanceOf = [&](int id) {
        for (const auto& g : glyphs)
            if (g.id == id) return g.advance;
        return 0;
    };
    // Tab: one glyph, as wide as the layout of the score texts asks.
    {
        Glyph tab;
        tab.id = '\t';
        tab.advance = 4 * advanceOf(' ');
        size_t bar = o.tabAlign.find('|');
        if (bar != std::string::npos) {
            auto width = [&](const std::string& s) {
                int w = 0;
                for (char32_t c : Utf8ToCodePoints(s)) w += advanceOf(static_cast<int>(c));
                return w;
            };
            // "A" + 3 tabs must end where "B" + 1 tab ends.
            tab.advance = std::max(advanceOf(' '), (width(o.tabAlign.substr(bar + 1)) - width(o.tabAlign.substr(0, bar))) / 2);
        }
        glyphs.push_back(std::move(tab));
    }

    // Every glyph's shift right of the pen, so that ink left of the pen
    // (negative bearings, outline, shadow) is not cut away.
    int shift = 0;
    for (const auto& g : glyphs)
        if (!g.cell.rgba.empty()) shift = std::max(shift, -g.left);
    shift = std::min(shift, 3);

    // Cells: from the pen to advance - spacing, or further when the ink reaches further.
    for (auto& g : glyphs) {
        int right = g.cell.rgba.empty() ? 0 : g.left + shift + g.cell.width;
        g.width = std::max({g.advance - o.spacing, right, 1});
        if (g.cell.rgba.empty()) {
            g.height = 1;
            g.yoffset = 0;
        } else {
            int top = std::max(0, g.top);
            g.yoffset = top;
            g.height = g.top + g.cell.height - top;
        }
    }

    // Shelf packing, tallest first, into the smallest power-of-two page.
    std::vector<Glyph*> order;
    for (auto& g : glyphs) order.push_back(&g);
    std::stable_sort(order.begin(), order.end(), [](const Glyph* a, const Glyph* b) { return a->height > b->height; });
    const int gap = 2;
    int pageW = 128, pageH = 0;
    for (;; pageW *= 2) {
        int x = gap, y = gap, shelf = 0;
        for (Glyph* g : order) {
            if (x + g->width + gap > pageW) {
                x = gap;
                y += shelf + gap;
                shelf = 0;
            }
            g->x = x, g->y = y;
            x += g->width + gap;
            shelf = std::max(shelf, g->height);
        }
        pageH = PowerOfTwoAtLeast(y + shelf + gap);
        if (pageH <= pageW) break;
    }
    media::Image page(pageW, pageH);
    for (int y = 0; y < pageH; ++y)
        for (int x = 0; x < pageW; ++x) page.At(x, y)[0] = page.At(x, y)[1] = page.At(x, y)[2] = 255;
    for (const Glyph& g : glyphs) {
        if (g.cell.rgba.empty()) continue;
        for (int y = 0; y < g.cell.height; ++y) {
            int py = g.y + (g.top + y) - g.yoffset;
            if (py < g.y) continue;  // clipped above the line
            for (int x = 0; x < g.cell.width; ++x) {
                int cx = g.left + shift + x;
                if (cx < 0 || cx >= g.width) continue;
                std::copy_n(g.cell.At(x, y), 4, page.At(g.x + cx, py));
            }
        }
    }

    std::string err = media::WritePng(pngOut, page);
    if (!err.empty()) return Fail(err);

    std::sort(glyphs.begin(), glyphs.end(), [](const Glyph& a, const Glyph& b) { return a.id < b.id; });
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<font>\n";
    x << "\t<info face=\"" << o.face << "\" size=\"" << line << "\" bold=\"0\" italic=\"0\" charset=\"\" unicode=\"1\" "
      << "stretchH=\"100\" smooth=\"1\" aa=\"1\" padding=\"0,0,0,0\" spacing=\"" << gap << "," << gap << "\" outline=\""
      << static_cast<int>(std::ceil(o.outlineRadius)) << "\"/>\n";
    x << "\t<common lineHeight=\"" << line << "\" base=\"" << baseline << "\" scaleW=\"" << pageW << "\" scaleH=\"" << pageH
      << "\" pages=\"1\" packed=\"0\"/>\n";
    x << "\t<pages>\n\t\t<page id=\"0\" file=\"" << pageName << "\"/>\n\t</pages>\n";
    x << "\t<chars count=\"" << glyphs.size() << "\">\n";
    for (const Glyph& g : glyphs)
        x << "\t\t<char id=\"" << g.id << "\" x=\"" << g.x << "\" y=\"" << g.y << "\" width=\"" << g.width << "\" height=\""
          << g.height << "\" xoffset=\"0\" yoffset=\"" << g.yoffset << "\" xadvance=\"" << g.width + o.spacing
          << "\" page=\"0\" chnl=\"15\"/>\n";
    x << "\t</chars>\n</font>\n";
    media::MakeParentDirs(fntOut);
    std::ofstream(fntOut, std::ios::binary) << x.str();

    if (!o.previewOut.empty()) {
        media::Image p = Preview(glyphs, page, line, o.spacing, o.previewText, 0x2E4577, 0xF3E9D2);
        err = media::WritePng(o.previewOut, p);
        if (!err.empty()) return Fail(err);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return 0;
}
