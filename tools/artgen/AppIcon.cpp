// The game's icon for the desktop's menus: a rounded tile with four jigsaw
// pieces, one of them lifted. Drawn with plain paths and gradients only, so
// the same drawing makes the PNG sizes and a true vector SVG.
#include <cairo-svg.h>

#include <filesystem>

#include "Art.h"
#include "ImageIO.h"

namespace art {

namespace {

namespace fs = std::filesystem;

// Draws the icon into the box (0, 0)-(256, 256) of the current user space.
void DrawAppIcon(cairo_t* cr) {
    // The tile.
    RoundedRect(cr, 12, 12, 232, 232, 52);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 12, 0, 244);
    AddStop(sky, 0, Lighter(palette::Blue, 0.25));
    AddStop(sky, 1, Darker(palette::Blue, 0.3));
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);

    // Pieces on a 2 x 2 grid; edges between neighbours interlock.
    struct Piece {
        int col, row, top, right, bottom, left;
        Color color;
    } pieces[] = {
        {0, 0, 0, 1, -1, 0, palette::Gold},
        {0, 1, 1, -1, 0, 0, palette::Green},
        {1, 1, -1, 0, 0, 1, palette::Red},
        {1, 0, 0, 0, 1, -1, palette::Amber}, // the lifted one, drawn last
    };
    const double side = 78, x0 = 128 - side, y0 = 128 - side;
    for (const Piece& p : pieces) {
        const bool lifted = p.col == 1 && p.row == 0;
        double x = x0 + p.col * side, y = y0 + p.row * side;
        if (lifted) {
            x += 18;
            y -= 18;
            // Its shadow on the board below.
            cairo_save(cr);
            PiecePath(cr, x + 8, y + 12, side, p.top, p.right, p.bottom, p.left);
            SetColor(cr, Alpha(Hex(0x0B1E33), 0.35));
            cairo_fill(cr);
            cairo_restore(cr);
        }
        PiecePath(cr, x, y, side, p.top, p.right, p.bottom, p.left);
        cairo_pattern_t* fill = cairo_pattern_create_linear(x, y, x + side, y + side);
        AddStop(fill, 0, Lighter(p.color, 0.2));
        AddStop(fill, 1, Darker(p.color, 0.12));
        cairo_set_source(cr, fill);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(fill);
        SetColor(cr, Alpha(Darker(p.color, 0.45), 0.9));
        cairo_set_line_width(cr, 3.5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
}

} // namespace

bool WriteAppIcons(const std::string& dir, const std::string& name, std::string& error) {
    for (int size : {48, 64, 128, 256}) {
        fs::path folder = fs::path(dir) / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        fs::create_directories(folder);
        Canvas canvas(size, size);
        cairo_scale(canvas.cr(), size / 256.0, size / 256.0);
        DrawAppIcon(canvas.cr());
        const fs::path file = folder / (name + ".png");
        if (!WriteIfChanged(file.string(), EncodePng(canvas))) {
            error = "cannot write " + file.string();
            return false;
        }
    }
    fs::path folder = fs::path(dir) / "hicolor" / "scalable" / "apps";
    fs::create_directories(folder);
    const fs::path file = folder / (name + ".svg");
    cairo_surface_t* svg = cairo_svg_surface_create(file.c_str(), 256, 256);
    cairo_svg_surface_set_document_unit(svg, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(svg);
    DrawAppIcon(cr);
    cairo_destroy(cr);
    cairo_surface_finish(svg);
    const cairo_status_t status = cairo_surface_status(svg);
    cairo_surface_destroy(svg);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + file.string() + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

} // namespace art
