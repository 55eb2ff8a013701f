#pragma once
// Flat icons for buttons and emblems. Every icon paints itself with the current
// cairo source into the box (0, 0)-(100, 100) of the current user space; holes
// are cut with the CLEAR operator, so icons are painted into a layer of their own
// (DrawIcon does that).
#include "Paint.h"

namespace art {

using IconFn = void (*)(cairo_t*);

namespace icon {
void Play(cairo_t*);
void Gear(cairo_t*);
void Door(cairo_t*);
void Scissors(cairo_t*);
void Podium(cairo_t*);
void Cup(cairo_t*);
void PieceCheck(cairo_t*);
void Check(cairo_t*);
void Cross(cairo_t*);
void Plus(cairo_t*);
void Minus(cairo_t*);
void ArrowRight(cairo_t*);
void ArrowLeft(cairo_t*);
void Trash(cairo_t*);
void Pocket(cairo_t*);
void PocketClose(cairo_t*);
void Size1(cairo_t*);
void Size2(cairo_t*);
void Size3(cairo_t*);
void Ghost(cairo_t*);
void Window(cairo_t*);
void Bulb(cairo_t*);
void Sort(cairo_t*);
void Magnifier(cairo_t*);
void Border(cairo_t*);
void People(cairo_t*);
void Rotate(cairo_t*);
void NoRotate(cairo_t*);
void Piece(cairo_t*);
void Star(cairo_t*);
void Crown(cairo_t*);
void Mountain(cairo_t*);
void Hourglass(cairo_t*);
void Pictures(cairo_t*);
void Owl(cairo_t*);
void Replay(cairo_t*);
} // namespace icon

struct IconStyle {
    Color fill = {1, 1, 1, 1};
    Color fillBottom = {1, 0.96, 0.88, 1}; // vertical gradient towards this colour
    double shadowAlpha = 0.35;
    double opacity = 1.0;
};

// Paints `icon` centred on (cx, cy), `size` pixels across, with a soft drop shadow.
void DrawIcon(cairo_t* cr, IconFn icon, double cx, double cy, double size, const IconStyle& style = {});

} // namespace art
