// Trophy cups (seven kinds, one picture per level), the win dialog's results
// card and the particle images.
#include <cmath>

#include "Art.h"
#include "Icons.h"

namespace art {
namespace {

using namespace palette;

// Draws the trophy cups, the win dialog's results card and the white particle images with cairo,
// and registers each one under its output path. Trophy builds a cup from three path lambdas (bowl,
// stem and plinth). They are traced together once for the drop shadow and then one by one for
// filling, so the shadow and the parts share the same outlines. The level picks a metal from
// Metals and how many plinth stars are lit. AddTrophyArt binds each kind and level into a Registry
// callback that receives the canvas to paint. Most particle images draw in white over Glow, a
// radial fade.
const Color Shadow = Hex(0x2E1A0A);

// Three tones of one metal; MetalFill spreads them across a horizontal gradient.
struct Metal {
    Color light, mid, dark;
};

// Metals by level: bronze, silver, gold, platinum, ruby, emerald.
const Metal Metals[6] = {
    {Hex(0xF4C08A), Hex(0xC07A3A), Hex(0x6E3E16)}, {Hex(0xFFFFFF), Hex(0xBFC6CF), Hex(0x6A727C)},
    {Hex(0xFFF3B0), Hex(0xE9B52A), Hex(0x8A5E08)}, {Hex(0xF2FBFF), Hex(0x9CCFEA), Hex(0x3E6E8C)},
    {Hex(0xFFD0D6), Hex(0xD8465A), Hex(0x6E1020)}, {Hex(0xD8FFE8), Hex(0x3DBB78), Hex(0x0E5A32)},
};

// Sets a left-to-right gradient from x0 to x1 as the source: dark at both edges and brightest
// about a quarter of the way in, so round parts look lit from the left. The pattern is released
// right after cairo_set_source, which holds its own reference. The caller then builds a path and
// fills or strokes it.
void MetalFill(cairo_t* cr, const Metal& m, double x0, double x1) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
    AddStop(g, 0, m.dark);
    AddStop(g, 0.28, m.light);
    AddStop(g, 0.5, m.mid);
    AddStop(g, 0.85, m.dark);
    AddStop(g, 1, Darker(m.dark, 0.2));
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
}

// Paints one cup in fixed pixel positions from y 14 down to 108, centred on the canvas width.
// level 1 picks Metals[0], and it also sets how many of the levels stars are lit. crown replaces
// the star row with one large star.
void Trophy(Canvas& c, IconFn emblem, const Color& enamel, int level, int levels, bool crown = false) {
    cairo_t* cr = c.cr();
    // std::min caps the index at the last metal, so any level above 6 still uses Metals[5].
    const Metal& m = Metals[std::min(level, 6) - 1];
    double cx = c.width() / 2.0;
    // The outline lambdas take the context as a parameter, so SoftShadow can trace them through
    // the context it passes in, and the code below can trace them into cr.
    auto bowl = [=](cairo_t* k) {
        cairo_move_to(k, cx - 30, 14);
        cairo_line_to(k, cx + 30, 14);
        cairo_curve_to(k, cx + 30, 48, cx + 18, 66, cx, 68);
        cairo_curve_to(k, cx - 18, 66, cx - 30, 48, cx - 30, 14);
        cairo_close_path(k);
    };
    auto stem = [=](cairo_t* k) {
        cairo_move_to(k, cx - 5, 66);
        cairo_line_to(k, cx + 5, 66);
        cairo_curve_to(k, cx + 5, 76, cx + 14, 80, cx + 16, 86);
        cairo_line_to(k, cx - 16, 86);
        cairo_curve_to(k, cx - 14, 80, cx - 5, 76, cx - 5, 66);
        cairo_close_path(k);
    };
    auto plinth = [=](cairo_t* k) { RoundedRect(k, cx - 34, 86, 68, 22, 5); };
    // One combined silhouette is shadowed before any metal is painted, so a single shadow lies
    // under the whole cup rather than one under each part.
    SoftShadow(
        cr,
        [&](cairo_t* k) {
            bowl(k);
            stem(k);
            plinth(k);
        },
        2, 3, 2.5, Alpha(Shadow, 0.5));
    // Handles
    cairo_set_line_width(cr, 5);
    // new_sub_path stops each arc from being joined by a straight line to the previous point. Each
    // handle spans just over a half circle on the outer side of the bowl.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx - 28, 30, 11, M_PI / 2 - 0.3, 3 * M_PI / 2 + 0.3);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + 28, 30, 11, -M_PI / 2 - 0.3, M_PI / 2 + 0.3);
    // Handles are stroked first and the stem next, so the bowl, painted last, covers their inner
    // ends.
    MetalFill(cr, m, cx - 44, cx + 44);
    cairo_stroke(cr);
    stem(cr);
    MetalFill(cr, m, cx - 16, cx + 16);
    cairo_fill(cr);
    bowl(cr);
    MetalFill(cr, m, cx - 30, cx + 30);
    cairo_fill(cr);
    // Rim
    cairo_save(cr);
    // The ellipse is drawn as a unit circle under a scaled matrix. Restoring before the fill keeps
    // the traced path but brings back the normal transform for later drawing.
    cairo_translate(cr, cx, 14);
    cairo_scale(cr, 30, 4.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColor(cr, m.dark);
    cairo_fill(cr);
    // A smaller, darker ellipse just below the rim centre reads as the open inside of the cup.
    cairo_save(cr);
    cairo_translate(cr, cx, 14.5);
    cairo_scale(cr, 27, 3);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColor(cr, Darker(m.dark, 0.3));
    cairo_fill(cr);
    // Enamel plaque with the kind's emblem
    double ey = 38, er = 14;
    cairo_arc(cr, cx, ey, er + 2.5, 0, 2 * M_PI);
    SetColor(cr, m.light);
    cairo_fill(cr);
    cairo_arc(cr, cx, ey, er, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, ey - er, 0, ey + er);
    AddStop(g, 0, Lighter(enamel, 0.25));
    AddStop(g, 1, Darker(enamel, 0.25));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    IconStyle style;
    style.shadowAlpha = 0.3;
    // er * 1.55 passes 21.7 as the icon size, against a plaque 28 pixels across.
    DrawIcon(cr, emblem, cx, ey, er * 1.55, style);
    // Shine across the bowl
    cairo_save(cr);
    bowl(cr);
    // Clipping to the bowl keeps the highlight stroke off the handles and the background; the
    // restore below removes the clip.
    cairo_clip(cr);
    cairo_move_to(cr, cx - 22, 16);
    cairo_curve_to(cr, cx - 24, 36, cx - 16, 52, cx - 8, 60);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Wooden plinth with one star per level
    plinth(cr);
    cairo_pattern_t* wood = cairo_pattern_create_linear(0, 86, 0, 108);
    AddStop(wood, 0, Hex(0x8A5028));
    AddStop(wood, 1, Hex(0x4E2A10));
    cairo_set_source(cr, wood);
    cairo_fill(cr);
    cairo_pattern_destroy(wood);
    cairo_rectangle(cr, cx - 34, 86, 68, 2);
    cairo_set_source_rgba(cr, 1, 0.85, 0.6, 0.35);
    cairo_fill(cr);
    IconStyle starStyle;
    starStyle.fill = Hex(0xFFF0A0);
    starStyle.fillBottom = Hex(0xF0B020);
    starStyle.shadowAlpha = 0.5;
    if (crown) {
        DrawIcon(cr, icon::Star, cx, 97, 16, starStyle);
    } else {
        // Stars sit at most 11 pixels apart and close up so the row fits in 60 pixels: 5 levels
        // give 11, 6 levels give 10.
        double step = std::min(11.0, 60.0 / levels);
        for (int i = 0; i < levels; ++i) {
            // Centres the row on cx. With levels = 4 and step 11, the offsets are -16.5, -5.5, 5.5
            // and 16.5.
            double sx = cx + (i - (levels - 1) / 2.0) * step;
            IconStyle st = starStyle;
            // Stars past the reached level become dim, shadowless dark slots, so level 2 of 4
            // shows two lit stars and two unlit ones.
            if (i >= level) {
                st.fill = st.fillBottom = Hex(0x3A2010);
                st.shadowAlpha = 0;
                st.opacity = 0.6;
            }
            DrawIcon(cr, icon::Star, sx, 97, step * 0.95, st);
        }
    }
}

// Paints the results card background: a framed paper sheet, dashed dividers that split it into two
// upper cells and one lower cell, and faint watermark icons in the cells. Positions are fixed
// pixels, apart from those measured from the right edge W.
void ResultsCard(Canvas& c) {
    cairo_t* cr = c.cr();
    double W = c.width(), H = c.height();
    DrawFramedPaper(cr, 8, 4, W - 16, H - 14, 26, 9);
    // Cells: pieces and score side by side, the time below.
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 0.55, 0.36, 0.16, 0.45);
    double dash[] = {6, 4};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, W / 2, 26);
    cairo_line_to(cr, W / 2, 128);
    cairo_move_to(cr, 40, 138);
    cairo_line_to(cr, W - 40, 138);
    cairo_stroke(cr);
    // Clears the dash pattern so that later strokes on this context are solid again.
    cairo_set_dash(cr, nullptr, 0, 0);
    IconStyle faint;
    faint.fill = faint.fillBottom = Hex(0xC8A070);
    faint.shadowAlpha = 0;
    faint.opacity = 0.35;
    DrawIcon(cr, icon::Piece, 52, 64, 44, faint);
    DrawIcon(cr, icon::Star, W - 52, 64, 40, faint);
    DrawIcon(cr, icon::Hourglass, 120, 196, 46, faint);
    DrawIcon(cr, icon::Hourglass, W - 120, 196, 46, faint);
}

// White particle images: the game tints them.
void Glow(cairo_t* cr, double cx, double cy, double r, double alpha) {
    // Alpha falls from alpha at the centre to 35% of it at 0.4 r, and to zero at r. The arc limits
    // the fill to the circle that the gradient covers.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    AddStop(g, 0, {1, 1, 1, alpha});
    AddStop(g, 0.4, {1, 1, 1, alpha * 0.35});
    AddStop(g, 1, {1, 1, 1, 0});
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A four-pointed star over a glow, plus a smaller one turned by 45 degrees, gives an eight-pointed
// twinkle. Sizes come from the canvas width alone.
void Sparkle(Canvas& c) {
    cairo_t* cr = c.cr();
    double s = c.width(), m = s / 2;
    Glow(cr, m, m, m * 0.9, 0.8);
    StarPath(cr, m, m, m * 0.95, m * 0.12, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
    StarPath(cr, m, m, m * 0.5, m * 0.1, 4, M_PI / 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
}

// Filling and then stroking the same path with round joins widens the five-pointed star by half of
// the line width (6% of the size) and rounds its tips. The centre is moved down by 4% of the half
// size.
void SoftStar(Canvas& c) {
    cairo_t* cr = c.cr();
    double s = c.width(), m = s / 2;
    Glow(cr, m, m, m * 0.95, 0.7);
    StarPath(cr, m, m * 1.04, m * 0.7, m * 0.3, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, s * 0.06);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

// Unlike the other particle images, this one is coloured: a gold halo that fades to transparent at
// the edge, under a gold star icon.
void BonusStar(Canvas& c) {
    cairo_t* cr = c.cr();
    double s = c.width(), m = s / 2;
    cairo_pattern_t* g = cairo_pattern_create_radial(m, m, 0, m, m, m);
    AddStop(g, 0, Alpha(Hex(0xFFE680), 0.8));
    AddStop(g, 1, Alpha(Hex(0xFFB000), 0));
    cairo_arc(cr, m, m, m, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    IconStyle style;
    style.fill = Hex(0xFFF4A0);
    style.fillBottom = Hex(0xF29A10);
    style.shadowAlpha = 0.35;
    DrawIcon(cr, icon::Star, m, m, s * 0.78, style);
}

// A six-armed snowflake: a spoke every 60 degrees out to 78% of the half size, each with two pairs
// of side branches and a dot at the centre.
void Crystal(Canvas& c) {
    cairo_t* cr = c.cr();
    double s = c.width(), m = s / 2;
    Glow(cr, m, m, m * 0.8, 0.55);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3, ca = std::cos(a), sa = std::sin(a);
        cairo_set_line_width(cr, s * 0.055);
        cairo_move_to(cr, m, m);
        cairo_line_to(cr, m + ca * m * 0.78, m + sa * m * 0.78);
        cairo_stroke(cr);
        for (double t : {0.42, 0.62}) {
            // Branches start at 42% and 62% of the half size along a spoke and get shorter further
            // out: l is 0.228 m for the inner pair and 0.108 m for the outer pair.
            double bx = m + ca * m * t, by = m + sa * m * t, l = m * (0.8 - t) * 0.6;
            cairo_set_line_width(cr, s * 0.035);
            for (int side : {-1, 1}) {
                // Each branch leans 45 degrees to one side of its spoke.
                double b = a + side * M_PI / 4;
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx + std::cos(b) * l, by + std::sin(b) * l);
            }
            cairo_stroke(cr);
        }
    }
    cairo_arc(cr, m, m, s * 0.06, 0, 2 * M_PI);
    cairo_fill(cr);
}

} // namespace

// Registers one Trophy per kind and level, named from base plus the level number; a kind with 3
// levels yields entries ending in 1.png, 2.png and 3.png. It also registers one crowned cup, the
// card and the particle images.
void AddTrophyArt(Registry& r) {
    struct Kind {
        const char* base;
        IconFn emblem;
        uint32_t enamel;
        int levels;
    } kinds[] = {
        {"trofi_sobiratel", icon::Piece, 0xF29A2E, 5},     {"trofi_master", icon::Star, 0x3A86D0, 3},
        {"trofi_terpenie", icon::Mountain, 0x4FB04A, 4},   {"trofi_meditaciya", icon::Hourglass, 0x8A5AC8, 4},
        {"trofi_nepostoyanstvo", icon::Pictures, 0x2AA6A0, 4}, {"trofi_mudrec", icon::Owl, 0x9A6A3A, 6},
    };
    for (const auto& k : kinds)
        for (int level = 1; level <= k.levels; ++level)
            r[std::string("trofei/") + k.base + std::to_string(level) + ".png"] = [k, level](Canvas& c) {
                Trophy(c, k.emblem, Hex(k.enamel), level, k.levels);
            };
    // level 3 selects the gold metal. With crown set, the star row is replaced by one large star,
    // so levels is never read.
    r["trofei/trofi_povelitel.png"] = [](Canvas& c) { Trophy(c, icon::Crown, Hex(0xC83A4A), 3, 1, true); };
    r["gui/complit_tablica.png"] = ResultsCard;
    r["effects/1trackbar_but.png"] = Sparkle;
    r["effects/cursor_stars1.png"] = SoftStar;
    r["effects/bonus.png"] = BonusStar;
    r["effects/ice_piece.png"] = Crystal;
}

} // namespace art
