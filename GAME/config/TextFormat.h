#pragma once
// Screen texts that are printf formats come from strings.xml, which a player
// may edit. Before such a text is used as a format it must ask for exactly
// the arguments the code passes; otherwise the built-in text is used.
#include <string>

namespace GAME {

// The conversions a format asks for, one letter each ("i" for an int, "*" for
// a width argument, "s" for a text, "f" for a double...). Empty for plain text;
// "?" marks a conversion that is not understood.
std::string FormatArguments(const char* format);

// configured when it takes the same arguments as fallback, else fallback.
const char* CheckedFormat(const char* configured, const char* fallback);

} // namespace GAME
