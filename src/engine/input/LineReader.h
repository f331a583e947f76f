// The reader of the line-based text files that hold recorded input (and the sessions built on
// it): numbered lines, blank lines and # comments skipped, words split at spaces, numbers read
// whole and strictly, and every failure naming its line. A file is outside data: nothing in it is
// trusted, and a bad line stops the reading with a message instead of half a recording.
//   LineReader in(text);
//   while (in.next()) { std::string_view w; in.word(w); ... if (!in.number(n)) return in.fail(error, "..."); }
#pragma once

#include <charconv>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng {

class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    // Moves to the next line that is neither blank nor a comment; false at the end of the text.
    bool next();
    // The current line, without its line end.
    std::string_view line() const { return line_; }
    // The next word of the current line; false when none is left.
    bool word(std::string_view& out);
    // The next word as a number of type T; false when none is left, or the word is not wholly
    // such a number, or (for fractions) it is not finite.
    template <class T>
    bool number(T& out) {
        std::string_view w;
        if (!word(w)) return false;
        T v{};
        const auto r = std::from_chars(w.data(), w.data() + w.size(), v);
        if (r.ec != std::errc() || r.ptr != w.data() + w.size()) return false;
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(v)) return false;
        }
        out = v;
        return true;
    }
    // What is left of the current line, without the spaces in front.
    std::string_view rest();
    // Sets error to "line N: what" (at the end: the line after the last) and returns false, for
    // `return in.fail(error, ...)`.
    bool fail(std::string& error, std::string_view what) const;

private:
    std::string_view text_;
    size_t next_ = 0;  // where the line after the current one starts
    std::string_view line_;
    size_t pos_ = 0;  // read position within line_
    int lineNo_ = 0;
    bool ended_ = false;
};

// Reads the whole file and hands its text to parse. False, with error naming the file and what is
// wrong with it, when it cannot be read or parse refuses it.
bool readTextFile(const std::string& path, const std::function<bool(const std::string& text, std::string& why)>& parse,
                  std::string& error);

}  // namespace eng
