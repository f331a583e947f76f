/*
 * Sends each log line to the live captures, to the console and, when one is open, to the log file.
 * Everything shares one LogState, built on first use. The console has its own switch and least
 * level, while captures and the file take every level. Neither the state nor the loggers lock, so
 * logging belongs to one thread.
 */
#include "engine/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

namespace eng {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    bool consoleEnabled = true;
    LogLevel consoleLevel = LogLevel::Warning;
    // Not owned: each capture adds itself when built and removes itself when destroyed.
    std::vector<LogCapture*> captures;
};

LogState& state() {
    static LogState s = [] {
        LogState st;
        // Log lines go to stderr so that tools can print JSON on stdout.
        st.console = spdlog::stderr_color_st("tarnwick");
        st.console->set_pattern("[%l] %v");
        // Lets every level through, so that consoleLevel alone decides what is shown.
        st.console->set_level(spdlog::level::info);
        return st;
    }();
    return s;
}

spdlog::level::level_enum toSpd(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void log::write(LogLevel level, std::string_view message) {
    auto& s = state();
    // Comes before the console's tests, so captures also record lines the console hides.
    for (LogCapture* c : s.captures) c->lines_.push_back({level, std::string(message)});
    // The message goes in as an argument, so braces inside it are not read as format fields.
    if (s.consoleEnabled && level >= s.consoleLevel) s.console->log(toSpd(level), "{}", message);
    if (s.file) s.file->log(toSpd(level), "{}", message);
}

void log::setConsoleEnabled(bool enabled) { state().consoleEnabled = enabled; }
void log::setConsoleLevel(LogLevel least) { state().consoleLevel = least; }

void log::setFile(const std::string& path) {
    auto& s = state();
    if (s.file) {
        s.file->flush();
        // spdlog registers loggers by name and throws on a duplicate, so the old one must go
        // before the name is used again.
        spdlog::drop(s.file->name());
        s.file.reset();
    }
    if (path.empty()) return;
    try {
        s.file = spdlog::basic_logger_st("tarnwick-file", path);
        s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        s.file->flush_on(spdlog::level::info);
    } catch (const spdlog::spdlog_ex& e) {
        // The file logger is still null here, so this nested write cannot come back to the file
        // that failed.
        write(LogLevel::Warning, fmt::format("The log cannot be written to {} ({}); it goes to the console only", path, e.what()));
    }
}

std::string log::openSessionFile(const std::string& folder) {
    namespace fs = std::filesystem;
    auto name = [&](int i) { return fs::path(folder) / (i == 0 ? std::string("tarnwick.log") : fmt::format("tarnwick.{}.log", i)); };
    // The file of this session must not be open while it is moved away.
    setFile("");
    // Errors of the folder and file moves are collected but not acted on; whether the new file
    // opens decides the result.
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::remove(name(kKeptSessions - 1), ec);
    // Works from the oldest down: with five sessions kept, 4 has been removed, then 3 becomes 4, 2
    // becomes 3, and so on, so no move lands on a file still waiting for its own.
    for (int i = kKeptSessions - 1; i > 0; --i) {
        if (fs::exists(name(i - 1), ec)) fs::rename(name(i - 1), name(i), ec);
    }
    const std::string path = name(0).string();
    setFile(path);
    if (!state().file) return {};
    return path;
}

LogCapture::LogCapture() { state().captures.push_back(this); }

LogCapture::~LogCapture() {
    auto& c = state().captures;
    // Removes by address, so captures may end in any order.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

bool LogCapture::contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.level == level && l.text.find(text) != std::string::npos; });
}

int LogCapture::count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.text.find(text) != std::string::npos; }));
}

}  // namespace eng
