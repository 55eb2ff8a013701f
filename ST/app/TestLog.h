#pragma once
#include <string>

namespace ZEM {

// The lines end-to-end scripts and benchmarks wait for and read: one line per
// event, "@event key=value key=value", on stdout, flushed at once. The events
// and their fields are listed in docs/TESTLOG.md; a change there is a change
// of what the scripts rely on.
//
// format holds the fields ("ok=%d,%d file=%s"); the text each conversion
// makes is escaped (space, '%' and control characters as %XX), so a value
// from a file or a player never splits a field or the line. Printed whatever
// the log level.
void TestLog(const char* event, const char* format, ...) __attribute__((format(printf, 2, 3)));
// An event without fields.
void TestLog(const char* event);

// The line TestLog prints, without its newline.
std::string TestLogLine(const char* event, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A value as it stands in a test-log line.
std::string TestLogEscape(const std::string& value);

} // namespace ZEM
