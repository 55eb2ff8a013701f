// The desk scene: floor, screen rail, panels, the pencils and the flash drive in
// the corners, the open book (15 tiles), the pocket (denim) and the windows.
#include <cmath>

#include "Art.h"
#include "Icons.h"
#include "Textures.h"

namespace art {
namespace {

using namespace palette;

// Wood tones for the frame grain; Shadow is the base colour of every drop shadow in this file.
const Color WoodLight = Hex(0xD49A5C);
const Color WoodMid = Hex(0xB0733C);
const Color Shadow = Hex(0x2E1A0A);

// ------------------------------------------------------------ framed paper

// A paper sheet in a wooden frame: the look of every window and panel.
// `rect` is the outer edge of the frame; radius the outer corner radius.
void FramedPaper(cairo_t* cr, double x, double y, double w, double h, double radius, double frame,
                 uint64_t seed, bool dropShadow = true) {
    // Path builders that take the context, so SoftShadow and InnerShadow can draw the same shape
    // again.
    auto outer = [=](cairo_t* k) { RoundedRect(k, x, y, w, h, radius); };
    // The inner radius follows the outer one but never drops below 4. With radius 32 and frame 13
    // it is 32 - 10.4 = 21.6.
    auto inner = [=](cairo_t* k) {
        RoundedRect(k, x + frame, y + frame, w - 2 * frame, h - 2 * frame, std::max(4.0, radius - frame * 0.8));
    };
    if (dropShadow) SoftShadow(cr, outer, 0, 6, 7, Alpha(Shadow, 0.55));
    // Frame: lengthwise wood with light from the top.
    static Canvas grain = WoodGrain(512, 64, 77, WoodLight, WoodMid);
    cairo_save(cr);
    outer(cr);
    cairo_clip(cr);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(grain.surface());
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REFLECT);
    cairo_matrix_t m;
    // Maps the frame's width onto the grain's 512 pixels and its height onto 192 pattern pixels.
    // The 64-pixel grain therefore shows three times down the frame, mirrored by REFLECT. The
    // translate is applied first, so the frame's corner lands on the pattern origin.
    cairo_matrix_init_scale(&m, 512.0 / std::max(w, 1.0), 64.0 / std::max(h, 1.0) * 3);
    cairo_matrix_translate(&m, -x, -y);
    cairo_pattern_set_matrix(p, &m);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // Still clipped to the outer shape, so this warm-top, dark-bottom light falls only on the
    // frame.
    cairo_pattern_t* light = cairo_pattern_create_linear(0, y, 0, y + h);
    AddStop(light, 0, {1, 0.95, 0.85, 0.3});
    AddStop(light, 0.5, {1, 1, 1, 0});
    AddStop(light, 1, {0.2, 0.1, 0, 0.3});
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);
    // Drops the clip so the bevel strokes below are not cut in half at the edge.
    cairo_restore(cr);
    // Bevel: a light line inside the outer edge, a dark outline.
    RoundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, radius - 1.5);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 1, 0.9, 0.75, 0.55);
    cairo_stroke(cr);
    outer(cr);
    cairo_set_line_width(cr, 1.2);
    SetColor(cr, Alpha(Hex(0x4A2810), 0.8));
    cairo_stroke(cr);
    // Paper
    static Canvas paper = PaperTexture(256, 11, Paper);
    inner(cr);
    SetTexture(cr, paper, x, y);
    cairo_fill(cr);
    // The inner shadow goes after the paper fill and before the inner outline, so the outline is
    // drawn over the shadow.
    InnerShadow(cr, inner, 0, 2.5, 3.5, Alpha(Hex(0x5A3414), 0.55));
    inner(cr);
    cairo_set_line_width(cr, 1.2);
    SetColor(cr, Alpha(Hex(0x6B3F1C), 0.7));
    cairo_stroke(cr);
    (void)seed;
}

// A strip of translucent paper tape.
void Tape(cairo_t* cr, double cx, double cy, double w, double h, double angle, const Color& c) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    auto shape = [=](cairo_t* k) {
        cairo_move_to(k, -w / 2, -h / 2);
        // Seven points per long edge, pushed 1.5 pixels inward at the odd ones, give both long
        // edges a slight wave.
        for (int i = 0; i <= 6; ++i) cairo_line_to(k, -w / 2 + w * i / 6.0, -h / 2 + ((i % 2) ? 1.5 : 0));
        for (int i = 6; i >= 0; --i) cairo_line_to(k, -w / 2 + w * i / 6.0, h / 2 - ((i % 2) ? 1.5 : 0));
        cairo_close_path(k);
    };
    SoftShadow(cr, shape, 1, 2, 2, Alpha(Shadow, 0.25));
    shape(cr);
    SetColor(cr, Alpha(c, 0.82));
    cairo_fill(cr);
    cairo_save(cr);
    shape(cr);
    cairo_clip(cr);
    cairo_set_line_width(cr, h * 0.16);
    SetColor(cr, Alpha(Lighter(c, 0.6), 0.6));
    // Diagonal stripes 0.55h apart, clipped to the tape. They run from -w to w so they still cover
    // the strip's ends after the slant.
    for (double s = -w; s < w; s += h * 0.55) {
        cairo_move_to(cr, s, -h);
        cairo_line_to(cr, s + h, h);
    }
    // One stroke draws all the stripes.
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_restore(cr);
}

void Window(Canvas& c, double frame, double radius) {
    cairo_t* cr = c.cr();
    double m = 14;
    // The frame starts 4 pixels higher than the side margin, leaving more room below it than
    // above.
    FramedPaper(cr, m, m - 4, c.width() - 2 * m, c.height() - 2 * m, radius, frame, 21);
    // The two tapes sit mirrored at the top corners, with opposite angles and different colours.
    Tape(cr, m + 34, m + 18, 92, 28, -0.72, Hex(0x8FD3C1));
    Tape(cr, c.width() - m - 34, m + 18, 92, 28, 0.72, Hex(0xF4A7B0));
}

// --------------------------------------------------------------- surfaces

void Floor(Canvas& c) {
    // The texture is made at the canvas width and painted once at the origin.
    Canvas wood = WoodPlanks(c.width(), 2024);
    cairo_set_source_surface(c.cr(), wood.surface(), 0, 0);
    cairo_paint(c.cr());
}

void BoardBack(Canvas& c) {
    Canvas linen = Linen(c.width(), 31);
    cairo_set_source_surface(c.cr(), linen.surface(), 0, 0);
    cairo_paint(c.cr());
}

void WhitePlain(Canvas& c) {
    cairo_set_source_rgb(c.cr(), 1.0, 0.996, 0.988);
    cairo_paint(c.cr());
}

void ShadowPlate(Canvas& c) {
    // The inset is also used as the corner radius. On a 200-wide canvas it is 14, and the blur is
    // 9.
    double inset = c.width() * 0.07;
    auto shape = [&](cairo_t* k) {
        RoundedRect(k, inset, inset, c.width() - 2 * inset, c.height() - 2 * inset, inset);
    };
    shape(c.cr());
    SetColor(c.cr(), Alpha(Hex(0x1E1208), 0.6));
    cairo_fill(c.cr());
    // Blurs the whole surface after the fill, turning the hard plate into a soft shadow.
    Blur(c.surface(), c.width() * 0.045);
}

// The rail along the screen edges: only the left half is drawn (1:1), along
// all four edges, with either of its sides towards the screen edge; so the
// profile is symmetric.
void Rail(Canvas& c) {
    cairo_t* cr = c.cr();
    double half = c.width() / 2.0;
    // Both halves get the same gradient, dark at both ends and lightest in the middle, so the
    // strip reads the same from either side.
    for (int part = 0; part < 2; ++part) {
        double x0 = part * half;
        cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x0 + half, 0);
        AddStop(g, 0.0, Hex(0x3E220E));
        AddStop(g, 0.12, Hex(0x7A4822));
        AddStop(g, 0.32, Hex(0xC08450));
        AddStop(g, 0.5, Hex(0xD9A068));
        AddStop(g, 0.68, Hex(0xC08450));
        AddStop(g, 0.88, Hex(0x7A4822));
        AddStop(g, 1.0, Hex(0x3E220E));
        cairo_rectangle(cr, x0, 0, half, c.height());
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // Lengthwise grain lines (the rail is stretched lengthwise), mirrored.
        Rng rng(5);
        // rng is seeded with 5 inside the loop, so both halves draw the same grain lines.
        for (int i = 0; i < 4; ++i) {
            // d lies between 2 and half/2 - 2. Each line is paired with one at the mirrored
            // position, half - d - 0.8, so the 0.8-wide lines are symmetric within the half.
            double d = 2 + rng.Uniform() * (half / 2 - 4);
            for (double gx : {x0 + d, x0 + half - d - 0.8}) {
                cairo_rectangle(cr, gx, 0, 0.8, c.height());
                cairo_set_source_rgba(cr, 0.3, 0.15, 0.05, 0.25);
                cairo_fill(cr);
            }
        }
        // A highlight band over the middle 12 % of each half, from 44 % to 56 %.
        cairo_rectangle(cr, x0 + half * 0.44, 0, half * 0.12, c.height());
        cairo_set_source_rgba(cr, 1, 0.93, 0.8, 0.45);
        cairo_fill(cr);
    }
}

// A plate that hangs from the top edge of the screen (its top is cut off).
void TopPlate(Canvas& c, double radius, bool screws) {
    cairo_t* cr = c.cr();
    double m = 10;
    // The frame starts radius + 10 above the canvas, so its top corners are cut off. Its bottom
    // lands at -radius - 10 + H - 6 + radius = H - 16, which leaves 16 pixels below for the
    // shadow.
    FramedPaper(cr, m, -radius - 10, c.width() - 2 * m, c.height() - 6 + radius, radius, 8, 3);
    for (double x : {m + 24.0, c.width() - m - 24.0}) {
        // With screws off, the loop exits before drawing anything.
        if (!screws) break;
        // Brass screws
        double y = c.height() * 0.36;
        // Each screw is 6 pixels across in radius, 24 pixels inside the frame's sides and at 36 %
        // of the height. new_sub_path keeps the arc from joining an earlier point.
        auto screw = [=](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_arc(k, x, y, 6, 0, 2 * M_PI);
        };
        SoftShadow(cr, screw, 0.5, 1.5, 1.2, Alpha(Shadow, 0.5));
        // The radial gradient's centre is offset up and left, giving the highlight; the line drawn
        // after it is the slot.
        cairo_pattern_t* g = cairo_pattern_create_radial(x - 2, y - 2, 1, x, y, 6);
        AddStop(g, 0, Hex(0xFFF1B8));
        AddStop(g, 1, Hex(0xB8862A));
        screw(cr);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_move_to(cr, x - 4, y + 1.5);
        cairo_line_to(cr, x + 4, y - 1.5);
        cairo_set_line_width(cr, 1.5);
        SetColor(cr, Hex(0x7A5510));
        cairo_stroke(cr);
    }
}

void ScorePanel(Canvas& c) {
    // A top plate with radius 20 and no screws, with two gold stars 44 pixels in from each side at
    // 42 % of the height.
    TopPlate(c, 20, false);
    for (double x : {44.0, c.width() - 44.0}) {
        IconStyle style;
        style.fill = Hex(0xFFD85A);
        style.fillBottom = Hex(0xF0A020);
        DrawIcon(c.cr(), icon::Star, x, c.height() * 0.42, 30, style);
    }
}

void ChangePlayerTag(Canvas& c) {
    cairo_t* cr = c.cr();
    // The game writes the caption 16 pixels below the image's centre: the
    // plate (56 pixels high) sits in the lower part, centred on the caption.
    const double plate = 56, top = c.height() - plate;
    // The plate's frame runs from top + 5 to top + 49, which is H - 7, inside the 56-pixel strip.
    FramedPaper(cr, 6, top + 5, c.width() - 12, plate - 12, 14, 5, 4);
    // The people icon in an amber badge on the left; the caption starts at x-43.
    double cx = 38, cy = top + plate / 2.0 - 1;
    // The badge is a circle of radius 19 centred 38 pixels from the left and on the plate's
    // middle. Its gradient runs over exactly its height.
    auto badge = [=](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_arc(k, cx, cy, 19, 0, 2 * M_PI);
    };
    SoftShadow(cr, badge, 0, 1.5, 1.5, Alpha(Shadow, 0.45));
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - 19, 0, cy + 19);
    AddStop(g, 0, Lighter(Amber, 0.3));
    AddStop(g, 1, Darker(Amber, 0.15));
    badge(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    DrawIcon(cr, icon::People, cx, cy, 30);
}

void MenuPanel(Canvas& c) {
    cairo_t* cr = c.cr();
    double m = 12;
    // The height is H + 40, so the bottom edge and corners fall below the canvas and the panel
    // looks open at the bottom.
    FramedPaper(cr, m, m, c.width() - 2 * m, c.height() + 40, 34, 10, 5);
}

void PlayPanel(Canvas& c) {
    cairo_t* cr = c.cr();
    double m = 10, top = 10; // the game leaves out the top 5 % of the image
    double W = c.width(), H = c.height();
    // Like MenuPanel, the outline runs 30 pixels past the bottom so only the top corners show.
    auto outer = [=](cairo_t* k) { RoundedRect(k, m, top, W - 2 * m, H + 30, 40); };
    SoftShadow(cr, outer, 0, -2, 6, Alpha(Shadow, 0.5));
    // This grain is painted unscaled at the origin, unlike FramedPaper's stretched pattern.
    static Canvas grain = WoodGrain(800, 96, 91, WoodLight, WoodMid);
    cairo_save(cr);
    outer(cr);
    cairo_clip(cr);
    cairo_set_source_surface(cr, grain.surface(), 0, 0);
    cairo_paint(cr);
    // The tray's bed, a groove the buttons sit in.
    auto bed = [=](cairo_t* k) { RoundedRect(k, m + 18, top + 16, W - 2 * m - 36, H, 28); };
    // The bed is inset 18 from the sides and 16 from the top and is H tall, so it also runs off
    // the bottom. Its gradient ends at the canvas bottom.
    bed(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top + 16, 0, c.height());
    AddStop(g, 0, Hex(0x8A542A));
    AddStop(g, 1, Hex(0xA56A38));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Drawn inside the outer clip, so the groove's shadow cannot spill over the frame's edge.
    InnerShadow(cr, bed, 0, 4, 4, Alpha(Hex(0x2A1406), 0.75));
    cairo_restore(cr);
    // The highlight is drawn after restore so it is not clipped. Its radius of 38 follows the
    // outer 40 at a 1.5 inset.
    RoundedRect(cr, m + 1.5, top + 1.5, c.width() - 2 * m - 3, c.height() + 30, 38);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 1, 0.9, 0.75, 0.6);
    cairo_stroke(cr);
}

// ---------------------------------------------------------------- pencils

// A sharpened hexagonal pencil from its back end (x0, y0) to its point (x1, y1).
void Pencil(cairo_t* cr, double x0, double y0, double x1, double y1, double w, const Color& body) {
    // Everything below is drawn in a frame whose x axis runs from the back end toward the point,
    // so len is where the tip lands.
    double len = std::hypot(x1 - x0, y1 - y0), angle = std::atan2(y1 - y0, x1 - x0);
    // Part lengths scale with the width. For w = 20: eraser 22, ferrule 20, cone 46, lead 14.
    double eraser = w * 1.1, ferrule = w * 1.0, cone = w * 2.3, lead = w * 0.7;
    // The outline saves and restores its own transform so SoftShadow can call it in plain canvas
    // coordinates.
    auto outline = [=](cairo_t* k) {
        cairo_save(k);
        cairo_translate(k, x0, y0);
        cairo_rotate(k, angle);
        cairo_move_to(k, w * 0.35, -w / 2);
        cairo_line_to(k, len - cone, -w / 2);
        cairo_line_to(k, len, 0);
        cairo_line_to(k, len - cone, w / 2);
        cairo_line_to(k, w * 0.35, w / 2);
        cairo_curve_to(k, -w * 0.1, w / 2, -w * 0.1, -w / 2, w * 0.35, -w / 2);
        cairo_close_path(k);
        cairo_restore(k);
    };
    SoftShadow(cr, outline, w * 0.25, w * 0.45, w * 0.22, Alpha(Shadow, 0.5));
    cairo_save(cr);
    cairo_translate(cr, x0, y0);
    cairo_rotate(cr, angle);
    // Eraser
    RoundedRect(cr, 0, -w / 2, eraser + 4, w, w * 0.35);
    // The eraser's rectangle is 4 longer than the eraser part, so the ferrule drawn later covers
    // its join.
    cairo_pattern_t* e = cairo_pattern_create_linear(0, -w / 2, 0, w / 2);
    AddStop(e, 0, Hex(0xF7B3B8));
    AddStop(e, 1, Hex(0xD9737E));
    cairo_set_source(cr, e);
    cairo_fill(cr);
    cairo_pattern_destroy(e);
    // Body: three faces of the hexagon
    double b0 = eraser + ferrule - 2, b1 = len - cone;
    // Three faces, each a third of the width, shaded lighter at the top, plain in the middle and
    // darker at the bottom. The body starts 2 pixels inside the ferrule (40 for w = 20) so no gap
    // shows.
    const double bands[3][2] = {{-0.5, -0.17}, {-0.17, 0.17}, {0.17, 0.5}};
    const double shade[3] = {0.25, 0.0, -0.22};
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, b0, bands[i][0] * w, b1 - b0, (bands[i][1] - bands[i][0]) * w);
        SetColor(cr, shade[i] > 0 ? Lighter(body, shade[i]) : Darker(body, -shade[i]));
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 0.8);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
    for (double b : {-0.17, 0.17}) {
        cairo_move_to(cr, b0, b * w);
        cairo_line_to(cr, b1, b * w);
    }
    cairo_stroke(cr);
    // Sharpened wood with a wavy edge, then the lead.
    cairo_move_to(cr, b1, -w / 2);
    // Seven points across the width alternate between b1 and b1 + 0.28w, scalloping the edge of
    // the sharpened wood before it meets the tip.
    for (int i = 0; i <= 6; ++i) {
        double t = -0.5 + i / 6.0;
        cairo_line_to(cr, b1 + ((i % 2) ? w * 0.28 : 0), t * w);
    }
    cairo_line_to(cr, len, 0);
    cairo_close_path(cr);
    cairo_pattern_t* wood = cairo_pattern_create_linear(0, -w / 2, 0, w / 2);
    AddStop(wood, 0, Hex(0xF6DDB6));
    AddStop(wood, 1, Hex(0xD2A575));
    cairo_set_source(cr, wood);
    cairo_fill(cr);
    cairo_pattern_destroy(wood);
    // Half the cone's width at distance lead from the tip, so the lead keeps the cone's slope. For
    // w = 20: 20 × 14/46 × 0.5 ≈ 3.04.
    double lw = w * (lead / cone) * 0.5;
    cairo_move_to(cr, len - lead, -lw);
    cairo_line_to(cr, len, 0);
    cairo_line_to(cr, len - lead, lw);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x3A3A40));
    cairo_fill(cr);
    // Ferrule with ridges
    cairo_rectangle(cr, eraser, -w / 2 - 0.6, ferrule, w + 1.2);
    // The ferrule is drawn last, 0.6 wider on each side, so it covers both the eraser's end and
    // the body's start.
    cairo_pattern_t* f = cairo_pattern_create_linear(0, -w / 2, 0, w / 2);
    AddStop(f, 0, Hex(0xF2F2EC));
    AddStop(f, 0.45, Hex(0xB9BAB2));
    AddStop(f, 1, Hex(0x707168));
    cairo_set_source(cr, f);
    cairo_fill(cr);
    cairo_pattern_destroy(f);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 0.3, 0.3, 0.28, 0.6);
    // Ridge lines at one, two and three quarters of the ferrule's length.
    for (int i = 1; i < 4; ++i) {
        cairo_move_to(cr, eraser + ferrule * i / 4, -w / 2);
        cairo_line_to(cr, eraser + ferrule * i / 4, w / 2);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Pencils(Canvas& c) {
    cairo_t* cr = c.cr();
    double H = c.height();
    // The end points lie past the canvas edges, so each pencil runs off the canvas.
    Pencil(cr, 20, H + 30, 250, H - 160, 20, Hex(0x3F7FCF));  // blue, partly under the book
    Pencil(cr, -30, H - 52, 280, H - 80, 21, Hex(0xE5483A));  // red, along the bottom
    Pencil(cr, 58, H + 10, 92, 12, 22, Hex(0xF5C431));        // yellow, up the left margin
}

// ------------------------------------------------------------- flash drive

void FlashDrive(Canvas& c) {
    cairo_t* cr = c.cr();
    const Color plastic = Hex(0xE0503C);
    // The shapes are centred on the origin, and each is drawn after a translate and rotate to its
    // place.
    auto body = [](cairo_t* k) { RoundedRect(k, -70, -26, 140, 52, 18); };
    auto connector = [](cairo_t* k) { cairo_rectangle(k, -112, -18, 46, 36); };
    auto cap = [](cairo_t* k) { RoundedRect(k, -30, -28, 60, 56, 16); };
    // place copies x, y, a and fn into the lambda it returns, so the path builder stays valid
    // after this call for SoftShadow.
    auto place = [&](double x, double y, double a, auto fn) {
        return [=](cairo_t* k) {
            cairo_save(k);
            cairo_translate(k, x, y);
            cairo_rotate(k, a);
            fn(k);
            cairo_restore(k);
        };
    };
    double bx = 196, by = 168, ba = -0.55;
    double cx = 248, cy = 62, ca = 0.35;
    // Cap
    SoftShadow(cr, place(cx, cy, ca, cap), 5, 7, 5, Alpha(Shadow, 0.5));
    // The cap is drawn first, so the body and its shadow lie over it wherever they meet.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, ca);
    cap(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -28, 0, 28);
    AddStop(g, 0, Lighter(plastic, 0.25));
    AddStop(g, 1, Darker(plastic, 0.25));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    RoundedRect(cr, -22, -22, 44, 18, 8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    cairo_rectangle(cr, -30, -16, 8, 32);
    SetColor(cr, Darker(plastic, 0.45));
    cairo_fill(cr);
    cairo_restore(cr);
    // Body with connector
    SoftShadow(
        cr,
        [&](cairo_t* k) {
            // The body and connector go into one path so they cast a single shadow.
            place(bx, by, ba, body)(k);
            place(bx, by, ba, connector)(k);
        },
        6, 8, 5, Alpha(Shadow, 0.5));
    cairo_save(cr);
    cairo_translate(cr, bx, by);
    cairo_rotate(cr, ba);
    // The connector (-112 to -66) is filled before the body (from -70), so the body covers its
    // inner 4 pixels.
    connector(cr);
    cairo_pattern_t* metal = cairo_pattern_create_linear(0, -18, 0, 18);
    AddStop(metal, 0, Hex(0xF4F4F0));
    AddStop(metal, 0.5, Hex(0xBDBEB8));
    AddStop(metal, 1, Hex(0x7C7D76));
    cairo_set_source(cr, metal);
    cairo_fill(cr);
    cairo_pattern_destroy(metal);
    for (double hy : {-9.0, 3.0}) {
        cairo_rectangle(cr, -102, hy, 8, 6);
        cairo_rectangle(cr, -84, hy, 8, 6);
    }
    SetColor(cr, Hex(0x34352F));
    cairo_fill(cr);
    // The body gradient has three stops, light on top and dark below, plus a white sheen over its
    // upper strip.
    body(cr);
    cairo_pattern_t* b = cairo_pattern_create_linear(0, -26, 0, 26);
    AddStop(b, 0, Lighter(plastic, 0.3));
    AddStop(b, 0.5, plastic);
    AddStop(b, 1, Darker(plastic, 0.3));
    cairo_set_source(cr, b);
    cairo_fill(cr);
    cairo_pattern_destroy(b);
    RoundedRect(cr, -62, -22, 124, 16, 8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
    cairo_fill(cr);
    // Label and the ring hole
    RoundedRect(cr, -44, -12, 86, 26, 6);
    SetColor(cr, Hex(0xFFF6E4));
    cairo_fill(cr);
    TextPath(cr, Face::Rounded, 13, "Kusochki", -1, 6, 0.5);
    SetColor(cr, Ink);
    cairo_fill(cr);
    cairo_arc(cr, 58, 0, 6, 0, 2 * M_PI);
    SetColor(cr, Darker(plastic, 0.55));
    cairo_fill(cr);
    cairo_restore(cr);
    // A key ring through the hole
    double rx = bx + 58 * std::cos(ba) + 14, ry = by + 58 * std::sin(ba) + 12;
    // The ring is centred on the hole's canvas position, the local point (58, 0) rotated by ba,
    // moved by (14, 12) so it hangs off the hole. With ba = -0.55 that gives about (259.4, 149.7).
    cairo_set_line_width(cr, 3.5);
    cairo_arc(cr, rx, ry, 17, 0, 2 * M_PI);
    SetColor(cr, Hex(0x9A9B94));
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.5);
    // The arc from 1.1π to 1.6π lies on the upper left of the ring, where the highlight goes.
    cairo_arc(cr, rx, ry, 17, M_PI * 1.1, M_PI * 1.6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_stroke(cr);
}

// ------------------------------------------------------------------- book

// The book is drawn once as a small open book whose 5 x 3 grid of cells are the
// tiles; every repeating cell holds only straight, lengthwise-uniform layers and
// paper whose texture repeats with the cell, so the tiles join seamlessly.
const int BookCols[6] = {0, 48, 176, 272, 400, 448};
// Cell boundaries: tile (col, row) covers BookCols[col-1]..BookCols[col] by
// BookRows[row-1]..BookRows[row]. Tiles are 48, 128, 96, 128 and 48 wide and 40, 128 and 56 tall.
// The middle column, 176..272, is centred on the gutter at 224.
const int BookRows[4] = {0, 40, 168, 224};

// Built once on first use and shared by all 15 tile draw functions.
Canvas& BookSheet() {
    static Canvas sheet = [] {
        const double W = 448, H = 224, gutter = 224;
        Canvas c{int(W), int(H)};
        cairo_t* cr = c.cr();
        auto cover = [&](cairo_t* k) { RoundedRect(k, 6, 6, W - 12, H - 18, 14); };
        SoftShadow(cr, cover, 0, 3, 3.5, Alpha(Shadow, 0.6));
        // Cloth cover: one colour, since its edges repeat along the page.
        cover(cr);
        SetColor(cr, Hex(0x7E2F22));
        cairo_fill(cr);
        InnerShadow(cr, cover, 0, 0, 2.5, Alpha(Hex(0x2A0A04), 0.6));
        RoundedRect(cr, 7.5, 7.5, W - 15, H - 21, 12.5);
        cairo_set_line_width(cr, 1.3);
        cairo_set_source_rgba(cr, 1, 0.75, 0.6, 0.35);
        cairo_stroke(cr);
        // Page blocks: sheets stacked from the outermost one in.
        auto block = [&](double inset, bool left) {
            // The bottom moves in 1.3 times faster than the top, so the stacked edges step further
            // apart at the bottom.
            double top = 14 + inset, bottom = H - 22 - inset * 1.3;
            double x0 = left ? 16 + inset : gutter, x1 = left ? gutter : W - 16 - inset;
            double r = 7;
            if (left) RoundedRect4(cr, x0, top, x1 - x0, bottom - top, r, 0, 0, r);
            else RoundedRect4(cr, x0, top, x1 - x0, bottom - top, 0, r, r, 0);
        };
        // 128 pixels, the width and height of each repeating cell.
        static Canvas paper = PaperTexture(128, 12, Paper);
        const int sheets = 5;
        for (int i = 0; i < sheets; ++i) {
            double inset = i * 2.4;
            // The outermost sheet takes the darker tone; each sheet further in moves toward the
            // lighter one.
            Color tone = Mix(Hex(0xD9C49A), Hex(0xF6ECD4), double(i) / sheets);
            for (bool left : {true, false}) {
                block(inset, left);
                SetColor(cr, tone);
                cairo_fill_preserve(cr);
                cairo_set_line_width(cr, 0.8);
                cairo_set_source_rgba(cr, 0.45, 0.32, 0.15, 0.45);
                cairo_stroke(cr);
            }
        }
        // Top sheets with paper aligned to the repeating cells.
        for (bool left : {true, false}) {
            double x0 = left ? 28 : gutter, x1 = left ? gutter : W - 28;
            if (left) RoundedRect4(cr, x0, 26, x1 - x0, 190 - 26, 6, 0, 0, 6);
            else RoundedRect4(cr, x0, 26, x1 - x0, 190 - 26, 0, 6, 6, 0);
            // The texture is anchored at a repeating cell's corner, 48 or 272 across and 40 down.
            // Since its size equals the cell's, each 128-pixel cell holds exactly one period.
            SetTexture(cr, paper, left ? BookCols[1] : BookCols[3], BookRows[1]);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 0.9);
            cairo_set_source_rgba(cr, 0.5, 0.36, 0.18, 0.5);
            cairo_stroke(cr);
        }
        // The gutter: pages curve down into the spine.
        cairo_rectangle(cr, BookCols[2], 14, BookCols[3] - BookCols[2], 190 - 14 + 12);
        // The spine shading stays within column 3 and runs from y 14 to 202. Its stops are
        // symmetric about the gutter.
        cairo_pattern_t* gut = cairo_pattern_create_linear(BookCols[2], 0, BookCols[3], 0);
        AddStop(gut, 0.0, {0.35, 0.22, 0.08, 0});
        AddStop(gut, 0.3, {0.35, 0.22, 0.08, 0.05});
        AddStop(gut, 0.47, {0.35, 0.22, 0.08, 0.28});
        AddStop(gut, 0.5, {0.25, 0.14, 0.04, 0.45});
        AddStop(gut, 0.53, {0.35, 0.22, 0.08, 0.28});
        AddStop(gut, 0.7, {0.35, 0.22, 0.08, 0.05});
        AddStop(gut, 1.0, {0.35, 0.22, 0.08, 0});
        cairo_set_source(cr, gut);
        cairo_fill(cr);
        cairo_pattern_destroy(gut);
        // The highlights are 30 pixels to each side of the spine, spanning 188..200 and 248..260,
        // so they stay inside column 3 and off the repeating cells.
        for (double hx : {gutter - 30, gutter + 30}) {
            cairo_rectangle(cr, hx - 6, 26, 12, 190 - 26);
            cairo_pattern_t* hl = cairo_pattern_create_linear(hx - 6, 0, hx + 6, 0);
            AddStop(hl, 0, {1, 1, 1, 0});
            AddStop(hl, 0.5, {1, 1, 1, 0.22});
            AddStop(hl, 1, {1, 1, 1, 0});
            cairo_set_source(cr, hl);
            cairo_fill(cr);
            cairo_pattern_destroy(hl);
        }
        // Headband at the top of the spine
        RoundedRect(cr, gutter - 14, 8, 28, 9, 4);
        cairo_pattern_t* hb = cairo_pattern_create_linear(gutter - 14, 0, gutter + 14, 0);
        // Nine stops alternating between two colours give the headband its stripes.
        for (int i = 0; i <= 8; ++i) AddStop(hb, i / 8.0, (i % 2) ? Hex(0xF3E6C8) : Hex(0xB8402C));
        cairo_set_source(cr, hb);
        cairo_fill(cr);
        cairo_pattern_destroy(hb);
        // Ribbon bookmark hanging out at the bottom of the spine
        auto ribbon = [&](cairo_t* k) {
            cairo_move_to(k, gutter + 3, 176);
            cairo_line_to(k, gutter + 17, 176);
            // The ribbon runs from y 176 to H - 2, within row 3 and column 3.
            cairo_line_to(k, gutter + 19, H - 2);
            cairo_line_to(k, gutter + 11, H - 9);
            cairo_line_to(k, gutter + 3, H - 3);
            cairo_close_path(k);
        };
        SoftShadow(cr, ribbon, 1.5, 2, 1.5, Alpha(Shadow, 0.5));
        ribbon(cr);
        cairo_pattern_t* rb = cairo_pattern_create_linear(gutter + 3, 0, gutter + 19, 0);
        AddStop(rb, 0, Hex(0xF2C14E));
        AddStop(rb, 0.5, Hex(0xFFE39A));
        AddStop(rb, 1, Hex(0xD29A25));
        cairo_set_source(cr, rb);
        cairo_fill(cr);
        cairo_pattern_destroy(rb);
        return c;
    }();
    return sheet;
}

DrawFn BookTile(int col, int row) {
    return [col, row](Canvas& c) {
        // col and row are 1-based. Offsetting by the cell's negative corner puts that cell at the
        // canvas origin.
        cairo_set_source_surface(c.cr(), BookSheet().surface(), -BookCols[col - 1], -BookRows[row - 1]);
        cairo_paint(c.cr());
    };
}

// ----------------------------------------------------------------- pocket

// The pocket panel: a denim sheet whose right and lower edges are a stitched hem
// band (the corner, the two strips); the body repeats.
Canvas& PocketSheet() {
    // Built once and shared by the four pocket tiles.
    static Canvas sheet = [] {
        // edge = 216 leaves an 8-pixel transparent margin at the right and bottom. The fold sits
        // at S - band = 128, so 0..128 is the repeating body.
        const double S = 224, band = 96, edge = S - 8;
        Canvas c{int(S), int(S)};
        cairo_t* cr = c.cr();
        static Canvas denim = Denim(128, 8);
        // The outline starts at -60, so its top and left sides lie off the sheet and continue into
        // neighbouring tiles. Only the bottom-right corner is rounded, with radius 30.
        auto outline = [=](cairo_t* k) { RoundedRect4(k, -60, -60, edge + 60, edge + 60, 0, 0, 30, 0); };
        outline(cr);
        SetTexture(cr, denim, 0, 0);
        cairo_fill(cr);
        // The hem: a fold line where the band starts, darker towards the edge.
        double fold = S - band;
        // Clipping to the outline keeps the hem shading and stitches off the rounded corner.
        cairo_save(cr);
        outline(cr);
        cairo_clip(cr);
        // v = 0 shades the right band with a horizontal gradient; v = 1 shades the bottom band
        // with a vertical one.
        for (int v = 0; v < 2; ++v) {
            cairo_pattern_t* g = v ? cairo_pattern_create_linear(0, fold, 0, edge)
                                   : cairo_pattern_create_linear(fold, 0, edge, 0);
            AddStop(g, 0, {0, 0, 0.1, 0.0});
            AddStop(g, 0.75, {0, 0, 0.1, 0.05});
            AddStop(g, 1, {0, 0, 0.1, 0.35});
            // Both bands start off the sheet at -60 so the shading covers their whole length.
            if (v) cairo_rectangle(cr, -60, fold, edge + 60, edge - fold);
            else cairo_rectangle(cr, fold, -60, edge - fold, edge + 60);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
        // Fold lines
        cairo_set_line_width(cr, 2);
        // A dark line at fold + 1 and a light one at fold + 3 form an L that turns at the corner
        // of the body.
        cairo_set_source_rgba(cr, 0.05, 0.1, 0.2, 0.45);
        cairo_move_to(cr, -60, fold + 1);
        cairo_line_to(cr, fold + 1, fold + 1);
        cairo_line_to(cr, fold + 1, -60);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 1.2);
        cairo_set_source_rgba(cr, 0.8, 0.88, 1, 0.35);
        cairo_move_to(cr, -60, fold + 3);
        cairo_line_to(cr, fold + 3, fold + 3);
        cairo_line_to(cr, fold + 3, -60);
        cairo_stroke(cr);
        // Double orange stitching along the band and along the edge
        double dash[] = {5, 3}; // period 8 divides the 128-pixel repeat
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_width(cr, 2);
        // Stitches at p = 142, 150 and 202. rr is 4 for the first two, and those corners stay
        // square because p ≤ edge - 30 = 186. For p = 202, rr = 16 and the arc is centred at (186,
        // 186), the outline corner's centre, so the stitch runs 14 pixels inside the rounded edge.
        for (double d : {14.0, 22.0, band - 22}) {
            double p = fold + d, rr = std::max(4.0, 30 - (edge - p));
            cairo_move_to(cr, -60, p);
            cairo_line_to(cr, p - rr, p);
            if (p > edge - 30) cairo_arc_negative(cr, p - rr, p - rr, rr, M_PI / 2, 0);
            else cairo_line_to(cr, p, p);
            cairo_line_to(cr, p, -60);
            SetColor(cr, Hex(0xE9A23B));
            cairo_stroke(cr);
        }
        // restore also clears the dash, so the outline below is a solid line.
        cairo_restore(cr);
        outline(cr);
        cairo_set_line_width(cr, 1.5);
        cairo_set_source_rgba(cr, 0.05, 0.08, 0.15, 0.7);
        cairo_stroke(cr);
        return c;
    }();
    return sheet;
}

DrawFn PocketTile(int x, int y) {
    return [x, y](Canvas& c) {
        // x and y are pixel offsets into the sheet. The right and bottom strips start at 128,
        // where the hem begins.
        cairo_set_source_surface(c.cr(), PocketSheet().surface(), -x, -y);
        cairo_paint(c.cr());
    };
}

} // namespace

// Outer entry point to the framed-paper look; the seed is fixed at 0.
void DrawFramedPaper(cairo_t* cr, double x, double y, double w, double h, double radius, double frame) {
    FramedPaper(cr, x, y, w, h, radius, frame, 0);
}

// Maps each asset path to the function that draws it.
void AddSceneArt(Registry& r) {
    r["menu/lenolium.jpg"] = Floor;
    r["menu/window_standart_2_2.png"] = BoardBack;
    r["menu/white_plain.png"] = WhitePlain;
    r["menu/QSadow.png"] = ShadowPlate;
    r["menu/Border.png"] = Rail;
    r["menu/up_panel.png"] = [](Canvas& c) { TopPlate(c, 22, true); };
    r["menu/change_player.png"] = ChangePlayerTag;
    r["menu/menu_panel.png"] = MenuPanel;
    r["menu/left_corner.png"] = Pencils;
    r["menu/right_corner.png"] = FlashDrive;
    r["level/PlayPanel.png"] = PlayPanel;
    r["level/score_panel.png"] = ScorePanel;
    r["gui/window_standart.png"] = [](Canvas& c) { Window(c, 13, 32); };
    r["gui/window_mini.png"] = [](Canvas& c) { Window(c, 11, 28); };
    // Registers the 15 book tiles as "book/col-row.png", column first.
    for (int col = 1; col <= 5; ++col)
        for (int row = 1; row <= 3; ++row)
            r["book/" + std::to_string(col) + "-" + std::to_string(row) + ".png"] = BookTile(col, row);
    // The first number in the name is the column: 2 selects x = 128 and the right strip, and "2-2"
    // is the corner.
    r["pocket/pocket1-1.png"] = PocketTile(0, 0);
    r["pocket/pocket2-1.png"] = PocketTile(128, 0);
    r["pocket/pocket1-2.png"] = PocketTile(0, 128);
    r["pocket/pocket2-2.png"] = PocketTile(128, 128);
}

} // namespace art
