/*
 * Defines named colours shared by the pictures, each made once at static initialisation from a
 * packed RGB value at full opacity.
 */
#include "Art.h"

namespace art::palette {

const Color Ink = Hex(0x2E4577);
const Color Paper = Hex(0xFBF4E2);
const Color PaperEdge = Hex(0xE6D3AC);
const Color Wood = Hex(0xC98B4E);
const Color WoodDark = Hex(0x6E4022);
const Color Amber = Hex(0xF29A2E);
const Color Green = Hex(0x4FB04A);
const Color Red = Hex(0xE0503C);
const Color Blue = Hex(0x3A86D0);
const Color Gold = Hex(0xF5C431);

} // namespace art::palette
