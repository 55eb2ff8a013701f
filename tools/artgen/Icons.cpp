/*
 * Draws flat pictograms in a 100 by 100 box with whatever cairo source is current, then composites
 * one onto a larger picture. The icon functions only build paths and fill or stroke them; Line and
 * SoftPolygon cover rounded strokes and rounded polygons, Cut erases along a shape to open holes,
 * and Faded paints part of an icon at lower opacity. DrawIcon runs an icon twice into full-size
 * Canvas layers, once with a gradient and once in black for a blurred shadow, copying the caller's
 * transform so positions match. Erased holes therefore only clear the icon's own layer, never the
 * caller's picture.
 */
#include "Icons.h"

#include <cmath>

namespace art {
namespace {

// Width and cap are set on cr without save/restore, so they stay in force for whatever the caller
// draws next.
void Line(cairo_t* cr, double x1, double y1, double x2, double y2, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
}

// Fills a polygon with rounded corners (the outline is also stroked with round joins).
void SoftPolygon(cairo_t* cr, std::initializer_list<double> xy, double round) {
    // xy holds flat x, y pairs. The stroke after the fill uses the same source, so the shape grows
    // by round / 2 on every side and its corners turn into arcs of that radius. Play's round of 12
    // adds 6 units all round.
    auto p = xy.begin();
    cairo_move_to(cr, p[0], p[1]);
    for (size_t i = 2; i < xy.size(); i += 2) cairo_line_to(cr, p[i], p[i + 1]);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, round);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

// Runs `cut` with the CLEAR operator: removes paint along what it draws.
template <class F>
void Cut(cairo_t* cr, F cut) {
    // The save/restore brings back the previous operator. Line width, dash or cap set inside `cut`
    // are dropped with it, so callers can style the cut freely.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cut();
    cairo_restore(cr);
}

// Draws with `draw` at the given opacity, keeping the current source afterwards.
template <class F>
void Faded(cairo_t* cr, double alpha, F draw) {
    // pop_group_to_source replaces the source, so the old one is referenced first to outlive that.
    // Inside the group `draw` still paints with the old source, and the whole group is then
    // painted once at `alpha`. Overlaps inside it therefore do not get darker.
    cairo_pattern_t* src = cairo_pattern_reference(cairo_get_source(cr));
    cairo_push_group(cr);
    draw();
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_set_source(cr, src);
    cairo_pattern_destroy(src);
}

// A filled ridge with three peaks at fixed fractions of the box, plus a sun disc. For Ghost's box
// (20, 28, 60, 46) the sun sits at about (66.8, 37.2) with radius about 6.
void Mountains(cairo_t* cr, double x, double y, double w, double h) {
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x + w * 0.32, y + h * 0.35);
    cairo_line_to(cr, x + w * 0.52, y + h * 0.68);
    cairo_line_to(cr, x + w * 0.7, y + h * 0.48);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_arc(cr, x + w * 0.78, y + h * 0.2, h * 0.13, 0, 2 * M_PI);
    cairo_fill(cr);
}

} // namespace

namespace icon {

void Play(cairo_t* cr) { SoftPolygon(cr, {34, 20, 34, 80, 82, 50}, 12); }

// Each of the 8 teeth owns a 45° sector; half is 22.5°. The base corners sit at ±0.95 half on the
// root circle (radius 33) and the tip corners at ±0.45 half at radius 45. The arc then follows the
// root circle to the next tooth's base, a gap of only 0.1 half. The new sub-path makes the first
// line_to act as a move_to.
void Gear(cairo_t* cr) {
    const int teeth = 8;
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth; ++i) {
        double a = i * 2 * M_PI / teeth;
        double half = M_PI / teeth;
        double pts[4][2] = {{a - half * 0.95, 33}, {a - half * 0.45, 45}, {a + half * 0.45, 45}, {a + half * 0.95, 33}};
        for (auto& p : pts) cairo_line_to(cr, 50 + p[1] * std::cos(p[0]), 50 + p[1] * std::sin(p[0]));
        cairo_arc(cr, 50, 50, 33, a + half * 0.95, a + 2 * half - half * 0.95);
    }
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 4);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    // Clears the axle hole of radius 14 through the body just filled.
    Cut(cr, [&] {
        cairo_arc(cr, 50, 50, 14, 0, 2 * M_PI);
        cairo_fill(cr);
    });
}

// The frame stroke leaves the right side open between y 22 and 78 so the arrow passes through.
void Door(cairo_t* cr) {
    // Frame, then the open leaf, then an arrow leaving through it.
    cairo_set_line_width(cr, 7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 52, 22);
    cairo_line_to(cr, 52, 12);
    cairo_line_to(cr, 16, 12);
    cairo_line_to(cr, 16, 88);
    cairo_line_to(cr, 52, 88);
    cairo_line_to(cr, 52, 78);
    cairo_stroke(cr);
    // The leaf reaches down to y 96, below the frame, so it reads as swung open.
    SoftPolygon(cr, {16, 12, 40, 20, 40, 96, 16, 88}, 4);
    SoftPolygon(cr, {44, 42, 66, 42, 66, 28, 90, 50, 66, 72, 66, 58, 44, 58}, 6);
    // The knob is a hole in the leaf.
    Cut(cr, [&] {
        cairo_arc(cr, 34, 56, 3.5, 0, 2 * M_PI);
        cairo_fill(cr);
    });
}

void Scissors(cairo_t* cr) {
    cairo_set_line_width(cr, 8);
    // Each ring is stroked on its own path; after a stroke there is no current point, so the
    // second arc starts without a joining line.
    cairo_arc(cr, 30, 74, 12, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_arc(cr, 70, 74, 12, 0, 2 * M_PI);
    cairo_stroke(cr);
    SoftPolygon(cr, {36, 64, 44, 68, 72, 12, 66, 10}, 3);
    SoftPolygon(cr, {64, 64, 56, 68, 28, 12, 34, 10}, 3);
    // The pivot hole at (50, 42) lies where the two blades cross.
    Cut(cr, [&] {
        cairo_arc(cr, 50, 42, 3.5, 0, 2 * M_PI);
        cairo_fill(cr);
    });
}

void Podium(cairo_t* cr) {
    // All three blocks end at y 88 (46 + 42, 60 + 28, 68 + 20), so they stand on one floor with
    // the tallest in the middle. A single fill paints all three.
    RoundedRect4(cr, 37, 46, 26, 42, 4, 4, 0, 0);
    RoundedRect4(cr, 10, 60, 25, 28, 4, 4, 0, 0);
    RoundedRect4(cr, 65, 68, 25, 20, 4, 4, 0, 0);
    cairo_fill(cr);
    StarPath(cr, 50, 25, 17, 7.5, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 3);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

// The bowl runs from a flat rim at y 14 down to a point at (50, 60), where the stem starts.
void Cup(cairo_t* cr) {
    // Bowl
    cairo_move_to(cr, 24, 14);
    cairo_line_to(cr, 76, 14);
    cairo_curve_to(cr, 76, 44, 66, 58, 50, 60);
    cairo_curve_to(cr, 34, 58, 24, 44, 24, 14);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Handles
    cairo_set_line_width(cr, 6);
    // The left handle is the left half circle (90° to 270°), the right handle the right half.
    cairo_arc(cr, 24, 30, 11, M_PI / 2, 3 * M_PI / 2);
    cairo_stroke(cr);
    cairo_arc(cr, 76, 30, 11, -M_PI / 2, M_PI / 2);
    cairo_stroke(cr);
    // Stem and base
    cairo_rectangle(cr, 44, 58, 12, 16);
    cairo_fill(cr);
    RoundedRect(cr, 28, 74, 44, 14, 4);
    cairo_fill(cr);
    // The star is cut out of the bowl, so it shows as a hole.
    Cut(cr, [&] {
        StarPath(cr, 50, 32, 11, 4.8, 5);
        cairo_fill(cr);
    });
}

void PieceCheck(cairo_t* cr) {
    PiecePath(cr, 20, 24, 56, 1, 1, 0, 0);
    cairo_fill(cr);
    // The tick is erased out of the piece; its round cap and join vanish with the Cut's restore.
    Cut(cr, [&] {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_move_to(cr, 33, 54);
        cairo_line_to(cr, 45, 66);
        cairo_line_to(cr, 66, 40);
        cairo_set_line_width(cr, 9);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    });
}

void Check(cairo_t* cr) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 15);
    cairo_move_to(cr, 22, 52);
    cairo_line_to(cr, 42, 72);
    cairo_line_to(cr, 80, 28);
    cairo_stroke(cr);
}

void Cross(cairo_t* cr) {
    Line(cr, 28, 28, 72, 72, 15);
    Line(cr, 72, 28, 28, 72, 15);
}

void Plus(cairo_t* cr) {
    Line(cr, 50, 22, 50, 78, 15);
    Line(cr, 22, 50, 78, 50, 15);
}

void Minus(cairo_t* cr) { Line(cr, 22, 50, 78, 50, 15); }

// Both arrows hold the same points mirrored about x = 50.
void ArrowRight(cairo_t* cr) { SoftPolygon(cr, {16, 40, 50, 40, 50, 20, 86, 50, 50, 80, 50, 60, 16, 60}, 8); }

void ArrowLeft(cairo_t* cr) { SoftPolygon(cr, {84, 40, 50, 40, 50, 20, 14, 50, 50, 80, 50, 60, 84, 60}, 8); }

void Trash(cairo_t* cr) {
    RoundedRect(cr, 20, 18, 60, 10, 3);
    cairo_fill(cr);
    cairo_set_line_width(cr, 6);
    RoundedRect(cr, 40, 9, 20, 12, 4);
    cairo_stroke(cr);
    SoftPolygon(cr, {26, 33, 74, 33, 69, 88, 31, 88}, 6);
    // Three slots erased from the can body; the outer two lean slightly inward toward the bottom.
    Cut(cr, [&] {
        Line(cr, 39, 44, 40, 78, 5);
        Line(cr, 50, 44, 50, 78, 5);
        Line(cr, 61, 44, 60, 78, 5);
    });
}

void Pocket(cairo_t* cr) {
    SoftPolygon(cr, {20, 16, 80, 16, 80, 64, 50, 86, 20, 64}, 8);
    // The dash pattern is set inside the Cut, so it is discarded afterwards and does not dash
    // later strokes.
    Cut(cr, [&] {
        double dash[] = {5, 4};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, 27, 30);
        cairo_line_to(cr, 73, 30);
        cairo_stroke(cr);
        cairo_move_to(cr, 27, 38);
        cairo_line_to(cr, 73, 38);
        cairo_line_to(cr, 73, 60);
        cairo_line_to(cr, 50, 77);
        cairo_line_to(cr, 27, 60);
        cairo_close_path(cr);
        cairo_stroke(cr);
    });
}

void PocketClose(cairo_t* cr) {
    // Two chevrons pointing to the top-left corner: "slide the pocket back".
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 12);
    // The second chevron is the first moved 24 units down and right.
    for (double d : {0.0, 24.0}) {
        cairo_move_to(cr, 30 + d, 66 + d);
        cairo_line_to(cr, 30 + d, 30 + d);
        cairo_line_to(cr, 66 + d, 30 + d);
        cairo_stroke(cr);
    }
}

namespace {
// A picture frame growing from the top-left corner: small, middle, large.
void SizeIcon(cairo_t* cr, double side) {
    // The frame is side wide and 0.8 side high. For Size1 (side 40) the outer box is 40 by 32 and
    // the inner window 26 by 18.
    double x = 12, y = 12;
    RoundedRect(cr, x, y, side, side * 0.8, 7);
    cairo_fill(cr);
    // The window is cleared first; painting it at 0.6 over still-opaque paint would change
    // nothing.
    Cut(cr, [&] {
        cairo_rectangle(cr, x + 7, y + 7, side - 14, side * 0.8 - 14);
        cairo_fill(cr);
    });
    // Refilling the cleared window at 60% makes the inside a paler tint of the same source.
    Faded(cr, 0.6, [&] {
        cairo_rectangle(cr, x + 7, y + 7, side - 14, side * 0.8 - 14);
        cairo_fill(cr);
    });
}
} // namespace

void Size1(cairo_t* cr) { SizeIcon(cr, 40); }
void Size2(cairo_t* cr) { SizeIcon(cr, 58); }
void Size3(cairo_t* cr) { SizeIcon(cr, 76); }

void Ghost(cairo_t* cr) {
    double dash[] = {9, 6};
    // The dash stays inside save/restore so the faded mountains after it are untouched.
    cairo_save(cr);
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 6);
    RoundedRect(cr, 12, 18, 76, 64, 8);
    cairo_stroke(cr);
    cairo_restore(cr);
    Faded(cr, 0.55, [&] { Mountains(cr, 20, 28, 60, 46); });
}

void Window(cairo_t* cr) {
    RoundedRect(cr, 10, 16, 80, 68, 9);
    cairo_fill(cr);
    // The view is cleared, then refilled only with mountains; the clip keeps them within the view.
    Cut(cr, [&] {
        cairo_rectangle(cr, 17, 32, 66, 45);
        cairo_fill(cr);
    });
    cairo_save(cr);
    cairo_rectangle(cr, 17, 32, 66, 45);
    cairo_clip(cr);
    Mountains(cr, 17, 38, 66, 40);
    cairo_restore(cr);
    // Two dots erased from the title bar above the view.
    Cut(cr, [&] {
        cairo_arc(cr, 78, 24, 3.2, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_arc(cr, 68, 24, 3.2, 0, 2 * M_PI);
        cairo_fill(cr);
    });
}

void Bulb(cairo_t* cr) {
    cairo_move_to(cr, 38, 66);
    cairo_curve_to(cr, 38, 56, 24, 50, 24, 36);
    cairo_curve_to(cr, 24, 20, 36, 9, 50, 9);
    cairo_curve_to(cr, 64, 9, 76, 20, 76, 36);
    cairo_curve_to(cr, 76, 50, 62, 56, 62, 66);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Both bands are added to one path and filled together.
    RoundedRect(cr, 38, 70, 24, 7, 3);
    RoundedRect(cr, 38, 80, 24, 7, 3);
    cairo_fill(cr);
    RoundedRect(cr, 43, 89, 14, 6, 3);
    cairo_fill(cr);
    // The highlight arc is cut from the glass, so it shows as a gap, not a light stroke.
    Cut(cr, [&] {
        cairo_set_line_width(cr, 4.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_arc(cr, 50, 36, 16, M_PI * 1.05, M_PI * 1.55);
        cairo_stroke(cr);
    });
}

void Sort(cairo_t* cr) {
    for (double x : {12.0, 64.0})
        for (double y : {12.0, 64.0}) {
            RoundedRect(cr, x, y, 24, 24, 5);
            cairo_fill(cr);
        }
    cairo_arc(cr, 50, 50, 7, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int i = 0; i < 4; ++i) {
        // i selects the quadrant: 0 gives (-1, -1), 1 gives (1, -1), 2 gives (-1, 1) and 3 gives
        // (1, 1). Each shaft runs from 9 to 20 units out along the diagonal.
        double sx = (i % 2) ? 1 : -1, sy = (i / 2) ? 1 : -1;
        Line(cr, 50 + sx * 9, 50 + sy * 9, 50 + sx * 20, 50 + sy * 20, 5);
        cairo_set_line_width(cr, 5);
        // The arrow head is an L whose corner sits at 21 units on both axes, pointing into that
        // corner's square.
        cairo_move_to(cr, 50 + sx * 12, 50 + sy * 21);
        cairo_line_to(cr, 50 + sx * 21, 50 + sy * 21);
        cairo_line_to(cr, 50 + sx * 21, 50 + sy * 12);
        cairo_stroke(cr);
    }
}

void Magnifier(cairo_t* cr) {
    cairo_set_line_width(cr, 10);
    cairo_arc(cr, 42, 42, 25, 0, 2 * M_PI);
    cairo_stroke(cr);
    Line(cr, 61, 61, 84, 84, 15);
    // The lens is filled at 30% inside the ring's inner edge (radius 25 - 5 = 20).
    Faded(cr, 0.3, [&] {
        cairo_arc(cr, 42, 42, 20, 0, 2 * M_PI);
        cairo_fill(cr);
    });
}

void Border(cairo_t* cr) {
    RoundedRect(cr, 12, 12, 76, 76, 7);
    cairo_rectangle(cr, 32, 32, 36, 36);
    // Even-odd turns the inner square into a hole, leaving a frame band from 12 to 32 units in
    // from each edge. The rule is restored at once because it is not covered by any save/restore.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Erasing thin strokes at 37 and 63 across every side of the band splits it into separate
    // pieces.
    Cut(cr, [&] {
        cairo_set_line_width(cr, 3.5);
        for (double v : {37.0, 63.0}) {
            cairo_move_to(cr, v, 12);
            cairo_line_to(cr, v, 32);
            cairo_move_to(cr, v, 68);
            cairo_line_to(cr, v, 88);
            cairo_move_to(cr, 12, v);
            cairo_line_to(cr, 32, v);
            cairo_move_to(cr, 68, v);
            cairo_line_to(cr, 88, v);
        }
        cairo_stroke(cr);
    });
    // Knobs into the empty middle.
    for (int i = 0; i < 4; ++i) {
        // Knob centres sit 20 units from the middle at 0°, 90°, 180° and 270°. With radius 6 they
        // span 14 to 26, crossing the hole's edge at 18.
        double a = i * M_PI / 2;
        cairo_arc(cr, 50 + 20 * std::cos(a), 50 + 20 * std::sin(a), 6, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void People(cairo_t* cr) {
    // Adds a head circle and a rounded shoulder shape as sub-paths, scaled by head radius r; the
    // shoulders span ±1.7 r and reach down to y + 3 r.
    auto person = [&](double x, double y, double r) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_move_to(cr, x - 1.7 * r, y + 3 * r);
        cairo_curve_to(cr, x - 1.7 * r, y + 1.5 * r, x - r, y + 1.05 * r, x, y + 1.05 * r);
        cairo_curve_to(cr, x + r, y + 1.05 * r, x + 1.7 * r, y + 1.5 * r, x + 1.7 * r, y + 3 * r);
        cairo_close_path(cr);
    };
    Faded(cr, 0.65, [&] {
        person(66, 30, 13);
        cairo_fill(cr);
    });
    // Erasing a wide outline of the front person after the faded back one opens a gap between
    // them. The front person is then filled into the gap's centre.
    Cut(cr, [&] {
        person(40, 36, 17);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    });
    person(40, 36, 17);
    cairo_fill(cr);
}

void Rotate(cairo_t* cr) {
    cairo_set_line_width(cr, 10);
    // The arc sweeps 288°. Its start, at 243°, is about (37.3, 27.1), and the arrowhead is placed
    // there.
    cairo_arc(cr, 50, 52, 28, M_PI * 1.35, M_PI * 2.95);
    cairo_stroke(cr);
    double a = M_PI * 1.35;
    double x = 50 + 28 * std::cos(a), y = 52 + 28 * std::sin(a);
    SoftPolygon(cr, {x - 17, y - 4, x + 9, y - 16, x + 5, y + 13}, 4);
}

void NoRotate(cairo_t* cr) {
    Faded(cr, 0.55, [&] { Rotate(cr); });
    // An 18-wide band is erased before a 9-wide slash is drawn, so 4.5 units of gap remain on each
    // side of the slash.
    Cut(cr, [&] { Line(cr, 18, 84, 82, 20, 18); });
    Line(cr, 18, 84, 82, 20, 9);
}

void Piece(cairo_t* cr) {
    PiecePath(cr, 22, 24, 54, 1, 1, -1, 0);
    cairo_fill(cr);
}

void Star(cairo_t* cr) {
    StarPath(cr, 50, 53, 44, 19, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The 6-wide round-joined stroke rounds the star's points and grows it by 3 units.
    cairo_set_line_width(cr, 6);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void Crown(cairo_t* cr) {
    SoftPolygon(cr, {14, 74, 10, 28, 32, 48, 50, 18, 68, 48, 90, 28, 86, 74}, 6);
    RoundedRect(cr, 14, 78, 72, 10, 3);
    cairo_fill(cr);
    // Balls top the three peaks: the middle peak at y 18 gets its ball at 16, the side peaks at 28
    // get theirs at 26.
    for (double x : {10.0, 50.0, 90.0}) {
        cairo_arc(cr, x, x == 50 ? 16 : 26, 6, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void Mountain(cairo_t* cr) {
    SoftPolygon(cr, {8, 86, 42, 26, 56, 48, 64, 38, 92, 86}, 4);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, 42, 28);
    cairo_line_to(cr, 42, 8);
    cairo_stroke(cr);
    SoftPolygon(cr, {42, 8, 60, 13, 42, 19}, 2);
    // The snow line is erased across the upper slope.
    Cut(cr, [&] {
        cairo_move_to(cr, 34, 40);
        cairo_line_to(cr, 42, 48);
        cairo_line_to(cr, 48, 41);
        cairo_line_to(cr, 52, 44);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    });
}

void Hourglass(cairo_t* cr) {
    RoundedRect(cr, 22, 8, 56, 9, 3);
    RoundedRect(cr, 22, 83, 56, 9, 3);
    cairo_fill(cr);
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 30, 17);
    cairo_curve_to(cr, 30, 38, 44, 44, 46, 50);
    cairo_curve_to(cr, 44, 56, 30, 62, 30, 83);
    cairo_line_to(cr, 70, 83);
    cairo_curve_to(cr, 70, 62, 56, 56, 54, 50);
    cairo_curve_to(cr, 56, 44, 70, 38, 70, 17);
    cairo_close_path(cr);
    cairo_stroke(cr);
    // Sand
    cairo_move_to(cr, 36, 26);
    cairo_line_to(cr, 64, 26);
    cairo_curve_to(cr, 62, 36, 52, 42, 50, 46);
    cairo_curve_to(cr, 48, 42, 38, 36, 36, 26);
    cairo_fill(cr);
    cairo_move_to(cr, 34, 80);
    cairo_curve_to(cr, 38, 68, 46, 66, 50, 66);
    cairo_curve_to(cr, 54, 66, 62, 68, 66, 80);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Pictures(cairo_t* cr) {
    // Frames are drawn back to front, from i = 2 to 0. Each is rotated about the centre by (i - 1)
    // × 0.16 rad and moved by (d - 11, 11 - d): i = 2 gives (+11, -11), i = 1 none, i = 0 (-11,
    // +11).
    for (int i = 2; i >= 0; --i) {
        double d = i * 11;
        cairo_save(cr);
        cairo_translate(cr, 50, 50);
        cairo_rotate(cr, (i - 1) * 0.16);
        cairo_translate(cr, -50 + d - 11, -50 - d + 11);
        // Clearing a slightly larger box first hides the frames behind this one.
        Cut(cr, [&] {
            RoundedRect(cr, 12, 28, 60, 48, 5);
            cairo_fill(cr);
        });
        cairo_set_line_width(cr, 5);
        RoundedRect(cr, 14, 30, 56, 44, 4);
        cairo_stroke(cr);
        if (i == 0) Mountains(cr, 20, 38, 44, 30);
        cairo_restore(cr);
    }
}

void Owl(cairo_t* cr) {
    // Body with ear tufts
    cairo_move_to(cr, 20, 20);
    cairo_line_to(cr, 34, 28);
    cairo_curve_to(cr, 44, 24, 56, 24, 66, 28);
    cairo_line_to(cr, 80, 20);
    cairo_curve_to(cr, 84, 40, 88, 56, 84, 70);
    cairo_curve_to(cr, 78, 88, 64, 94, 50, 94);
    cairo_curve_to(cr, 36, 94, 22, 88, 16, 70);
    cairo_curve_to(cr, 12, 56, 16, 40, 20, 20);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Eyes and beak are erased. The pupils are filled back 2 units toward the middle, so they look
    // cross-eyed at the beak.
    Cut(cr, [&] {
        cairo_arc(cr, 36, 46, 12, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_arc(cr, 64, 46, 12, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_move_to(cr, 44, 62);
        cairo_line_to(cr, 56, 62);
        cairo_line_to(cr, 50, 72);
        cairo_close_path(cr);
        cairo_fill(cr);
    });
    cairo_arc(cr, 38, 47, 5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 62, 47, 5, 0, 2 * M_PI);
    cairo_fill(cr);
}

void Replay(cairo_t* cr) {
    cairo_set_line_width(cr, 10);
    cairo_arc(cr, 50, 52, 28, M_PI * 1.5, M_PI * 3.2);
    cairo_stroke(cr);
    // The arc starts at 270°, the top point (50, 24), and the triangle there points right along
    // the arc's direction.
    SoftPolygon(cr, {50, 10, 70, 24, 50, 36}, 4);
}

} // namespace icon

void DrawIcon(cairo_t* cr, IconFn icon, double cx, double cy, double size, const IconStyle& style) {
    cairo_surface_t* target = cairo_get_target(cr);
    // Both layers take the size of the target's image surface, so they cover the caller's whole
    // picture in device pixels.
    int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    cairo_matrix_t m;
    // Copying the caller's matrix keeps the layer's user space the same as the caller's.
    cairo_get_matrix(cr, &m);
    auto paintLayer = [&](Canvas& layer, bool shadow) {
        cairo_t* l = layer.cr();
        cairo_set_matrix(l, &m);
        // Maps the icon box onto a size-wide square centred on (cx, cy). For size 48 at (60, 40)
        // this translates to (36, 16) and scales by 0.48.
        cairo_translate(l, cx - size / 2, cy - size / 2);
        cairo_scale(l, size / 100.0, size / 100.0);
        if (shadow) {
            cairo_set_source_rgba(l, 0, 0, 0, 1);
        } else {
            // The gradient spans icon units 10 to 90, so it follows the icon's scale. set_source
            // keeps its own reference, so the pattern can be destroyed next.
            cairo_pattern_t* g = cairo_pattern_create_linear(0, 10, 0, 90);
            AddStop(g, 0, style.fill);
            AddStop(g, 1, style.fillBottom);
            cairo_set_source(l, g);
            cairo_pattern_destroy(g);
        }
        icon(l);
    };
    Canvas layer(w, h);
    paintLayer(layer, false);
    cairo_save(cr);
    // The layers already hold device pixels, so they are composited with an identity matrix, one
    // to one.
    cairo_identity_matrix(cr);
    if (style.shadowAlpha > 0) {
        Canvas shadow(w, h);
        paintLayer(shadow, true);
        // Blur and drop grow with size but keep a floor. At size 48 the blur is 1.2 and the shadow
        // sits 1.44 pixels lower.
        BlurPainted(shadow.surface(), std::max(0.8, size * 0.025));
        cairo_set_source_surface(cr, shadow.surface(), 0, std::max(1.0, size * 0.03));
        // Shadow alpha is multiplied by opacity, so fading an icon fades its shadow too.
        cairo_paint_with_alpha(cr, style.shadowAlpha * style.opacity);
    }
    cairo_set_source_surface(cr, layer.surface(), 0, 0);
    cairo_paint_with_alpha(cr, style.opacity);
    cairo_restore(cr);
}

} // namespace art
