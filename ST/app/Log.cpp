/*
 * Filters log lines by a level and writes each line to stdout. The level is cached in an atomic:
 * the first CurrentLogLevel call reads the environment, and compare_exchange keeps whichever value
 * is stored first, so threads that race on it agree.
 */
#include "app/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <strings.h>

namespace ZEM {

namespace {

// -1 until the level is first asked for or set.
std::atomic<int> level{-1};

const char* PrefixOf(LogLevel l) {
    switch (l) {
    case LogLevel::Error: return "error: ";
    case LogLevel::Warn: return "warning: ";
    default: return "";
    }
}

} // namespace

// Names are matched without regard to case, and both "warn" and "warning" map to Warn.
LogLevel ParseLogLevel(const char* name, LogLevel fallback) {
    if (!name) return fallback;
    static const struct {
        const char* name;
        LogLevel level;
    } kNames[] = {{"error", LogLevel::Error}, {"warn", LogLevel::Warn}, {"warning", LogLevel::Warn},
                  {"info", LogLevel::Info}, {"debug", LogLevel::Debug}};
    for (const auto& n : kNames)
        if (strcasecmp(name, n.name) == 0) return n.level;
    return fallback;
}

LogLevel CurrentLogLevel() {
    int l = level.load();
    if (l < 0) {
        l = static_cast<int>(ParseLogLevel(std::getenv("KUSOCHKI_LOG_LEVEL"), LogLevel::Info));
        int unset = -1;
        // If the store fails, another thread or SetLogLevel got there first, and unset now holds
        // its value.
        if (!level.compare_exchange_strong(unset, l)) l = unset;
    }
    return static_cast<LogLevel>(l);
}

void SetLogLevel(LogLevel l) { level.store(static_cast<int>(l)); }

void Log(LogLevel l, const char* format, ...) {
    // A higher number means more detail, so at Info (2) a Debug (3) line is dropped.
    if (static_cast<int>(l) > static_cast<int>(CurrentLogLevel())) return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The length is measured on a copy, because vsnprintf consumes the va_list it is given.
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line = PrefixOf(l);
    if (n > 0) {
        const size_t at = line.size();
        // The +1 leaves room for the terminator that vsnprintf writes, and the next resize trims
        // it off.
        line.resize(at + static_cast<size_t>(n) + 1);
        std::vsnprintf(&line[at], static_cast<size_t>(n) + 1, format, args);
        line.resize(at + static_cast<size_t>(n));
    }
    va_end(args);
    // An empty message still comes out as a newline.
    if (line.empty() || line.back() != '\n') line += '\n';
    // One write per line, so lines from the loading thread never interleave.
    std::fputs(line.c_str(), stdout);
}

} // namespace ZEM
