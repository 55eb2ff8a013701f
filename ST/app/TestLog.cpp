/*
 * Builds single-line test records: @event, then the format's literal text with each printf
 * conversion formatted on its own and percent-escaped, printed to stdout at once. Compose walks
 * the format, SpecLength measures each conversion and FormatOne pulls its arguments from the
 * shared va_list in order. TestLogEscape keeps the values free of spaces, control bytes and bare
 * percents.
 */
#include "app/TestLog.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

namespace ZEM {

namespace {

// The text of one printf conversion spec applied to its argument(s), taken
// from args; spec runs from '%' to the conversion letter.
std::string FormatOne(const std::string& spec, va_list& args) {
    const char conv = spec.back();
    // Width and precision given as '*' come first, as ints.
    int stars[2] = {0, 0};
    // Star arguments precede the value in the va_list, so they must be read before it.
    int starCount = 0;
    for (char c : spec)
        if (c == '*' && starCount < 2) stars[starCount++] = va_arg(args, int);
    const bool longDouble = spec.find('L') != std::string::npos;
    const bool ll = spec.find("ll") != std::string::npos || spec.find('j') != std::string::npos;
    const bool l = !ll && (spec.find('l') != std::string::npos || spec.find('z') != std::string::npos ||
                           spec.find('t') != std::string::npos);
    char buf[512];
    auto print = [&](auto value) {
        if (starCount == 2) return std::snprintf(buf, sizeof buf, spec.c_str(), stars[0], stars[1], value);
        if (starCount == 1) return std::snprintf(buf, sizeof buf, spec.c_str(), stars[0], value);
        return std::snprintf(buf, sizeof buf, spec.c_str(), value);
    };
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    int n = 0;
    switch (conv) {
    case 's': {
        const char* s = va_arg(args, const char*);
        // A bare %s returns the whole string; any other s spec goes through the 511-character
        // buffer.
        if (spec == "%s") return s ? s : "(null)";
        n = print(s ? s : "(null)");
        break;
    }
    case 'c': n = print(va_arg(args, int)); break;
    case 'p': n = print(va_arg(args, void*)); break;
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
        if (longDouble) n = print(va_arg(args, long double));
        else n = print(va_arg(args, double));
        break;
    default: // d i o u x X
        // An 'h' modifier reads an int here, as short arguments are promoted to int.
        if (ll) n = print(va_arg(args, long long));
        else if (l) n = print(va_arg(args, long));
        else n = print(va_arg(args, int));
        break;
    }
#pragma GCC diagnostic pop
    // A snprintf failure yields an empty value; longer output is cut to 511 characters.
    if (n < 0) return "";
    return std::string(buf, std::min(static_cast<size_t>(n), sizeof buf - 1));
}

// Reads a conversion spec starting at format[i] == '%'; returns its length.
size_t SpecLength(const char* format, size_t i) {
    size_t j = i + 1;
    while (format[j] && std::strchr("-+ #0", format[j])) ++j;
    while (format[j] && (format[j] == '*' || (format[j] >= '0' && format[j] <= '9'))) ++j;
    if (format[j] == '.') {
        ++j;
        while (format[j] && (format[j] == '*' || (format[j] >= '0' && format[j] <= '9'))) ++j;
    }
    while (format[j] && std::strchr("hlLqjzt", format[j])) ++j;
    // Without a conversion letter the length stops at the string's end, so a lone trailing '%'
    // measures 1.
    return format[j] ? j - i + 1 : j - i;
}

// "@event", the name kept to lower-case letters, digits and '-'.
std::string EventHead(const char* event) {
    // For 'Level Up' the head is '@-evel-up', since capitals and spaces become '-'; a null event
    // gives '@'.
    std::string line = "@";
    for (const char* e = event ? event : ""; *e; ++e) {
        const char c = *e;
        const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        line += plain ? c : '-';
    }
    return line;
}

std::string Compose(const char* event, const char* format, va_list& args) {
    std::string line = EventHead(event);
    if (!format || !*format) return line;
    line += ' ';
    for (size_t i = 0; format[i];) {
        if (format[i] != '%') {
            // Literal text of the format: keys, '=' and separators; a newline
            // in it would still break the line.
            line += (format[i] == '\n' || format[i] == '\r') ? ' ' : format[i];
            ++i;
            continue;
        }
        // A literal percent is written escaped, as TestLogEscape would write it.
        if (format[i + 1] == '%') {
            line += "%25";
            i += 2;
            continue;
        }
        const size_t len = SpecLength(format, i);
        const std::string spec(format + i, len);
        i += len;
        // Such a one-character spec ends the line without reading an argument.
        if (spec.size() < 2) break;
        line += TestLogEscape(FormatOne(spec, args));
    }
    return line;
}

} // namespace

std::string TestLogEscape(const std::string& value) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (unsigned char c : value) {
        // For 'a b%' the output is 'a%20b%25'; bytes above 0x7F pass unchanged.
        if (c <= ' ' || c == '%' || c == 0x7F) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Returns the line TestLog would print, without the newline.
std::string TestLogLine(const char* event, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = Compose(event, format, args);
    va_end(args);
    return line;
}

namespace {

void Print(std::string line) {
    line += '\n';
    // One write per line and flushed now: a script is waiting for it.
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
}

} // namespace

void TestLog(const char* event, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = Compose(event, format, args);
    va_end(args);
    Print(std::move(line));
}

// The format-free overload prints only the head.
void TestLog(const char* event) { Print(EventHead(event)); }

} // namespace ZEM
