#pragma once
// Seamless surface textures shared by several pictures.
#include "Paint.h"

namespace art {

// Honey-coloured desk planks, seamless in both directions (size must be a
// multiple of 64).
Canvas WoodPlanks(int size, uint64_t seed);
// Warm writing paper, seamless.
Canvas PaperTexture(int size, uint64_t seed, const Color& base);
// Blue denim twill, seamless (size a multiple of 4).
Canvas Denim(int size, uint64_t seed);
// Light linen weave for the play board, seamless.
Canvas Linen(int size, uint64_t seed);
// Lengthwise wood grain along x for bars and rails (not seamless).
Canvas WoodGrain(int width, int height, uint64_t seed, const Color& light, const Color& dark);

// Uses `tex` as a repeating source whose top-left corner lies at (x, y).
void SetTexture(cairo_t* cr, Canvas& tex, double x, double y);

} // namespace art
