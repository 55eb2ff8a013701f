/*
 * Compares printf formats by the arguments they consume, so that an editable text is used only
 * when it matches the built-in one. FormatArguments reduces a format to one letter per argument,
 * and CheckedFormat compares two such strings. On any difference it warns and falls back.
 */
#include "config/TextFormat.h"
#include "app/Log.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace GAME {

std::string FormatArguments(const char* format) {
    std::string args;
    if (!format) return args;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') continue;
        ++p;
        // "%%" prints a percent sign and takes no argument.
        if (*p == '%') continue;
        while (*p && std::strchr("-+ #0", *p)) ++p;
        // A '*' width takes its own int argument, recorded before the conversion's letter: "%*d"
        // gives "*i".
        if (*p == '*') {
            args += '*';
            ++p;
        } else {
            while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
        }
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                args += '*';
                ++p;
            } else {
                while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
            }
        }
        // Length modifiers change the argument's type: not allowed.
        switch (*p) {
        case 'd':
        case 'i': args += 'i'; break;
        case 'u':
        case 'x':
        // Unsigned conversions share one letter, so "%x" and "%u" count as the same argument.
        case 'X': args += 'u'; break;
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'e':
        case 'E': args += 'f'; break;
        case 's': args += 's'; break;
        case 'c': args += 'c'; break;
        // A length modifier such as 'l', or any unknown letter, gives '?'. If the format ends
        // right after '%', the walk stops here instead of stepping past the terminator.
        default:
            args += '?';
            if (!*p) return args;
            break;
        }
    }
    return args;
}

const char* CheckedFormat(const char* configured, const char* fallback) {
    // With no configured text there is nothing to check.
    if (!configured) return fallback;
    if (FormatArguments(configured) == FormatArguments(fallback)) return configured;
    ZEM::Log(ZEM::LogLevel::Warn, "Text format \"%s\" does not fit, the built-in text is used\n", configured);
    return fallback;
}

} // namespace GAME
