#pragma once

namespace ZEM {

// How much the ordinary log says: each level includes the ones before it.
enum class LogLevel { Error = 0, Warn = 1, Info = 2, Debug = 3 };

// The level a name in KUSOCHKI_LOG_LEVEL stands for ("error", "warn", "info",
// "debug", any case); fallback for a missing or unknown name.
LogLevel ParseLogLevel(const char* name, LogLevel fallback);

// The level in force: set by SetLogLevel, else read once from KUSOCHKI_LOG_LEVEL,
// else info.
LogLevel CurrentLogLevel();
void SetLogLevel(LogLevel level);

// The ordinary log: one line on stdout (where players and bug reports find
// it) when level is within the current level. Errors and warnings start with
// "error: " / "warning: ". Texts from files or players go in through "%s".
void Log(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Sets the log level for the life of a scope (tests that read debug lines).
class ScopedLogLevel {
public:
    explicit ScopedLogLevel(LogLevel level) : previous(CurrentLogLevel()) { SetLogLevel(level); }
    ~ScopedLogLevel() { SetLogLevel(previous); }
    ScopedLogLevel(const ScopedLogLevel&) = delete;
    ScopedLogLevel& operator=(const ScopedLogLevel&) = delete;

private:
    LogLevel previous;
};

} // namespace ZEM
