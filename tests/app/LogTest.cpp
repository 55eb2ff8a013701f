/*
 * Checks two kinds of output on stdout. TestLog lines are "@event field=value…", with every value
 * percent-escaped so that a field stays one word. Log output is filtered by the current level and
 * prefixed by severity. Captured collects whatever a callback prints, and ScopedLogLevel sets the
 * level for one block.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/Log.h"
#include "app/TestLog.h"

namespace {

std::string Captured(void (*write)()) {
    testing::internal::CaptureStdout();
    write();
    // Flushing before the capture ends keeps buffered output from being missed.
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

} // namespace

TEST(TestLog, FieldsStayOneWordWhateverTheirValue) {
    struct Case {
        const char* what;
        // Spaces become %20, line feed %0A, carriage return %0D, tab %09 and % becomes %25; UTF-8
        // bytes pass through. A newline written in the format itself becomes a plain space, and in
        // the event name an upper-case letter, a space and '!' each become '-'.
        std::string line, expected;
    } cases[] = {
        {"numbers", ZEM::TestLogLine("quit-question", "ok=%d,%d", 960, 540), "@quit-question ok=960,540"},
        {"space in a value", ZEM::TestLogLine("puzzle-saved", "file=%s", "/home/a b/1.pzl"),
         "@puzzle-saved file=/home/a%20b/1.pzl"},
        {"line breaks and a tab", ZEM::TestLogLine("player-deleted", "name=%s", "Ma\nsha\r\tx"),
         "@player-deleted name=Ma%0Asha%0D%09x"},
        {"percent sign", ZEM::TestLogLine("e", "name=%s", "100%"), "@e name=100%25"},
        {"a forged field", ZEM::TestLogLine("e", "name=%s", "x score=999"), "@e name=x%20score=999"},
        {"UTF-8 kept", ZEM::TestLogLine("settings-saved", "player=%s", "Маша"), "@settings-saved player=Маша"},
        {"precision and hex", ZEM::TestLogLine("e", "music=%.2f colour=%08X", 0.3, 255u),
         "@e music=0.30 colour=000000FF"},
        {"padding spaces are escaped", ZEM::TestLogLine("e", "n=%3d", 7), "@e n=%20%207"},
        {"star width", ZEM::TestLogLine("e", "n=%0*d", 4, 7), "@e n=0007"},
        {"long sizes", ZEM::TestLogLine("e", "a=%ld b=%lld c=%zu d=%u", -5L, 1LL << 40, static_cast<size_t>(9), 3u),
         "@e a=-5 b=1099511627776 c=9 d=3"},
        {"a character", ZEM::TestLogLine("e", "c=%c", ' '), "@e c=%20"},
        {"literal percent", ZEM::TestLogLine("e", "p=50%%"), "@e p=50%25"},
        {"newline in the format", ZEM::TestLogLine("e", "a=1\n"), "@e a=1 "},
        {"event name kept plain", ZEM::TestLogLine("Bad event!", "a=%d", 1), "@-ad-event- a=1"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.line, c.expected) << c.what;
}

TEST(TestLog, PrintsOneFlushedLinePerEventAtEveryLevel) {
    // The level is Error, yet both lines print: TestLog ignores the level.
    ZEM::ScopedLogLevel quiet(ZEM::LogLevel::Error);
    const std::string out = Captured([] {
        ZEM::TestLog("run");
        ZEM::TestLog("file-dropped", "file=%s", "a\nb c");
    });
    // An event without fields is just "@run".
    EXPECT_EQ(out, "@run\n@file-dropped file=a%0Ab%20c\n");
}

TEST(Log, ShowsWhatTheLevelAllows) {
    using L = ZEM::LogLevel;
    struct Case {
        L level;
        const char* expected;
    } cases[] = {
        {L::Error, "error: e 1\n"},
        {L::Warn, "error: e 1\nwarning: w 2\n"},
        {L::Info, "error: e 1\nwarning: w 2\ni 3\n"},
        {L::Debug, "error: e 1\nwarning: w 2\ni 3\nd 4\n"},
    };
    // "w 2" has no newline in its format but prints with one, and formats that end in a newline
    // are not doubled. Error and Warn get a prefix; Info and Debug get none.
    for (const auto& c : cases) {
        ZEM::ScopedLogLevel level(c.level);
        const std::string out = Captured([] {
            ZEM::Log(L::Error, "e %d\n", 1);
            ZEM::Log(L::Warn, "w %d", 2);
            ZEM::Log(L::Info, "i %d\n", 3);
            ZEM::Log(L::Debug, "d %d\n", 4);
        });
        EXPECT_EQ(out, c.expected) << static_cast<int>(c.level);
    }
}

TEST(Log, LevelNames) {
    using L = ZEM::LogLevel;
    struct Case {
        const char* name;
        L expected;
    } cases[] = {{"error", L::Error}, {"WARN", L::Warn},   {"warning", L::Warn}, {"Info", L::Info},
                 {"debug", L::Debug}, {"verbose", L::Info}, {"", L::Info},       {nullptr, L::Info}};
    // Names match in any case and "warning" means Warn. Unknown, empty and null names give the
    // fallback passed as the second argument.
    for (const auto& c : cases)
        EXPECT_EQ(ZEM::ParseLogLevel(c.name, L::Info), c.expected) << (c.name ? c.name : "(null)");
    EXPECT_EQ(ZEM::ParseLogLevel("nonsense", L::Debug), L::Debug);
}

TEST(Log, ScopedLevelComesBack) {
    ZEM::ScopedLogLevel outer(ZEM::LogLevel::Warn);
    {
        // Nested scopes restore in order: leaving the inner block brings back Warn, not the level
        // that was set before the test.
        ZEM::ScopedLogLevel inner(ZEM::LogLevel::Debug);
        EXPECT_EQ(ZEM::CurrentLogLevel(), ZEM::LogLevel::Debug);
    }
    EXPECT_EQ(ZEM::CurrentLogLevel(), ZEM::LogLevel::Warn);
}
