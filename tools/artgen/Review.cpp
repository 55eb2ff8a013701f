/*
 * Lays out a grid of labelled image thumbnails and renders it to a PNG. WriteContactSheet works in
 * two passes. First it walks the entries once to place each cell, starting a new row and heading
 * whenever an entry's first pack changes. Then it sizes the canvas from that layout and draws the
 * headings, then each cell's checkerboard, scaled image and two caption lines. Every entry's
 * Entry::Key() must be present in images.
 */
#include "Review.h"

#include <algorithm>
#include <cmath>

#include "ImageIO.h"

namespace art {
namespace {

// Paints a light grey base, then darker 8-pixel squares on every other column, shifted one square
// on odd rows. The clip trims squares that overrun the right or bottom edge.
void Checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.80, 0.80, 0.80);
    const double s = 8;
    for (double yy = y; yy < y + h; yy += s)
        for (double xx = x + (int((yy - y) / s) % 2) * s; xx < x + w; xx += 2 * s) cairo_rectangle(cr, xx, yy, s, s);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Label(cairo_t* cr, const std::string& text, double x, double baseline, double size, const Color& c,
           Face face = Face::Sans) {
    TextPath(cr, face, size, text, x, baseline, 0);
    SetColor(cr, c);
    cairo_fill(cr);
}

struct Placed {
    const Entry* entry;
    double x, y, scale;
};

} // namespace

bool WriteContactSheet(const std::vector<Entry>& entries, Images& images, const std::string& path) {
    const double sheetW = 2400, margin = 24, gap = 18, maxW = 560, maxH = 230, labelH = 40, headH = 56;
    std::vector<Placed> placed;
    std::vector<std::pair<std::string, double>> headings;
    double x = margin, y = margin, rowH = 0;
    std::string group;
    for (const auto& e : entries) {
        // Entries are not sorted here, so a pack that reappears after another one gets a second
        // heading.
        if (e.packs.front() != group) {
            group = e.packs.front();
            // Moves below the current row only if it holds a cell; a heading right after a heading
            // only adds headH.
            if (x > margin) y += rowH + gap;
            headings.push_back({group, y});
            y += headH;
            x = margin;
            rowH = 0;
        }
        // Shrinks to fit 560x230 and doubles small images. For 1200x300: min(0.467, 0.767, 1) =
        // 0.467. For 64x64: min(8.75, 3.59, 2) = 2.
        double scale = std::min({maxW / e.width, maxH / e.height, e.width < 100 && e.height < 100 ? 2.0 : 1.0});
        double cellW = std::max(e.width * scale, TextWidth(Face::Sans, 15, e.name) + 4);
        // The x > margin test keeps a cell wider than the sheet on a row of its own instead of
        // wrapping before every placement.
        if (x + cellW > sheetW - margin && x > margin) {
            x = margin;
            y += rowH + gap;
            rowH = 0;
        }
        placed.push_back({&e, x, y, scale});
        x += cellW + gap;
        rowH = std::max(rowH, e.height * scale + labelH);
    }
    // The last row is still open, so its height is added here.
    double sheetH = y + rowH + margin;
    Canvas sheet(int(sheetW), int(std::ceil(sheetH)));
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.36, 0.33, 0.31);
    cairo_paint(cr);
    for (const auto& [name, hy] : headings)
        Label(cr, "DATA/" + name + (name == "gamedir" ? "  (game folder)" : ""), margin, hy + 36, 28,
              {1, 0.9, 0.7, 1}, Face::Rounded);
    for (const auto& p : placed) {
        const Entry& e = *p.entry;
        double w = e.width * p.scale, h = e.height * p.scale;
        Checker(cr, p.x, p.y, w, h);
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_scale(cr, p.scale, p.scale);
        // std::map::at throws if no image was made for this key.
        cairo_set_source_surface(cr, images.at(e.Key()).surface(), 0, 0);
        // Nearest filtering keeps enlarged pixels sharp; smoothing is used only when the image is
        // shown at 1:1 or smaller.
        cairo_pattern_set_filter(cairo_get_source(cr), p.scale > 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        Label(cr, e.name, p.x, p.y + h + 17, 15, {1, 1, 1, 1});
        std::string info = std::to_string(e.width) + "x" + std::to_string(e.height) + "  " + e.layout;
        if (e.packs.size() > 1) {
            info += "  +";
            for (size_t i = 1; i < e.packs.size(); ++i) info += " " + e.packs[i];
        }
        Label(cr, info, p.x, p.y + h + 34, 12, {0.85, 0.82, 0.78, 1});
    }
    return WriteIfChanged(path, EncodePng(sheet, 1));
}

} // namespace art
