// Reading JSON that comes from outside the program (the level, skills, save, preferences and
// settings files): the text is checked before the library sees it, and every failure comes back as
// one line with its place.
//   std::string error;
//   std::optional<nlohmann::json> root = eng::jsontext::parse(text, error);
//   if (!root) log::error("{}: {}", path, error);  // "line 3, column 9: nested deeper than 64 levels"
#pragma once

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace eng::jsontext {

// Far beyond any file of the game. The library walks a parsed tree recursively (to print, copy or
// compare it), so a file nested some 100 000 levels deep would exhaust the stack.
inline constexpr int kMaxDepth = 64;

// What the library would meet badly, found in one pass over the text (strings and comments
// skipped): nesting deeper than maxDepth, or a number that no double can hold (which the library
// refuses without saying where). "line 3, column 9: ..." or empty when neither is there.
std::string check(std::string_view text, int maxDepth = kMaxDepth);
// The library's message without its "[json.exception.parse_error.101] " tag (it keeps the line
// and column of a syntax error); any other exception's text as it is.
std::string errorLine(const std::exception& e);

// The parsed text (comments allowed), or nothing, with error set to one line naming the place.
template <class Json = nlohmann::json>
std::optional<Json> parse(std::string_view text, std::string& error, int maxDepth = kMaxDepth) {
    error = check(text, maxDepth);
    if (!error.empty()) return std::nullopt;
    try {
        return Json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const std::exception& e) {
        // Every library error (parse_error, out_of_range...), and memory running out on a huge file.
        error = errorLine(e);
        return std::nullopt;
    }
}

// As parse, for an ordered_json, whose objects keep their members in the order of the file. The
// library's own reader looks each new member up among the ones before it, so an object of 100 000
// members (a hand-edited save) takes seconds; this one reads any object in one pass (a repeated
// member still replaces the first one's value, in its place).
std::optional<nlohmann::ordered_json> parseOrdered(std::string_view text, std::string& error, int maxDepth = kMaxDepth);

}  // namespace eng::jsontext
