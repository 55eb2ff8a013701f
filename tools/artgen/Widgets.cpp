// Buttons and controls: glossy rounded buttons in four frames (normal, hover,
// pressed, disabled or "on"), the book's category tabs, slider parts, check
// boxes and the mouse cursor.
#include <cmath>

#include "Art.h"
#include "Icons.h"

namespace art {
namespace {

using namespace palette;

// Draws buttons and controls as horizontal sprite strips and registers them by output path. Frames
// splits a canvas into four equal columns, clips to each column and calls a frame painter with the
// column's x, width and height and a state index from 0 to 3, which the State values name. Round
// and Pill wrap a Look into DrawFn callbacks that run RoundButton or PillButton through Frames.
// Those painters, the slider knob and the rotate toggle all build outline and gloss path lambdas
// and hand them to GlossyBody, which paints the shadow, body gradient, rim shading and highlight.
// The tabs, slider, check box and cursor draw their own fixed layouts.
enum State { Normal = 0, Hover = 1, Pressed = 2, Off = 3 };

// Appearance shared by all four frames of one button. Braced initialisers fill the fields in
// declaration order.
struct Look {
    Color base;
    IconFn icon = nullptr;
    // Icon size as a fraction of the button diameter; RoundButton multiplies it by 2r.
    double iconScale = 0.52;
    bool toggle = false;          // fourth frame means "on" (held down), not "disabled"
    IconFn onIcon = nullptr;      // icon of the "on" frame, if it differs
};

// Colour of the button body for a state.
Color BodyColor(const Look& look, int state) {
    // For Off, a toggle button gets a slightly darker base (held on), while a disabled one gets a
    // lightened Grey of the base. Any other state number falls back to the plain base colour.
    switch (state) {
    case Hover: return Lighter(look.base, 0.18);
    case Pressed: return Darker(look.base, 0.12);
    case Off: return look.toggle ? Darker(look.base, 0.08) : Lighter(Grey(look.base), 0.25);
    default: return look.base;
    }
}

// The glossy body shared by round and pill buttons: `shape` builds the outline.
void GlossyBody(cairo_t* cr, const PathFn& shape, const PathFn& gloss, double top, double bottom, double size,
                const Look& look, int state) {
    // down covers both a pressed frame and a toggle's "on" frame. It lowers and tightens the
    // shadow and dims the gloss.
    bool down = state == Pressed || (state == Off && look.toggle);
    Color body = BodyColor(look, state);
    // Drop shadow
    SoftShadow(cr, shape, 0, down ? size * 0.03 : size * 0.07, size * (down ? 0.04 : 0.07),
               Alpha(Hex(0x3A2410), down ? 0.35 : 0.45));
    // Hover adds a pale yellow halo around the outline; the toggle's on frame gets a stronger
    // golden one below.
    if (state == Hover)
        SoftShadow(cr, shape, 0, 0, size * 0.08, Alpha(Hex(0xFFE27A), 0.9));
    if (state == Off && look.toggle)
        SoftShadow(cr, shape, 0, 0, size * 0.07, Alpha(Hex(0xFFD54A), 1.0));
    // Rim
    shape(cr);
    SetColor(cr, Darker(body, 0.38));
    cairo_fill(cr);
    // Body: lit from the top
    cairo_save(cr);
    // inset is 4.5% of size and is used as half the rim stroke width. The stroke is clipped to the
    // shape, so only its inner half, one inset wide, shows.
    double inset = size * 0.045;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    AddStop(g, 0, Lighter(body, 0.32));
    AddStop(g, 0.55, body);
    AddStop(g, 1, Darker(body, 0.18));
    shape(cr);
    // The clip stays in force until the cairo_restore after the gloss, so the rim line, bounce
    // light and gloss all stay inside the outline.
    cairo_clip(cr);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Rim shading: a dark line along the outline, lighter at the bottom (bounced light).
    shape(cr);
    cairo_set_line_width(cr, inset * 2);
    SetColor(cr, Alpha(Darker(body, 0.35), 0.9));
    cairo_stroke(cr);
    // The bounce gradient is transparent down to 60% of the height and brightens to 55% alpha at
    // the bottom edge.
    cairo_pattern_t* bounce = cairo_pattern_create_linear(0, top, 0, bottom);
    AddStop(bounce, 0.6, Alpha(Lighter(body, 0.5), 0));
    AddStop(bounce, 1, Alpha(Lighter(body, 0.5), 0.55));
    shape(cr);
    cairo_set_source(cr, bounce);
    cairo_fill(cr);
    cairo_pattern_destroy(bounce);
    // Gloss
    cairo_pattern_t* shine = cairo_pattern_create_linear(0, top, 0, top + (bottom - top) * 0.55);
    AddStop(shine, 0, {1, 1, 1, down ? 0.45 : 0.75});
    AddStop(shine, 1, {1, 1, 1, 0.05});
    gloss(cr);
    cairo_set_source(cr, shine);
    cairo_fill(cr);
    cairo_pattern_destroy(shine);
    cairo_restore(cr);
    // The clip has been restored away, so this gold ring, 5% of size wide, is centred on the
    // outline and shows on both sides of it.
    if (state == Off && look.toggle) {
        shape(cr);
        cairo_set_line_width(cr, size * 0.05);
        SetColor(cr, Hex(0xFFE066));
        cairo_stroke(cr);
    }
}

// Radius is 42% of the smaller frame side. The centre sits a little above the middle, at 47% of
// the height, and a down frame drops by 5% of the radius. For example, a 100 x 100 frame gives r =
// 42 and cy = 47, or 49.1 when down.
void RoundButton(cairo_t* cr, double fx, double fw, double fh, int state, const Look& look) {
    bool down = state == Pressed || (state == Off && look.toggle);
    double r = std::min(fw, fh) * 0.42;
    double cx = fx + fw / 2, cy = fh * 0.47 + (down ? r * 0.05 : 0);
    auto shape = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_arc(c, cx, cy, r, 0, 2 * M_PI);
    };
    auto gloss = [=](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, cx, cy - r * 0.43);
        cairo_scale(c, r * 0.72, r * 0.47);
        cairo_new_sub_path(c);
        cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(c);
    };
    GlossyBody(cr, shape, gloss, cy - r, cy + r, r * 2, look, state);
    // A toggle's on frame can show onIcon instead; a null onIcon keeps the normal icon.
    IconFn icon = (state == Off && look.onIcon) ? look.onIcon : look.icon;
    if (icon) {
        IconStyle style;
        // Only a disabled frame (Off without toggle) dims the icon and changes its lower fill.
        if (state == Off && !look.toggle) {
            style.opacity = 0.6;
            style.fillBottom = {1, 1, 1, 1};
        }
        DrawIcon(cr, icon, cx, cy + r * 0.03, r * 2 * look.iconScale, style);
    }
}

// The pill body is 92% of the frame wide and 78% tall, with corner radius at 42% of its height, so
// the ends are nearly round. Unlike RoundButton, only Pressed moves it down, but GlossyBody still
// styles Off according to look.toggle.
void PillButton(cairo_t* cr, double fx, double fw, double fh, int state, const Look& look, IconFn icon = nullptr) {
    bool down = state == Pressed;
    double h = fh * 0.78, w = fw * 0.92, rad = h * 0.42;
    double x = fx + (fw - w) / 2, y = fh * 0.08 + (down ? fh * 0.03 : 0);
    auto shape = [=](cairo_t* c) { RoundedRect(c, x, y, w, h, rad); };
    auto gloss = [=](cairo_t* c) { RoundedRect(c, x + h * 0.18, y + h * 0.08, w - h * 0.36, h * 0.42, rad * 0.7); };
    GlossyBody(cr, shape, gloss, y, y + h, h, look, state);
    if (icon) {
        IconStyle style;
        // Off dims the icon whether or not the Look is a toggle.
        if (state == Off) style.opacity = 0.55;
        DrawIcon(cr, icon, x + w / 2, y + h / 2, h * 0.72, style);
    }
}

// The canvas width must hold four equal frames. Each frame draws inside its own clip, so anything
// past its column is cut off. The state passed is the column index, so the frames run normal,
// hover, pressed, off from left to right.
template <class F>
void Frames(Canvas& c, F drawFrame) {
    double fw = c.width() / 4.0;
    for (int s = 0; s < 4; ++s) {
        cairo_save(c.cr());
        cairo_rectangle(c.cr(), fw * s, 0, fw, c.height());
        cairo_clip(c.cr());
        drawFrame(c.cr(), fw * s, fw, double(c.height()), s);
        cairo_restore(c.cr());
    }
}

// The callback keeps its own copy of look, so it does not depend on the temporary Look passed at
// registration.
DrawFn Round(Look look) {
    return [look](Canvas& c) {
        Frames(c, [&](cairo_t* cr, double fx, double fw, double fh, int s) { RoundButton(cr, fx, fw, fh, s, look); });
    };
}

DrawFn Pill(Look look, IconFn icon = nullptr) {
    return [look, icon](Canvas& c) {
        Frames(c, [&](cairo_t* cr, double fx, double fw, double fh, int s) {
            PillButton(cr, fx, fw, fh, s, look, icon);
        });
    };
}

// The book's category tab: a paper bookmark with a rounded outer end. Its
// fourth frame marks the current page (pulled out a little and brighter).
void Tab(cairo_t* cr, double fx, double fw, double fh, int state) {
    // The current page (Off) uses orange paper and no pull, so its tab reaches 8 pixels further
    // left than in the other frames. Hover and pressed only lighten or darken the colour.
    bool current = state == Off;
    Color paper = current ? Hex(0xFFB54C) : Hex(0xFFE49A);
    if (state == Hover) paper = Lighter(paper, 0.35);
    if (state == Pressed) paper = Darker(paper, 0.08);
    double pull = current ? 0 : 8;
    double x = fx + 4 + pull, y = 6, w = fw - 12 - pull, h = fh - 14;
    // Judging by the Slider's calls, the corner radii run top-left, top-right, bottom-right,
    // bottom-left: the left end is rounded at 45% of the height and the right corners at 5 pixels.
    auto shape = [=](cairo_t* c) { RoundedRect4(c, x, y, w, h, h * 0.45, 5, 5, h * 0.45); };
    SoftShadow(cr, shape, 2, 3, 3, Alpha(Hex(0x3A2410), 0.4));
    if (state == Hover) SoftShadow(cr, shape, 0, 0, 4, Alpha(Hex(0xFFF2B0), 1));
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    AddStop(g, 0, Lighter(paper, 0.35));
    AddStop(g, 0.5, paper);
    AddStop(g, 1, Darker(paper, 0.1));
    shape(cr);
    cairo_set_source(cr, g);
    // The outline is kept so the same path can be stroked as the tab's edge.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 1.6);
    SetColor(cr, Darker(paper, 0.35));
    cairo_stroke(cr);
    // The part that lies under the page edge is shaded.
    cairo_save(cr);
    shape(cr);
    cairo_clip(cr);
    // The shade ramps up over the last 18 pixels at the right end, and the clip keeps it inside
    // the tab.
    cairo_pattern_t* s = cairo_pattern_create_linear(x + w - 18, 0, x + w, 0);
    AddStop(s, 0, {0, 0, 0, 0});
    AddStop(s, 1, {0.3, 0.15, 0, 0.18});
    cairo_set_source(cr, s);
    cairo_paint(cr);
    cairo_pattern_destroy(s);
    // A stitched line near the rounded end.
    double dash[] = {4, 3};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 1.3);
    // The stitch runs 4 pixels inside the top, bottom and left end. Its right side lies on the
    // tab's right edge, where the clip hides half of it.
    RoundedRect4(cr, x + 4, y + 4, w - 4, h - 8, (h - 8) * 0.45, 3, 3, (h - 8) * 0.45);
    SetColor(cr, Alpha(Darker(paper, 0.4), 0.6));
    cairo_stroke(cr);
    // The restore also undoes the dash and line width set since the save, so later strokes are
    // solid.
    cairo_restore(cr);
}

// Slider strips: start cap, bar, end cap, knob, each q x h.
void Slider(Canvas& c) {
    cairo_t* cr = c.cr();
    // The strip holds four cells of width q: groove pieces in cells 0 to 2 and the knob in cell 3.
    double q = c.width() / 4.0, h = c.height();
    double gh = 12, gy = (h - gh) / 2;
    // A groove piece inside the strip [x0, x1); open ends run on past the strip
    // (and are cut off), so the inner shadow stays lengthwise-uniform there.
    auto groove = [&](double x0, double x1, bool roundLeft, bool roundRight) {
        // Open ends extend 30 pixels past the cell, so their squared ends and edge shadow fall
        // outside the clip.
        double s0 = roundLeft ? x0 : x0 - 30, s1 = roundRight ? x1 : x1 + 30;
        auto shape = [=](cairo_t* k) {
            RoundedRect4(k, s0, gy, s1 - s0, gh, roundLeft ? gh / 2 : 0, roundRight ? gh / 2 : 0,
                         roundRight ? gh / 2 : 0, roundLeft ? gh / 2 : 0);
        };
        cairo_save(cr);
        // The clip is widened to whole pixels, so the fractional cell edges that arise when width
        // / 4 is not an integer still get their edge pixels fully covered.
        cairo_rectangle(cr, std::floor(x0), 0, std::ceil(x1) - std::floor(x0), h);
        cairo_clip(cr);
        shape(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, gy, 0, gy + gh);
        AddStop(g, 0, Hex(0x6B4023));
        AddStop(g, 1, Hex(0x9C6A3E));
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        InnerShadow(cr, shape, 0, 2, 1.5, Alpha(Hex(0x2A1406), 0.7));
        // Light edge under the groove.
        cairo_move_to(cr, s0 + (roundLeft ? gh / 2 : 0), gy + gh + 0.8);
        cairo_line_to(cr, s1 - (roundRight ? gh / 2 : 0), gy + gh + 0.8);
        cairo_set_line_width(cr, 1.2);
        cairo_set_source_rgba(cr, 1, 0.95, 0.85, 0.8);
        cairo_stroke(cr);
        cairo_restore(cr);
    };
    // The start cap begins 30% into cell 0 with a round left end, and the end cap stops 70% into
    // cell 2. Both leave a margin at the strip ends.
    groove(q * 0.3, q, true, false);
    groove(q, 2 * q, false, false);
    groove(2 * q, 2 * q + q * 0.7, false, true);
    // Knob
    double cx = 3.5 * q, cy = h / 2, r = std::min(q, h) * 0.36;
    Look look{Amber};
    auto shape = [=](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_arc(k, cx, cy, r, 0, 2 * M_PI);
    };
    auto gloss = [=](cairo_t* k) {
        cairo_save(k);
        cairo_translate(k, cx, cy - r * 0.42);
        cairo_scale(k, r * 0.7, r * 0.45);
        cairo_new_sub_path(k);
        cairo_arc(k, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(k);
    };
    // Clipping to cell 3 keeps the knob's shadow inside its own cell.
    cairo_save(cr);
    cairo_rectangle(cr, 3 * q, 0, q, h);
    cairo_clip(cr);
    GlossyBody(cr, shape, gloss, cy - r, cy + r, 2 * r, look, Normal);
    cairo_arc(cr, cx, cy, r * 0.28, 0, 2 * M_PI);
    SetColor(cr, Alpha(Darker(Amber, 0.4), 0.6));
    cairo_fill(cr);
    cairo_restore(cr);
}

// The canvas holds two frames of width s. The left one holds the empty box; the right one holds
// only the tick, shifted by s so it sits where the box sits in the left frame.
void CheckBox(Canvas& c) {
    cairo_t* cr = c.cr();
    double s = c.width() / 2.0, h = c.height();
    double b = s * 0.7, x = (s - b) / 2, y = (h - b) / 2;
    auto box = [=](cairo_t* k) { RoundedRect(k, x, y, b, b, b * 0.22); };
    SoftShadow(cr, box, 0, 1.5, 1.5, Alpha(Hex(0x3A2410), 0.45));
    box(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + b);
    AddStop(g, 0, Hex(0xF3EAD8));
    AddStop(g, 1, Hex(0xFFFFFF));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    InnerShadow(cr, box, 0, 1.5, 1.5, Alpha(Hex(0x5A3A1A), 0.5));
    box(cr);
    cairo_set_line_width(cr, 2.2);
    SetColor(cr, Hex(0xC07A2C));
    cairo_stroke(cr);
    // Tick: overlapping the box towards its top right, like a quick pencil mark.
    auto tick = [=](cairo_t* k) {
        cairo_move_to(k, s + x + b * 0.18, y + b * 0.52);
        cairo_line_to(k, s + x + b * 0.45, y + b * 0.82);
        // The last point overshoots the box's top-right corner: 1.08 b across and 0.08 b above the
        // top.
        cairo_line_to(k, s + x + b * 1.08, y - b * 0.08);
    };
    auto tickShape = [=](cairo_t* k) {
        tick(k);
        cairo_set_line_width(k, b * 0.3);
        cairo_set_line_cap(k, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(k, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(k);
    };
    // Unlike the outline lambdas given to SoftShadow, tickShape strokes the path itself, with the
    // width, caps and joins of the thick underlay.
    SoftShadowOf(cr, tickShape, 1, 2, 1.5, Alpha(Hex(0x1E3A10), 0.5));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A white stroke 30% of b wide under a green one 20% wide leaves a white border 5% of b wide
    // on each side.
    tick(cr);
    cairo_set_line_width(cr, b * 0.3);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_stroke(cr);
    tick(cr);
    cairo_set_line_width(cr, b * 0.2);
    SetColor(cr, Hex(0x3E9E32));
    cairo_stroke(cr);
}

// Two halves: the left is a grey button with NoRotate at 70% opacity, the right a green button
// with Rotate. Both are drawn in the Normal state.
void RotateToggle(Canvas& c) {
    cairo_t* cr = c.cr();
    double s = c.width() / 2.0, h = c.height();
    for (int half = 0; half < 2; ++half) {
        // The button side is 82% of the half width, and the button sits one pixel above the
        // vertical centre.
        double b = s * 0.82, x = half * s + (s - b) / 2, y = (h - b) / 2 - 1;
        Look look{half ? Green : Hex(0xC9C2B6)};
        auto shape = [=](cairo_t* k) { RoundedRect(k, x, y, b, b, b * 0.24); };
        auto gloss = [=](cairo_t* k) { RoundedRect(k, x + b * 0.1, y + b * 0.06, b * 0.8, b * 0.42, b * 0.16); };
        GlossyBody(cr, shape, gloss, y, y + b, b, look, half ? Normal : Normal);
        IconStyle style;
        if (!half) {
            style.opacity = 0.7;
        }
        DrawIcon(cr, half ? icon::Rotate : icon::NoRotate, x + b / 2, y + b / 2, b * 0.72, style);
    }
}

void Cursor(Canvas& c) {
    cairo_t* cr = c.cr();
    auto arrow = [](cairo_t* k) {
        // The tip sits on the top-left pixel: the cursor's hot spot.
        cairo_move_to(k, 1.5, 1.5);
        cairo_line_to(k, 1.5, 33);
        cairo_line_to(k, 9.5, 26);
        cairo_line_to(k, 16, 40);
        cairo_line_to(k, 22.5, 37);
        cairo_line_to(k, 16, 24);
        cairo_line_to(k, 26.5, 24);
        cairo_close_path(k);
    };
    SoftShadow(cr, arrow, 2.5, 3.5, 2, Alpha(Hex(0x1A0E04), 0.55));
    arrow(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(2, 2, 20, 40);
    AddStop(g, 0, Hex(0xFFFFFF));
    AddStop(g, 1, Hex(0xFFE7B8));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    // The stroke is centred on the path, so its 2.2-pixel line reaches 1.1 pixels outside the
    // fill. With the tip at 1.5, the outline still stays inside the canvas.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2.2);
    SetColor(cr, Hex(0x4A2A12));
    cairo_stroke(cr);
}

} // namespace

// The Look fields go in order base, icon, iconScale, toggle, onIcon. A fourth value of true makes
// a button's fourth frame mean "on" rather than "disabled".
void AddWidgetArt(Registry& r) {
    using namespace icon;
    r["menu/play_button.png"] = Round({Green, Play, 0.55});
    r["menu/top_button.png"] = Round({Amber, Podium});
    r["menu/trophy_button.png"] = Round({Amber, Cup});
    r["menu/compleate_button.png"] = Round({Amber, PieceCheck, 0.56});
    r["menu/cut_button.png"] = Round({Amber, Scissors, 0.56});
    r["menu/settings_button.png"] = Round({Amber, Gear, 0.56});
    r["menu/exit_button.png"] = Round({Red, Door, 0.54});
    // Tab needs no Look, so it is passed to Frames directly.
    r["menu/gallery_button.png"] = [](Canvas& c) { Frames(c, Tab); };
    r["menu/button_right.png"] = Pill({Amber}, ArrowRight);
    r["menu/button_left.png"] = Pill({Amber}, ArrowLeft);
    r["menu/button_trash.png"] = Round({Red, Trash, 0.56});
    r["menu/Cursor.png"] = Cursor;

    r["gui/button_ok.png"] = Round({Green, Check, 0.6});
    r["gui/button_cancel.png"] = Round({Red, Cross, 0.52});
    r["gui/button_flat.png"] = Pill({Hex(0xFFC95E)});
    r["gui/slider_left.png"] = Round({Amber, Minus, 0.56});
    r["gui/slider_right.png"] = Round({Amber, Plus, 0.56});
    r["gui/slider_3.png"] = Slider;
    r["gui/checkbox_button.png"] = CheckBox;
    r["gui/check_rotate.png"] = RotateToggle;
    r["trofei/button_replay.png"] = Round({Green, Replay, 0.56});

    r["level/button_ghost.png"] = Round({Amber, Ghost, 0.6, true});
    r["level/button_border.png"] = Round({Amber, Border, 0.56, true});
    r["level/button_image.png"] = Round({Amber, Window, 0.58, true});
    r["level/button_hint.png"] = Round({Amber, Bulb, 0.58, true});
    r["level/button_sort.png"] = Round({Amber, Sort, 0.56});
    r["level/button_magnifier.png"] = Round({Amber, Magnifier, 0.56, true});
    r["level/settings_button.png"] = Round({Amber, Gear, 0.56});
    r["level/exit_button.png"] = Round({Red, Door, 0.54});
    r["level/x1_button.png"] = Round({Blue, Size1, 0.6, true});
    r["level/x2_button.png"] = Round({Blue, Size2, 0.6, true});
    r["level/x3_button.png"] = Round({Blue, Size3, 0.6, true});
    r["level/close_button.png"] = Round({Red, Cross, 0.55});

    // The only entry with a different icon for its on frame.
    r["pocket/button_pocket.png"] = Round({Blue, Pocket, 0.56, true, PocketClose});
}

} // namespace art
