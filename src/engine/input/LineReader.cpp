/*
 * Walks a text line by line without copying it: next() picks a line and resets the read position,
 * then word() and rest() consume from there. The views handed out point into the caller's text,
 * which must outlive them. readTextFile() gets a whole text from disk, gives it to a parser and
 * puts the path in front of either kind of error.
 */
#include "engine/input/LineReader.h"

#include "engine/Files.h"

#include <fmt/format.h>

#include <optional>

namespace eng {

bool LineReader::next() {
    while (next_ < text_.size()) {
        const size_t end = text_.find('\n', next_);
        std::string_view l = text_.substr(next_, end == std::string_view::npos ? std::string_view::npos : end - next_);
        next_ = end == std::string_view::npos ? text_.size() : end + 1;
        ++lineNo_;
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        if (l.empty() || l.front() == '#') continue;
        line_ = l;
        pos_ = 0;
        return true;
    }
    // Past the last line: a complaint about something missing names the line it should be on.
    if (!ended_) ++lineNo_;
    // Lets the end count as one line only, however often next() is called again.
    ended_ = true;
    line_ = {};
    pos_ = 0;
    return false;
}

bool LineReader::word(std::string_view& out) {
    while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t')) ++pos_;
    if (pos_ >= line_.size()) return false;
    const size_t start = pos_;
    while (pos_ < line_.size() && line_[pos_] != ' ' && line_[pos_] != '\t') ++pos_;
    out = line_.substr(start, pos_ - start);
    return true;
}

std::string_view LineReader::rest() {
    while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t')) ++pos_;
    std::string_view r = line_.substr(pos_);
    pos_ = line_.size();
    return r;
}

bool LineReader::fail(std::string& error, std::string_view what) const {
    error = fmt::format("line {}: {}", lineNo_, what);
    return false;
}

bool readTextFile(const std::string& path, const std::function<bool(const std::string&, std::string&)>& parse,
                  std::string& error) {
    files::ReadFailure failure;
    const std::optional<std::string> text = files::readText(path, &failure);
    if (!text) {
        error = fmt::format("{} {}", path, failure.message);
        return false;
    }
    std::string why;
    if (!parse(*text, why)) {
        error = fmt::format("{}: {}", path, why);
        return false;
    }
    return true;
}

}  // namespace eng
