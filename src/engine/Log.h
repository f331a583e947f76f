// The debug log: information, warning and error lines through spdlog. The console (stderr) shows
// warnings and errors unless told to show everything (--verbose); a session file, when one is
// open, keeps every line. Tests attach a LogCapture to read back what was written and assert on
// messages.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

namespace log {
// Writes one line at the given level.
void write(LogLevel level, std::string_view message);

// Information line, fmt-formatted.
template <class... A>
void info(fmt::format_string<A...> f, A&&... args) { write(LogLevel::Info, fmt::format(f, std::forward<A>(args)...)); }
// Warning line, fmt-formatted.
template <class... A>
void warning(fmt::format_string<A...> f, A&&... args) { write(LogLevel::Warning, fmt::format(f, std::forward<A>(args)...)); }
// Error line, fmt-formatted.
template <class... A>
void error(fmt::format_string<A...> f, A&&... args) { write(LogLevel::Error, fmt::format(f, std::forward<A>(args)...)); }

// Silences or restores the console output (tools that print machine-readable output use it).
void setConsoleEnabled(bool enabled);
// The least level the console shows (Warning unless changed; Info shows every line).
void setConsoleLevel(LogLevel least);
// Also writes every line to this file (appended); empty path stops it.
void setFile(const std::string& path);
// Starts this session's log file "tarnwick.log" in the folder, after moving the last sessions'
// files one place down (tarnwick.1.log is the one before, up to kKeptSessions files in all).
// Returns the file's path, or empty (logged as a warning) when it cannot be written.
inline constexpr int kKeptSessions = 5;
std::string openSessionFile(const std::string& folder);
}  // namespace log

struct LogLine {
    LogLevel level;
    std::string text;
};

// While alive, records every log line written (on this thread). Nested captures all record.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    // True when some line contains the text.
    bool contains(std::string_view text) const;
    // True when some line of this level contains the text.
    bool contains(LogLevel level, std::string_view text) const;
    // How many lines contain the text.
    int count(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    friend void log::write(LogLevel, std::string_view);
    std::vector<LogLine> lines_;
};

}  // namespace eng
