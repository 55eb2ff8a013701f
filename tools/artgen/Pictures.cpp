// Logos, the loading picture, the dialogs' illustrations and decorations,
// banners behind headers, list and table parts.
#include <cmath>

#include "Art.h"
#include "Icons.h"
#include "Textures.h"

namespace art {

namespace {

using namespace palette;

// Used, at various alphas, as the drop-shadow colour of most pictures here.
const Color Shadow = Hex(0x2E1A0A);
// Piece colours indexed 0..3; Emblem gives each quarter a different one.
const Color PieceColors[4] = {Hex(0xF29A2E), Hex(0x4FB04A), Hex(0x3A86D0), Hex(0xE0503C)};

// Sets the colour and fills, which consumes the current path.
void Fill(cairo_t* cr, const Color& c) {
    SetColor(cr, c);
    cairo_fill(cr);
}

void VGradient(cairo_t* cr, double y0, double y1, const Color& a, const Color& b) {
    // A vertical gradient from y0 to y1 in current user space; cairo pads beyond the ends with the
    // end colours, and set_source takes its own reference, so the local one is dropped at once.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    AddStop(g, 0, a);
    AddStop(g, 1, b);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
}

// A glossy jigsaw piece of one colour.
void GlossyPiece(cairo_t* cr, double x, double y, double s, int t, int r, int b, int l, const Color& c,
                 double angle = 0) {
    cairo_save(cr);
    // Rotates about the square's centre, then puts its top-left corner at the origin, so the piece
    // path is always built on (0, 0, s, s).
    cairo_translate(cr, x + s / 2, y + s / 2);
    cairo_rotate(cr, angle);
    cairo_translate(cr, -s / 2, -s / 2);
    auto shape = [=](cairo_t* k) { PiecePath(k, 0, 0, s, t, r, b, l); };
    // SoftShadow's offset is in device pixels, so the shadow falls down and right whatever the
    // angle; offset and blur scale with s.
    SoftShadow(cr, shape, s * 0.04, s * 0.08, s * 0.06, Alpha(Shadow, 0.45));
    shape(cr);
    // The gradient starts and ends 0.2 s beyond the square so tabs reaching about 0.23 s out still
    // get graded colour.
    VGradient(cr, -s * 0.2, s * 1.2, Lighter(c, 0.3), Darker(c, 0.2));
    cairo_fill(cr);
    // The negative offset shifts the shaded surround up and left, so the darkening lies along the
    // bottom and right inner edges.
    InnerShadow(cr, shape, -s * 0.03, -s * 0.04, s * 0.04, Alpha(Darker(c, 0.5), 0.6));
    cairo_save(cr);
    shape(cr);
    cairo_clip(cr);
    // A unit circle under this scale is an ellipse of radii 0.38 s by 0.16 s near the top, clipped
    // to the piece, as a gloss.
    cairo_translate(cr, s * 0.4, s * 0.1);
    cairo_scale(cr, s * 0.38, s * 0.16);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.2);
    cairo_fill(cr);
    cairo_restore(cr);
    // The inner restore dropped clip and scale; this one drops the rotation.
    cairo_restore(cr);
}

// A banner ribbon: a slightly arched band with folded tails.
void Ribbon(cairo_t* cr, double cx, double cy, double w, double h, const Color& c) {
    // Tails are drawn first so the band covers their inner ends; with h = 48 a tail is 52.8 long
    // and hangs 16.8 lower than the band.
    double tail = h * 1.1, drop = h * 0.35;
    for (int side : {-1, 1}) {
        // side is -1 for the left tail and 1 for the right; x0 lies inside the band's end and x1
        // beyond it.
        double x0 = cx + side * (w / 2 - tail * 0.35), x1 = cx + side * (w / 2 + tail * 0.8);
        auto t = [=](cairo_t* k) {
            cairo_move_to(k, x0, cy - h / 2 + drop);
            cairo_line_to(k, x1, cy - h / 2 + drop);
            // The point pulled back towards the band at mid-height cuts the notch into the tail's
            // end.
            cairo_line_to(k, x1 - side * tail * 0.35, cy + drop);
            cairo_line_to(k, x1, cy + h / 2 + drop);
            cairo_line_to(k, x0, cy + h / 2 + drop);
            cairo_close_path(k);
        };
        SoftShadow(cr, t, 0, 2, 2.5, Alpha(Shadow, 0.4));
        t(cr);
        Fill(cr, Darker(c, 0.22));
        // Fold shadow
        cairo_move_to(cr, cx + side * (w / 2), cy + h / 2);
        cairo_line_to(cr, x0, cy + h / 2 + drop);
        cairo_line_to(cr, cx + side * (w / 2), cy + h / 2 + drop);
        cairo_close_path(cr);
        Fill(cr, Darker(c, 0.5));
    }
    auto band = [=](cairo_t* k) {
        cairo_move_to(k, cx - w / 2, cy - h / 2);
        // Both long edges use control points raised by 0.18 h, so the band arches up at an even
        // thickness.
        cairo_curve_to(k, cx - w / 6, cy - h / 2 - h * 0.18, cx + w / 6, cy - h / 2 - h * 0.18, cx + w / 2, cy - h / 2);
        cairo_line_to(k, cx + w / 2, cy + h / 2);
        cairo_curve_to(k, cx + w / 6, cy + h / 2 - h * 0.18, cx - w / 6, cy + h / 2 - h * 0.18, cx - w / 2, cy + h / 2);
        cairo_close_path(k);
    };
    SoftShadow(cr, band, 0, 3, 3, Alpha(Shadow, 0.45));
    band(cr);
    VGradient(cr, cy - h / 2, cy + h / 2, Lighter(c, 0.35), Darker(c, 0.05));
    cairo_fill(cr);
    // Stitched edges
    double dash[] = {5, 4};
    cairo_save(cr);
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 1.5);
    for (int side : {-1, 1}) {
        // Stitches run 5 units inside the top and bottom edges along the same arch; each move_to
        // starts a sub-path so both stroke at once, and save/restore keeps the dash from leaking.
        double yy = cy + side * (h / 2 - 5);
        cairo_move_to(cr, cx - w / 2 + 4, yy);
        cairo_curve_to(cr, cx - w / 6, yy - h * 0.18, cx + w / 6, yy - h * 0.18, cx + w / 2 - 4, yy);
    }
    SetColor(cr, Alpha(Darker(c, 0.45), 0.6));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// ------------------------------------------------------------------ logos

// Four pieces fitting together into a square: the company's mark.
void Emblem(cairo_t* cr, double cx, double cy, double s) {
    // Each quarter has side s / 2; touching edges have opposite kinds, e.g. the top-left piece's
    // right tab (1) fits the top-right piece's left hole (-1), and all outer edges are flat, so
    // the four form a square.
    double h = s / 2;
    GlossyPiece(cr, cx - h, cy - h, h, 0, 1, -1, 0, PieceColors[0]);
    GlossyPiece(cr, cx, cy - h, h, 0, 0, 1, -1, PieceColors[1]);
    GlossyPiece(cr, cx - h, cy, h, 1, -1, 0, 0, PieceColors[2]);
    GlossyPiece(cr, cx, cy, h, -1, 0, 0, 1, PieceColors[3]);
}

void Title(cairo_t* cr, const std::string& text, Face face, double size, double cx, double baseline,
           const Color& top, const Color& bottom, const Color& outline) {
    auto path = [&](cairo_t* k) { TextPath(k, face, size, text, cx, baseline, 0.5); };
    SoftShadowOf(
        cr,
        [&](cairo_t* k) {
            path(k);
            cairo_set_line_width(k, size * 0.12);
            cairo_set_line_join(k, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(k);
            cairo_fill(k);
        },
        0, size * 0.06, size * 0.05, Alpha(Hex(0x000000), 0.6));
    path(cr);
    cairo_set_line_width(cr, size * 0.12);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, outline);
    // The stroke is centred on the outline; the fill afterwards covers its inner half, leaving the
    // outer half, 0.06 of size, as the border.
    cairo_stroke_preserve(cr);
    // The gradient runs from 0.75 size above the baseline down to the baseline.
    VGradient(cr, baseline - size * 0.75, baseline, top, bottom);
    cairo_fill(cr);
}

void CompanyLogo(Canvas& c) {
    cairo_t* cr = c.cr();
    double cx = c.width() / 2.0;
    // Vertical positions are fixed pixel values; only x follows the canvas width.
    Emblem(cr, cx, 118, 150);
    Title(cr, "Kusochki", Face::Rounded, 76, cx, 282, Hex(0xFFFFFF), Hex(0xFFE2A8), Hex(0x5A3212));
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 1, 0.85, 0.6, 0.7);
    // A 300-wide rule between title and subtitle.
    cairo_move_to(cr, cx - 150, 310);
    cairo_line_to(cr, cx + 150, 310);
    cairo_stroke(cr);
    TextPath(cr, Face::RoundedLight, 24, "g a m e s", cx, 340, 0.5);
    Fill(cr, Hex(0xFFD9A0));
}

void ProductLogo(Canvas& c) {
    cairo_t* cr = c.cr();
    double cx = c.width() / 2.0;
    // Scattered pieces around the title
    GlossyPiece(cr, 40, 40, 70, 1, -1, 0, 1, PieceColors[1], -0.4);
    GlossyPiece(cr, 520, 30, 64, 0, 1, 1, -1, PieceColors[2], 0.35);
    GlossyPiece(cr, 70, 280, 58, -1, 1, 1, 0, PieceColors[3], 0.25);
    GlossyPiece(cr, 510, 270, 74, 1, 0, -1, 1, PieceColors[0], -0.3);
    Title(cr, "Кусочки", Face::Rounded, 112, cx, 215, Hex(0xFFD36B), Hex(0xF07E1E), Hex(0x4A2208));
    TextPath(cr, Face::Rounded, 34, "Kusochki", cx, 290, 0.5);
    Fill(cr, Hex(0xFFF3DC));
    // The game speaks both languages; so does its tagline.
    TextPath(cr, Face::RoundedLight, 22, "пазлы на вашем столе", cx, 330, 0.5);
    TextPath(cr, Face::RoundedLight, 22, "puzzles on your desk", cx, 360, 0.5);
    // One fill for both taglines, since the first line's path is still in the current path.
    Fill(cr, Hex(0xF2C98A));
}

// The loading screen's picture: the title on a framed card, pieces, and a dark
// plate where the game writes the percentage in white (centre - 10, + 130).
void LoadingPicture(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.width(), H = c.height();
    DrawFramedPaper(cr, 16, 12, W - 32, H - 30, 34, 14);
    double cx = W / 2;
    Emblem(cr, cx, 120, 120);
    TextPath(cr, Face::Rounded, 64, "Кусочки", cx, 248, 0.5);
    SetColor(cr, Ink);
    cairo_fill(cr);
    GlossyPiece(cr, 70, 250, 54, 1, 0, -1, 1, PieceColors[0], -0.3);
    GlossyPiece(cr, W - 130, 242, 58, 0, 1, 1, -1, PieceColors[2], 0.4);
    // The plate is 156 by 48 with radius 24, half its height, so its ends are semicircles.
    double px = cx - 10, py = H / 2 + 130;
    auto plate = [=](cairo_t* k) { RoundedRect(k, px - 78, py - 24, 156, 48, 24); };
    plate(cr);
    VGradient(cr, py - 24, py + 24, Hex(0x3B2616), Hex(0x5A3A22));
    cairo_fill(cr);
    // Offset 2 down darkens the plate's top inner edge, so it looks sunken.
    InnerShadow(cr, plate, 0, 2, 2, Alpha(Hex(0x000000), 0.7));
}

void LoadingGear(Canvas& c) {
    IconStyle style;
    style.fill = Hex(0xF6D58A);
    style.fillBottom = Hex(0xC0892C);
    // The gear fills 90% of the width, centred.
    DrawIcon(c.cr(), icon::Gear, c.width() / 2.0, c.height() / 2.0, c.width() * 0.9, style);
}

// ----------------------------------------------------------- illustrations

void BrassGear(Canvas& c) {
    IconStyle style;
    style.fill = Hex(0xFFE29A);
    style.fillBottom = Hex(0xC28A2C);
    style.shadowAlpha = 0.5;
    // Centred one unit above the middle at 92% of the width, with shadowAlpha 0.5.
    DrawIcon(c.cr(), icon::Gear, c.width() / 2.0, c.height() / 2.0 - 1, c.width() * 0.92, style);
}

void Violin(Canvas& c) {
    cairo_t* cr = c.cr();
    double cx = c.width() / 2.0;
    auto body = [=](cairo_t* k) {
        // The first three curves trace the right half down to (cx, 78) and the last three mirror
        // them back up the left.
        cairo_move_to(k, cx, 30);
        cairo_curve_to(k, cx + 14, 28, cx + 17, 36, cx + 14, 44);
        cairo_curve_to(k, cx + 10, 50, cx + 20, 54, cx + 19, 64);
        cairo_curve_to(k, cx + 18, 76, cx + 8, 78, cx, 78);
        cairo_curve_to(k, cx - 8, 78, cx - 18, 76, cx - 19, 64);
        cairo_curve_to(k, cx - 20, 54, cx - 10, 50, cx - 14, 44);
        cairo_curve_to(k, cx - 17, 36, cx - 14, 28, cx, 30);
        cairo_close_path(k);
    };
    SoftShadow(cr, body, 1.5, 2.5, 2, Alpha(Shadow, 0.5));
    body(cr);
    // The radial gradient's focus sits up and left of the body's middle, lighting it from that
    // side.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - 4, 48, 2, cx, 55, 26);
    AddStop(g, 0, Hex(0xE9923C));
    AddStop(g, 1, Hex(0x8A3F12));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Neck, scroll, strings, f-holes, bridge
    RoundedRect(cr, cx - 2.5, 6, 5, 40, 2);
    Fill(cr, Hex(0x2E1E14));
    cairo_arc(cr, cx, 6, 4, 0, 2 * M_PI);
    Fill(cr, Hex(0x6A3412));
    cairo_set_line_width(cr, 0.6);
    cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.8);
    // Each string's offset grows by 1.6 from top to bottom, so the strings fan out; all three
    // stroke together.
    for (double dx : {-1.5, 0.5, 1.5}) {
        cairo_move_to(cr, cx + dx, 10);
        cairo_line_to(cr, cx + dx * 1.6, 70);
    }
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.3);
    SetColor(cr, Hex(0x2A140A));
    // The two f-holes are S-curves mirrored by s.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, cx + s * 7, 52);
        cairo_curve_to(cr, cx + s * 9, 56, cx + s * 5, 60, cx + s * 7, 64);
    }
    cairo_stroke(cr);
    cairo_rectangle(cr, cx - 6, 60, 12, 2.5);
    Fill(cr, Hex(0xF3D9A6));
    RoundedRect(cr, cx - 3, 68, 6, 9, 2);
    Fill(cr, Hex(0x2E1E14));
}

void Piano(Canvas& c) {
    cairo_t* cr = c.cr();
    // A grand piano seen from the side, lid open.
    auto body = [](cairo_t* k) {
        cairo_move_to(k, 6, 30);
        cairo_line_to(k, 40, 30);
        cairo_curve_to(k, 48, 30, 50, 24, 56, 24);
        cairo_curve_to(k, 62, 24, 62, 38, 56, 40);
        cairo_line_to(k, 6, 40);
        cairo_close_path(k);
    };
    // The body's shadow comes first, then the lid, then the body, so the body covers the lid's
    // lower edge.
    SoftShadow(cr, body, 1.5, 3, 2, Alpha(Shadow, 0.5));
    // Lid
    cairo_move_to(cr, 10, 29);
    cairo_line_to(cr, 44, 6);
    cairo_line_to(cr, 50, 10);
    cairo_line_to(cr, 40, 29);
    cairo_close_path(cr);
    VGradient(cr, 6, 29, Hex(0x4A4048), Hex(0x1A141A));
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.2);
    SetColor(cr, Hex(0x8A7A6A));
    // The prop holding the lid open.
    cairo_move_to(cr, 30, 29);
    cairo_line_to(cr, 34, 14);
    cairo_stroke(cr);
    body(cr);
    VGradient(cr, 24, 40, Hex(0x3A3038), Hex(0x100C10));
    cairo_fill(cr);
    // Keys
    cairo_rectangle(cr, 4, 33, 16, 5);
    Fill(cr, Hex(0xFBF6EA));
    // Four black keys 3.8 apart on the white strip, filled together.
    for (int i = 0; i < 4; ++i) {
        cairo_rectangle(cr, 6 + i * 3.8, 33, 2, 3);
    }
    Fill(cr, Hex(0x1A141A));
    // Legs and pedals
    for (double x : {10.0, 50.0}) {
        RoundedRect(cr, x - 2.5, 39, 5, 14, 1.5);
        Fill(cr, Hex(0x201820));
    }
    cairo_rectangle(cr, 27, 40, 3, 9);
    Fill(cr, Hex(0x201820));
    cairo_rectangle(cr, 24, 49, 9, 2.5);
    Fill(cr, Hex(0xD9B04A));
    // A light stroke along the curved rim as a highlight.
    cairo_move_to(cr, 44, 26);
    cairo_curve_to(cr, 48, 25, 50, 26, 54, 27);
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_stroke(cr);
}

// A magnifying glass; `mirrored` puts the handle to the lower left.
void MagnifyingGlass(Canvas& c, double angle, bool mirrored) {
    cairo_t* cr = c.cr();
    double s = c.width();
    // Rotation and optional x-mirror are about the canvas centre and stay on the context for the
    // whole picture; mirroring turns the handle that would point down-right to point down-left.
    cairo_translate(cr, s / 2, s / 2);
    cairo_rotate(cr, angle);
    if (mirrored) cairo_scale(cr, -1, 1);
    cairo_translate(cr, -s / 2, -s / 2);
    double cx = s * 0.4, cy = s * 0.4, r = s * 0.27;
    // The handle is a rounded bar along the 45-degree diagonal from the lens centre, starting just
    // outside the lens at 1.05 r.
    auto handle = [=](cairo_t* k) {
        cairo_save(k);
        cairo_translate(k, cx, cy);
        cairo_rotate(k, M_PI / 4);
        RoundedRect(k, r * 1.05, -s * 0.06, s * 0.36, s * 0.12, s * 0.05);
        cairo_restore(k);
    };
    auto ring = [=](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_arc(k, cx, cy, r + s * 0.05, 0, 2 * M_PI);
    };
    // One shadow covers handle and ring; its device-pixel offset ignores mirror and rotation.
    SoftShadow(
        cr,
        [&](cairo_t* k) {
            handle(k);
            ring(k);
        },
        s * 0.03, s * 0.05, s * 0.03, Alpha(Shadow, 0.45));
    handle(cr);
    VGradient(cr, cy, cy + s * 0.5, Hex(0x9C5A2A), Hex(0x5A2E12));
    cairo_fill(cr);
    ring(cr);
    VGradient(cr, cy - r, cy + r, Hex(0xFFE7A0), Hex(0xB07A22));
    cairo_fill(cr);
    // The lens of radius r over the ring of radius r + 0.05 s leaves a 0.05 s rim.
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
    AddStop(g, 0, {0.92, 0.98, 1, 0.55});
    AddStop(g, 1, {0.55, 0.75, 0.9, 0.35});
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, s * 0.03);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A short white arc in the upper left as the glint.
    cairo_arc(cr, cx, cy, r * 0.7, M_PI * 1.05, M_PI * 1.45);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_stroke(cr);
}

void Rosette(Canvas& c) {
    cairo_t* cr = c.cr();
    // The centre sits at 40% of the height to leave room for the tails, which reach cy + 1.75 r;
    // for width 100, r = 30 and the tails end 52.5 below centre.
    double cx = c.width() / 2.0, cy = c.height() * 0.4, r = c.width() * 0.3;
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx + side * r * 0.2, cy);
        cairo_line_to(cr, cx + side * r * 0.95, cy + r * 1.6);
        cairo_line_to(cr, cx + side * r * 0.55, cy + r * 1.4);
        cairo_line_to(cr, cx + side * r * 0.35, cy + r * 1.75);
        cairo_line_to(cr, cx - side * r * 0.15, cy + r * 0.6);
        cairo_close_path(cr);
        // Each tail is its own path filled in its own shade.
        Fill(cr, side < 0 ? Hex(0x3A86D0) : Hex(0x2E6FB0));
    }
    // Eighteen points with radii 1.18 r and 0.95 r give a scalloped rim around the disc.
    auto petals = [=](cairo_t* k) { StarPath(k, cx, cy, r * 1.18, r * 0.95, 18); };
    SoftShadow(cr, petals, 1, 3, 2.5, Alpha(Shadow, 0.45));
    petals(cr);
    Fill(cr, Hex(0xE0503C));
    cairo_arc(cr, cx, cy, r * 0.86, 0, 2 * M_PI);
    VGradient(cr, cy - r, cy + r, Hex(0xFFE7A0), Hex(0xE0A020));
    cairo_fill(cr);
    IconStyle style;
    style.fill = Hex(0xFFFFFF);
    style.fillBottom = Hex(0xFFF2C0);
    DrawIcon(cr, icon::PieceCheck, cx, cy, r * 1.3, style);
}

void HeaderRibbon(Canvas& c, double bandW, double bandH, double cx, double cy) {
    Ribbon(c.cr(), cx, cy, bandW, bandH, Hex(0xFFCF5C));
}

void TrophyRibbon(Canvas& c) {
    // The band is 300 by 48, centred 30 from the top.
    HeaderRibbon(c, 300, 48, c.width() / 2.0, 30);
    for (int i = -1; i <= 1; ++i) {
        IconStyle style;
        style.fill = Hex(0xFFE27A);
        style.fillBottom = Hex(0xF0A020);
        // i = -1, 0, 1 spaces the stars 34 apart; the middle one is 32 wide at y 84, the side ones
        // 24 wide and 6 higher at y 78.
        DrawIcon(c.cr(), icon::Star, c.width() / 2.0 + i * 34, 84 + std::abs(i) * -6.0, i ? 24 : 32, style);
    }
}

void LeaderRibbon(Canvas& c) {
    // The ribbon moves 55 left to leave room for the cup at the right edge.
    HeaderRibbon(c, 300, 48, c.width() / 2.0 - 55, 40);
    IconStyle style;
    style.fill = Hex(0xFFE48A);
    style.fillBottom = Hex(0xD99A1C);
    DrawIcon(c.cr(), icon::Cup, c.width() - 62, 50, 76, style);
}

void RowPlate(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.width(), H = c.height();
    // A capsule inset 4 from the top and sides and ending 6 above the bottom, leaving room for its
    // shadow; its radius is half its height.
    auto plate = [=](cairo_t* k) { RoundedRect(k, 4, 4, W - 8, H - 10, (H - 10) / 2); };
    SoftShadow(cr, plate, 0, 2, 2, Alpha(Shadow, 0.3));
    plate(cr);
    VGradient(cr, 4, H - 6, Alpha(Hex(0xFFFDF4), 0.7), Alpha(Hex(0xF3E4C4), 0.6));
    cairo_fill(cr);
    plate(cr);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, Alpha(Hex(0x9A6A3A), 0.8));
    cairo_stroke(cr);
    // Column dividers between place, name and score.
    double dash[] = {2, 3};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 1.2);
    // Divider positions are fixed offsets from the centre; the dash set above stays on the
    // context, and nothing is stroked after.
    for (double x : {W / 2 - 215, W / 2 + 110}) {
        cairo_move_to(cr, x, 12);
        cairo_line_to(cr, x, H - 14);
    }
    SetColor(cr, Alpha(Hex(0x9A6A3A), 0.6));
    cairo_stroke(cr);
}

void GoldMark(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.width(), H = c.height();
    auto strip = [=](cairo_t* k) { RoundedRect(k, 6, 6, W - 12, H - 12, (H - 12) / 2); };
    // Zero offset turns the shadow into a glow of the given colour all round the strip.
    SoftShadow(cr, strip, 0, 0, 4, Alpha(Hex(0xFFD040), 0.9));
    strip(cr);
    VGradient(cr, 6, H - 6, Hex(0xFFE88A), Hex(0xF0B030));
    cairo_fill(cr);
    // A medal behind the place number (the row's place is drawn at x - 260).
    double mx = W / 2 - 260, my = H / 2;
    cairo_arc(cr, mx, my, H * 0.36, 0, 2 * M_PI);
    // The gradient spans a fixed 40 units around the medal's centre, whatever H is.
    VGradient(cr, my - 20, my + 20, Hex(0xFFF6C8), Hex(0xE09A18));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, Hex(0xB87A10));
    cairo_stroke(cr);
}

void Highlighter(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.width(), H = c.height();
    // The fixed seed makes the ragged edges the same on every run.
    Rng rng(17);
    cairo_move_to(cr, 8, 8);
    // Nine top points from x = 8 to W - 12, each at a random y in [6, 10); the bottom edge returns
    // right to left within 4 above H - 6. With W = 200 the points are 22.5 apart.
    for (int i = 1; i <= 8; ++i) cairo_line_to(cr, 8 + (W - 20) * i / 8.0, 6 + rng.Uniform(0, 4));
    cairo_line_to(cr, W - 4, H / 2);
    for (int i = 8; i >= 0; --i) cairo_line_to(cr, 8 + (W - 20) * i / 8.0, H - 6 - rng.Uniform(0, 4));
    cairo_line_to(cr, 2, H / 2 + 3);
    cairo_close_path(cr);
    SetColor(cr, Alpha(Hex(0xFFE23A), 0.6));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        // Three streaks 11 apart, each falling one unit across, stroked together over the fill.
        cairo_move_to(cr, 12, 12 + i * 11);
        cairo_line_to(cr, W - 12, 13 + i * 11);
    }
    cairo_set_line_width(cr, 3);
    SetColor(cr, Alpha(Hex(0xFFD000), 0.25));
    cairo_stroke(cr);
}

// Squared school paper with a red margin, lines spaced for the list's rows.
void SquaredPaper(Canvas& c) {
    cairo_t* cr = c.cr();
    // The tiled paper covers the whole canvas before the grid is ruled.
    Canvas paper = PaperTexture(128, 33, Hex(0xFBFBF6));
    SetTexture(cr, paper, 0, 0);
    cairo_paint(cr);
    cairo_set_line_width(cr, 1);
    SetColor(cr, Alpha(Hex(0x7AA7D8), 0.55));
    // Half-pixel positions make each 1-wide line cover one pixel row; rows are 23 apart from 6.5
    // (29.5, 52.5, ...).
    for (double y = 29.5 - 23; y < c.height(); y += 23) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, c.width(), y);
    }
    // Columns 23 apart from 11.5; every grid line is stroked by the one call below.
    for (double x = 11.5; x < c.width(); x += 23) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, c.height());
    }
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, Alpha(Hex(0xE0503C), 0.7));
    // A 2-wide line centred on the integer x = 80 covers pixels 79 and 80 exactly.
    cairo_move_to(cr, 80, 0);
    cairo_line_to(cr, 80, c.height());
    cairo_stroke(cr);
    auto all = [&](cairo_t* k) { cairo_rectangle(k, 0, 0, c.width(), c.height()); };
    // An inner shadow of the canvas rectangle darkens all borders, the top most because of the 2
    // downward offset.
    InnerShadow(cr, all, 0, 2, 4, Alpha(Hex(0x5A3A1A), 0.45));
}

void EditField(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.width(), H = c.height();
    auto field = [=](cairo_t* k) { RoundedRect(k, 3, 3, W - 6, H - 6, 14); };
    field(cr);
    Fill(cr, Hex(0xFFFEF8));
    // Darkens the top inner edge so the field looks recessed; the border stroked next lies over
    // that shade.
    InnerShadow(cr, field, 0, 3, 3, Alpha(Hex(0x5A3A1A), 0.5));
    field(cr);
    cairo_set_line_width(cr, 2.5);
    SetColor(cr, Hex(0xD08A34));
    cairo_stroke(cr);
}

void PencilArrow(Canvas& c) {
    cairo_t* cr = c.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A thick dark stroke, then a thin paler one shifted 0.8, give a hand-drawn double line.
    for (int pass = 0; pass < 2; ++pass) {
        double d = pass * 0.8;
        cairo_move_to(cr, 10 + d, 22 + d);
        cairo_curve_to(cr, 30, 46 + d, 58, 48 - d, 76 + d, 38);
        // move_to starts the arrowhead as its own sub-path, stroked with the shaft.
        cairo_move_to(cr, 66 + d, 31);
        cairo_line_to(cr, 78, 38 + d);
        cairo_line_to(cr, 70, 47 - d);
        cairo_set_line_width(cr, pass ? 1.2 : 2.6);
        SetColor(cr, Alpha(Hex(0x4A4A55), pass ? 0.5 : 0.85));
        cairo_stroke(cr);
    }
}

void Badge(Canvas& c, const Color& color, IconFn icon) {
    cairo_t* cr = c.cr();
    // r = 0.44 s leaves room for the shadow; with s = 64, r ≈ 28.2 and the icon ≈ 43.6 wide.
    double s = c.width(), r = s * 0.44;
    auto disc = [=](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_arc(k, s / 2, s / 2, r, 0, 2 * M_PI);
    };
    SoftShadow(cr, disc, 0, 1.5, 1.5, Alpha(Shadow, 0.5));
    disc(cr);
    VGradient(cr, s / 2 - r, s / 2 + r, Lighter(color, 0.3), Darker(color, 0.2));
    cairo_fill(cr);
    disc(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, Darker(color, 0.35));
    cairo_stroke(cr);
    IconStyle style;
    style.shadowAlpha = 0.3;
    DrawIcon(cr, icon, s / 2, s / 2, r * 1.55, style);
}

void Monitor(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.width();
    auto bezel = [=](cairo_t* k) { RoundedRect(k, 12, 10, W - 24, 132, 12); };
    // The stand's neck and base are one path, so one fill and the shared shadow cover both.
    auto stand = [=](cairo_t* k) {
        cairo_move_to(k, W / 2 - 18, 140);
        cairo_line_to(k, W / 2 + 18, 140);
        cairo_line_to(k, W / 2 + 26, 176);
        cairo_line_to(k, W / 2 - 26, 176);
        cairo_close_path(k);
        RoundedRect(k, W / 2 - 60, 172, 120, 14, 7);
    };
    SoftShadow(
        cr,
        [&](cairo_t* k) {
            bezel(k);
            stand(k);
        },
        3, 5, 4, Alpha(Shadow, 0.5));
    // The stand is drawn before the bezel, whose bottom at 142 covers the neck's top at 140.
    stand(cr);
    VGradient(cr, 140, 186, Hex(0xB9BDC4), Hex(0x6C7078));
    cairo_fill(cr);
    bezel(cr);
    VGradient(cr, 10, 142, Hex(0x4A4E56), Hex(0x24272C));
    cairo_fill(cr);
    // The screen shows the desk: wood, a little book and a double arrow.
    cairo_rectangle(cr, 22, 20, W - 44, 112);
    // Built on the first call and kept for the rest of the program.
    static Canvas wood = WoodPlanks(128, 5);
    SetTexture(cr, wood, 22, 20);
    cairo_matrix_t half;
    cairo_matrix_init_scale(&half, 2, 2); // the planks at half size
    cairo_matrix_translate(&half, -22, -20);
    // Pattern matrices map user to pattern space; the translate applies before the scale, so
    // pattern = 2 × (user − (22, 20)), keeping the texture's corner at the screen's corner; this
    // replaces the source matrix SetTexture set.
    cairo_pattern_set_matrix(cairo_get_source(cr), &half);
    cairo_fill(cr);
    // A book: cover, a page rectangle inset 5 and 4, and a spine line at W / 2.
    RoundedRect(cr, 50, 44, W - 100, 64, 4);
    Fill(cr, Hex(0x8E3A2B));
    cairo_rectangle(cr, 55, 48, W - 110, 56);
    Fill(cr, Paper);
    cairo_move_to(cr, W / 2, 48);
    cairo_line_to(cr, W / 2, 104);
    cairo_set_line_width(cr, 1);
    SetColor(cr, Alpha(Shadow, 0.4));
    cairo_stroke(cr);
    IconStyle style;
    style.fill = Hex(0x3A86D0);
    style.fillBottom = Hex(0x2A66A8);
    style.shadowAlpha = 0.25;
    cairo_save(cr);
    // Turning -45 degrees about (W / 2, 76) tilts the two arrows, placed 14 either side of that
    // point, onto the diagonal.
    cairo_translate(cr, W / 2, 76);
    cairo_rotate(cr, -M_PI / 4);
    cairo_translate(cr, -W / 2, -76);
    DrawIcon(cr, icon::ArrowRight, W / 2 + 14, 76, 36, style);
    DrawIcon(cr, icon::ArrowLeft, W / 2 - 14, 76, 36, style);
    cairo_restore(cr);
    // Glare
    cairo_move_to(cr, 22, 20);
    cairo_line_to(cr, 110, 20);
    cairo_line_to(cr, 60, 132);
    cairo_line_to(cr, 22, 132);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
    cairo_fill(cr);
    // A small dot in the bezel's lower strip, below the screen's bottom at 132.
    cairo_arc(cr, W / 2, 137, 2, 0, 2 * M_PI);
    Fill(cr, Hex(0x8AE06A));
}

void OpenDoor(Canvas& c) {
    cairo_t* cr = c.cr();
    // Frame, then light inside it, floor rays and the open leaf, each over the previous.
    auto frame = [](cairo_t* k) { cairo_rectangle(k, 28, 10, 64, 108); };
    SoftShadow(cr, frame, 2, 4, 3, Alpha(Shadow, 0.5));
    frame(cr);
    VGradient(cr, 10, 118, Hex(0xA0683A), Hex(0x6A3E1C));
    cairo_fill(cr);
    // Light through the doorway
    cairo_rectangle(cr, 36, 18, 48, 100);
    cairo_pattern_t* light = cairo_pattern_create_linear(36, 0, 84, 0);
    AddStop(light, 0, Hex(0xFFF4C8));
    AddStop(light, 1, Hex(0xFFD060));
    cairo_set_source(cr, light);
    cairo_fill(cr);
    cairo_pattern_destroy(light);
    // Rays on the floor
    cairo_move_to(cr, 36, 118);
    cairo_line_to(cr, 84, 118);
    cairo_line_to(cr, 124, 128);
    cairo_line_to(cr, 20, 128);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 0.85, 0.4, 0.45);
    cairo_fill(cr);
    // The open leaf
    auto leaf = [](cairo_t* k) {
        // The leaf hinges at x = 36 and its free edge at 60 is shorter, so it looks turned towards
        // the viewer.
        cairo_move_to(k, 36, 18);
        cairo_line_to(k, 60, 26);
        cairo_line_to(k, 60, 112);
        cairo_line_to(k, 36, 118);
        cairo_close_path(k);
    };
    SoftShadow(cr, leaf, 4, 2, 3, Alpha(Shadow, 0.4));
    leaf(cr);
    VGradient(cr, 18, 118, Hex(0xD9954E), Hex(0xA8652C));
    cairo_fill(cr);
    // Two recessed panels, filled together with a translucent dark tint.
    cairo_move_to(cr, 40, 30);
    cairo_line_to(cr, 56, 35);
    cairo_line_to(cr, 56, 62);
    cairo_line_to(cr, 40, 60);
    cairo_close_path(cr);
    cairo_move_to(cr, 40, 72);
    cairo_line_to(cr, 56, 73);
    cairo_line_to(cr, 56, 104);
    cairo_line_to(cr, 40, 108);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.4, 0.2, 0.05, 0.25);
    cairo_fill(cr);
    cairo_arc(cr, 55, 70, 3, 0, 2 * M_PI);
    Fill(cr, Hex(0xFFD860));
    IconStyle style;
    style.fill = Hex(0xFF8A4A);
    style.fillBottom = Hex(0xE0503C);
    DrawIcon(cr, icon::ArrowRight, 98, 66, 46, style);
}

void SaveToDrive(Canvas& c) {
    cairo_t* cr = c.cr();
    const Color plastic = Hex(0xE0503C);
    cairo_save(cr);
    // The drive is drawn in a frame at (64, 76) tilted -0.6 radians; the restore below returns to
    // canvas space.
    cairo_translate(cr, 64, 76);
    cairo_rotate(cr, -0.6);
    // The shadow path holds both the case and the plug rectangle, which the case overlaps by 2
    // units.
    auto body = [](cairo_t* k) {
        RoundedRect(k, -40, -17, 80, 34, 12);
        cairo_rectangle(k, -66, -12, 28, 24);
    };
    SoftShadow(cr, body, 3, 4, 3, Alpha(Shadow, 0.5));
    cairo_rectangle(cr, -66, -12, 28, 24);
    VGradient(cr, -12, 12, Hex(0xF4F4F0), Hex(0x80817A));
    cairo_fill(cr);
    // Two contact holes in the plug, filled together.
    for (double hx : {-60.0, -50.0}) cairo_rectangle(cr, hx, -6, 6, 4);
    Fill(cr, Hex(0x34352F));
    RoundedRect(cr, -40, -17, 80, 34, 12);
    VGradient(cr, -17, 17, Lighter(plastic, 0.3), Darker(plastic, 0.3));
    cairo_fill(cr);
    RoundedRect(cr, -34, -14, 68, 10, 5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
    cairo_fill(cr);
    cairo_restore(cr);
    IconStyle style;
    style.fill = Hex(0x8EE07A);
    style.fillBottom = Hex(0x3E9E32);
    cairo_save(cr);
    cairo_translate(cr, 84, 36);
    // A quarter turn about (84, 36) makes the right-pointing arrow point down towards the drive.
    cairo_rotate(cr, M_PI / 2);
    cairo_translate(cr, -84, -36);
    DrawIcon(cr, icon::ArrowRight, 84, 36, 56, style);
    cairo_restore(cr);
}

// A computer mouse with one button lit, and what it does to a piece.
void Mouse(cairo_t* cr, double cx, double cy, double s, int lit) {
    // Width 0.64 s with radius 0.32 s, half the width, gives fully round ends; the body is s tall.
    auto body = [=](cairo_t* k) { RoundedRect(k, cx - s * 0.32, cy - s * 0.5, s * 0.64, s, s * 0.32); };
    SoftShadow(cr, body, 2, 4, 3, Alpha(Shadow, 0.45));
    body(cr);
    VGradient(cr, cy - s * 0.5, cy + s * 0.5, Hex(0xFFFFFF), Hex(0xD8D4CC));
    cairo_fill(cr);
    // The lit button
    cairo_save(cr);
    body(cr);
    cairo_clip(cr);
    // lit 0 fills the left button, any other value the right, over the top 42% of the body; the
    // clip rounds its outer corner to the body.
    cairo_rectangle(cr, lit == 0 ? cx - s * 0.32 : cx, cy - s * 0.5, s * 0.32, s * 0.42);
    VGradient(cr, cy - s * 0.5, cy - s * 0.08, Hex(0xFFB44A), Hex(0xF07E1E));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, Hex(0x8A8478));
    // The split between the buttons and their lower edge at cy - 0.08 s.
    cairo_move_to(cr, cx, cy - s * 0.5);
    cairo_line_to(cr, cx, cy - s * 0.08);
    cairo_move_to(cr, cx - s * 0.32, cy - s * 0.08);
    cairo_line_to(cr, cx + s * 0.32, cy - s * 0.08);
    cairo_stroke(cr);
    body(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, Hex(0x6A6458));
    cairo_stroke(cr);
    RoundedRect(cr, cx - 3, cy - s * 0.38, 6, s * 0.16, 3);
    Fill(cr, Hex(0x6A6458));
    // Cable
    cairo_move_to(cr, cx, cy + s * 0.5);
    cairo_curve_to(cr, cx, cy + s * 0.7, cx + s * 0.3, cy + s * 0.6, cx + s * 0.35, cy + s * 0.8);
    cairo_set_line_width(cr, 2.5);
    SetColor(cr, Hex(0x8A8478));
    cairo_stroke(cr);
}

void HelpRotate(Canvas& c) {
    cairo_t* cr = c.cr();
    GlossyPiece(cr, 47, 14, 56, 1, -1, 1, 1, PieceColors[2], 0.3);
    IconStyle style;
    style.fill = Hex(0xFFB44A);
    style.fillBottom = Hex(0xF07E1E);
    DrawIcon(cr, icon::Rotate, 75, 46, 88, style);
    // The right button is lit.
    Mouse(cr, 75, 125, 70, 1);
}

void HelpMove(Canvas& c) {
    cairo_t* cr = c.cr();
    // The group collects the first piece with its own shadow; painting it at alpha 0.35 fades both
    // as one, so the shadow doesn't show through the translucent body.
    cairo_push_group(cr);
    GlossyPiece(cr, 14, 22, 46, 0, 1, -1, 1, PieceColors[1]);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.35);
    GlossyPiece(cr, 88, 10, 46, 0, 1, -1, 1, PieceColors[1]);
    IconStyle style;
    style.fill = Hex(0xFFB44A);
    style.fillBottom = Hex(0xF07E1E);
    DrawIcon(cr, icon::ArrowRight, 74, 44, 44, style);
    // The left button is lit.
    Mouse(cr, 75, 125, 70, 0);
}

void HelpPocket(Canvas& c) {
    cairo_t* cr = c.cr();
    // The top-left corner of the screen with the denim pocket sliding out.
    static Canvas denim = Denim(128, 8);
    // Only the bottom-right corner is rounded, radius 22.
    auto panel = [](cairo_t* k) { RoundedRect4(k, 4, 4, 118, 104, 0, 0, 22, 0); };
    SoftShadow(cr, panel, 3, 5, 4, Alpha(Shadow, 0.5));
    panel(cr);
    SetTexture(cr, denim, 0, 0);
    cairo_fill(cr);
    double dash[] = {4, 3};
    cairo_save(cr);
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 1.8);
    // The dashed outline starts at (-10, -10), off the canvas, so only its right edge at 112 and
    // bottom at 98 show, inside the panel.
    RoundedRect4(cr, -10, -10, 122, 108, 0, 0, 16, 0);
    SetColor(cr, Hex(0xE9A23B));
    cairo_stroke(cr);
    cairo_restore(cr);
    GlossyPiece(cr, 26, 26, 36, 1, 0, -1, 1, PieceColors[0], 0.2);
    GlossyPiece(cr, 66, 46, 32, 0, 1, 1, -1, PieceColors[3], -0.3);
    // This piece lies mostly below the panel's bottom at 108.
    GlossyPiece(cr, 98, 118, 40, -1, 1, 0, 1, PieceColors[1], 0.4);
    IconStyle style;
    style.fill = Hex(0xFFB44A);
    style.fillBottom = Hex(0xF07E1E);
    cairo_save(cr);
    cairo_translate(cr, 104, 100);
    // -2.3 radians about (104, 100) turns the right arrow to point up and left.
    cairo_rotate(cr, -2.3);
    cairo_translate(cr, -104, -100);
    DrawIcon(cr, icon::ArrowRight, 104, 100, 40, style);
    cairo_restore(cr);
}

void Mug(cairo_t* cr, double cx, double top, double w, double h, const Color& c) {
    auto body = [=](cairo_t* k) { RoundedRect4(k, cx - w / 2, top, w, h, 4, 4, 14, 14); };
    // The handle is a 9-wide stroked half-circle on the right, drawn before the body so the body
    // covers its ends.
    SoftShadow(cr, body, 4, 6, 5, Alpha(Shadow, 0.5));
    cairo_set_line_width(cr, 9);
    cairo_arc(cr, cx + w / 2, top + h * 0.42, h * 0.22, -M_PI / 2, M_PI / 2);
    SetColor(cr, Darker(c, 0.1));
    cairo_stroke(cr);
    body(cr);
    // The lightest stop at 35% of the width gives the round side its shine.
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - w / 2, 0, cx + w / 2, 0);
    AddStop(g, 0, Darker(c, 0.2));
    AddStop(g, 0.35, Lighter(c, 0.25));
    AddStop(g, 1, Darker(c, 0.25));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_translate(cr, cx, top);
    // The opening is an ellipse w / 2 by 7; cairo keeps the path in device space, so restoring the
    // scale before filling keeps its shape.
    cairo_scale(cr, w / 2, 7);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColor(cr, Darker(c, 0.45));
    cairo_fill(cr);
}

void Pencil2(cairo_t* cr, double x0, double y0, double x1, double y1, double w, const Color& body) {
    // After the rotation the pencil lies along +x from (x0, y0) to (x1, y1): a body of len - cone,
    // a wood cone 2.2 w long and a graphite tip on its last 35%. With w = 16 the cone is 35.2 and
    // the tip about 12.3 long and 5.4 wide.
    double len = std::hypot(x1 - x0, y1 - y0), a = std::atan2(y1 - y0, x1 - x0), cone = w * 2.2;
    cairo_save(cr);
    cairo_translate(cr, x0, y0);
    cairo_rotate(cr, a);
    cairo_rectangle(cr, 0, -w / 2, len - cone, w);
    VGradient(cr, -w / 2, w / 2, Lighter(body, 0.25), Darker(body, 0.2));
    cairo_fill(cr);
    cairo_move_to(cr, len - cone, -w / 2);
    cairo_line_to(cr, len, 0);
    cairo_line_to(cr, len - cone, w / 2);
    cairo_close_path(cr);
    Fill(cr, Hex(0xEBC79A));
    cairo_move_to(cr, len - cone * 0.35, -w * 0.17);
    cairo_line_to(cr, len, 0);
    cairo_line_to(cr, len - cone * 0.35, w * 0.17);
    cairo_close_path(cr);
    Fill(cr, Hex(0x3A3A40));
    cairo_restore(cr);
}

void Credits(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.width();
    Emblem(cr, W / 2, 90, 120);
    // Pencils in a mug
    Pencil2(cr, W / 2 - 10, 330, W / 2 - 56, 190, 16, Hex(0xE5483A));
    Pencil2(cr, W / 2 + 4, 330, W / 2 + 12, 178, 16, Hex(0xF5C431));
    Pencil2(cr, W / 2 + 14, 330, W / 2 + 64, 196, 16, Hex(0x3F7FCF));
    Pencil2(cr, W / 2 - 2, 330, W / 2 - 22, 204, 16, Hex(0x4FB04A));
    Mug(cr, W / 2, 250, 120, 120, Hex(0x3A86D0));
    GlossyPiece(cr, 30, 350, 50, 1, -1, 0, 1, PieceColors[0], -0.3);
    GlossyPiece(cr, 196, 356, 46, 0, 1, 1, -1, PieceColors[3], 0.5);
}

} // namespace

// Each output path maps to the painter of that picture; lambdas fix the extra arguments of
// painters needing more than the Canvas. All keys differ, so no entry replaces another.
void AddPictureArt(Registry& r) {
    r["gamedir/logo1.png"] = CompanyLogo;
    r["gamedir/logo2.png"] = ProductLogo;
    r["loading/loadwin.png"] = LoadingPicture;
    r["loading/Loading.png"] = LoadingGear;
    r["gui/gear.png"] = BrassGear;
    r["gui/violin.png"] = Violin;
    r["gui/fortepiano.png"] = Piano;
    r["gui/zoom.png"] = [](Canvas& c) { MagnifyingGlass(c, 0.15, true); };
    r["gui/score_fon.png"] = Rosette;
    r["gui/players_fon.png"] = [](Canvas& c) { HeaderRibbon(c, 320, 50, c.width() / 2.0, c.height() / 2.0 - 4); };
    r["gui/trofi_fon.png"] = TrophyRibbon;
    r["gui/liderboard_fon.png"] = LeaderRibbon;
    r["gui/liderboard_tablica.png"] = RowPlate;
    r["gui/under_table.png"] = GoldMark;
    r["gui/players_stroke.png"] = Highlighter;
    r["gui/Names_back.jpg"] = SquaredPaper;
    r["gui/edit_name_box.png"] = EditField;
    r["gui/rotation_text.png"] = PencilArrow;
    r["menu/complit_rotation.png"] = [](Canvas& c) { Badge(c, Green, icon::Rotate); };
    r["menu/complit_no_rotation.png"] = [](Canvas& c) { Badge(c, Hex(0x8A96A8), icon::NoRotate); };
    r["gui/select_fon.png"] = Monitor;
    r["gui/ExitQ.png"] = OpenDoor;
    r["gui/window_save_fon.png"] = SaveToDrive;
    r["gui/windows_FAQ_fon1.png"] = HelpPocket;
    r["gui/windows_FAQ_fon2.png"] = HelpRotate;
    r["gui/windows_FAQ_fon3.png"] = HelpMove;
    r["gui/avtor_fon.png"] = Credits;
}

} // namespace art
