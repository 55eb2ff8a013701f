// Text as paths, in font files of Debian font packages (the same files on every
// machine that runs the data build, so the output stays the same).
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>

#include "Art.h"

namespace art {
namespace {

const char* FontFile(Face face) {
    switch (face) {
    case Face::Rounded: return "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    case Face::RoundedLight: return "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";
    case Face::Heavy: return "/usr/share/fonts/truetype/lato/Lato-Black.ttf";
    case Face::Sans: return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    }
    return "";
}

cairo_font_face_t* Load(Face face) {
    static FT_Library library = nullptr;
    static cairo_font_face_t* faces[4] = {};
    int i = int(face);
    if (faces[i]) return faces[i];
    if (!library && FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "artgen: cannot start FreeType\n");
        std::exit(1);
    }
    FT_Face ft = nullptr;
    if (FT_New_Face(library, FontFile(face), 0, &ft) != 0) {
        std::fprintf(stderr, "artgen: cannot open font %s (install the font packages: scripts/setup-deps.sh)\n",
                     FontFile(face));
        std::exit(1);
    }
    // The FreeType face lives as long as the process, like the cairo face made from it.
    faces[i] = cairo_ft_font_face_create_for_ft_face(ft, 0);
    return faces[i];
}

void Select(cairo_t* cr, Face face, double size) {
    cairo_set_font_face(cr, Load(face));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* opt = cairo_font_options_create();
    cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, opt);
    cairo_font_options_destroy(opt);
}

} // namespace

double TextWidth(Face face, double size, const std::string& utf8) {
    Canvas scratch(1, 1);
    Select(scratch.cr(), face, size);
    cairo_text_extents_t ext;
    cairo_text_extents(scratch.cr(), utf8.c_str(), &ext);
    return ext.x_advance;
}

void TextPath(cairo_t* cr, Face face, double size, const std::string& utf8, double x, double baseline,
              double align) {
    Select(cr, face, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, utf8.c_str(), &ext);
    cairo_move_to(cr, x - ext.x_advance * align, baseline);
    cairo_text_path(cr, utf8.c_str());
}

} // namespace art
