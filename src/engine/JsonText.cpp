/*
 * Screens JSON text and builds an ordered tree from it. check scans the raw characters once,
 * keeping line and column, and reports the first excessive nesting or overflowing number.
 * parseOrdered runs it first and, when it reports nothing, lets the library's parser drive
 * OrderedBuilder, which grows the tree in place under parseOrdered's root. Library errors, whether
 * handed to the builder or thrown, go through errorLine on their way to the caller.
 */
#include "engine/JsonText.h"

#include <charconv>
#include <string>
#include <system_error>
#include <unordered_set>
#include <utility>
#include <vector>

namespace eng::jsontext {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// True when a number token that from_chars finds out of range is too large rather than too small:
// the decimal exponent of its first significant digit is above zero (too small ones are near -324).
bool overflows(std::string_view t) {
    size_t i = (!t.empty() && t[0] == '-') ? 1 : 0;
    // Decimal place of the first significant digit: the digits from it up to the point, or minus
    // the zeros that follow the point. 123.4 gives 3 and 0.001 gives -2.
    long lead = 0;
    bool significant = false;
    for (; i < t.size() && isDigit(t[i]); ++i) {
        if (t[i] != '0') significant = true;
        if (significant) ++lead;
    }
    if (i < t.size() && t[i] == '.') {
        for (++i; i < t.size() && isDigit(t[i]); ++i) {
            if (t[i] != '0') significant = true;
            if (!significant) --lead;
        }
    }
    long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        const bool negative = i < t.size() && t[i] == '-';
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
        for (; i < t.size() && isDigit(t[i]); ++i) {
            // Digits stop counting once the value reaches a million, so a very long exponent stays
            // below ten million and cannot overflow the long.
            if (exponent < 1000000) exponent = exponent * 10 + (t[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    // 1e400 gives 1 + 400 and counts as too large; 1e-400 gives 1 - 400 and does not. A token of
    // zeros alone has no significant digit, so its exponent is irrelevant.
    return significant && lead + exponent > 0;
}

// Builds an ordered_json from the parser's events. Values are appended to the open object or
// array (the innermost: its parents do not grow while it is open, so the pointers held to them
// stay good); each open object keeps the set of its member names, so that only a repeated name
// needs the object's own (linear) lookup.
class OrderedBuilder {
public:
    using Json = nlohmann::ordered_json;

    explicit OrderedBuilder(Json& root) : root_(root) {}

    std::string error;

    // In these handlers true tells the parser to go on; parse_error returns false, which makes
    // sax_parse return false.
    bool null() { return put(nullptr); }
    bool boolean(bool v) { return put(v); }
    bool number_integer(Json::number_integer_t v) { return put(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return put(v); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return put(v); }
    bool string(Json::string_t& v) { return put(std::move(v)); }
    bool binary(Json::binary_t& v) { return put(Json::binary(std::move(v))); }
    bool start_object(std::size_t) {
        Json* object = place(Json::object());
        open_.push_back(object);
        names_.emplace_back();
        return true;
    }
    bool key(Json::string_t& name) {
        Json::object_t& members = open_.back()->get_ref<Json::object_t&>();
        // The set stores its own copy of the name, so the string can still be moved into the
        // member below.
        if (names_.back().insert(name).second) {
            // Appending straight to the member list skips the object's search for an equal name.
            // The null holds the place until the value's event arrives.
            members.emplace_back(std::move(name), nullptr);
            member_ = &members.back().second;
        } else {
            // Finds the existing member, so {"a":1,"b":2,"a":3} ends as a = 3, then b = 2.
            member_ = &members[name];
        }
        return true;
    }
    bool end_object() {
        open_.pop_back();
        names_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        open_.push_back(place(Json::array()));
        // Arrays have no names, but an empty set keeps names_ as deep as open_, which lets
        // end_array share end_object.
        names_.emplace_back();
        return true;
    }
    bool end_array() { return end_object(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error = errorLine(e);
        return false;
    }

private:
    template <class V>
    bool put(V&& v) {
        place(Json(std::forward<V>(v)));
        return true;
    }
    // Where the value goes: the root, the end of the open array, or the member just named.
    Json* place(Json&& v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        if (open_.back()->is_array()) {
            open_.back()->push_back(std::move(v));
            return &open_.back()->back();
        }
        *member_ = std::move(v);
        return member_;
    }

    Json& root_;
    std::vector<Json*> open_;
    std::vector<std::unordered_set<std::string>> names_;
    // Good only from a key to its value: keys inside a nested object overwrite it, and the next
    // member may move the list it points into.
    Json* member_ = nullptr;
};

std::string at(int line, int column, std::string_view what) {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + std::string(what);
}

}  // namespace

std::string check(std::string_view text, int maxDepth) {
    int line = 1;
    size_t lineStart = 0;
    int depth = 0;
    const size_t n = text.size();
    // Columns count bytes from 1, so a character of several bytes advances them by more than one.
    auto column = [&](size_t i) { return static_cast<int>(i - lineStart) + 1; };
    auto newline = [&](size_t i) {
        ++line;
        lineStart = i + 1;
    };
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '\n') {
            newline(i);
        } else if (c == '"') {
            for (++i; i < n && text[i] != '"'; ++i) {
                // Steps over the escaped character, so a quote after a backslash does not end the
                // string.
                if (text[i] == '\\') ++i;
                else if (text[i] == '\n') newline(i);
            }
        } else if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            while (i < n && text[i] != '\n') ++i;
            // The loop above stops on the newline and the outer loop then steps past it, so it has
            // to be counted here.
            if (i < n) newline(i);
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            for (i += 2; i < n && !(text[i] == '*' && i + 1 < n && text[i + 1] == '/'); ++i) {
                if (text[i] == '\n') newline(i);
            }
            // Moves from the closing star to its slash; the outer loop passes the slash, which
            // therefore cannot open another comment.
            ++i;
        } else if (c == '[' || c == '{') {
            // With a limit of 64 the 64th open bracket passes and the 65th is reported.
            if (++depth > maxDepth) return at(line, column(i), "nested deeper than " + std::to_string(maxDepth) + " levels");
        } else if (c == ']' || c == '}') {
            // A stray closing bracket is left for the parser to report. Letting depth go negative
            // would hide that many levels of later nesting.
            if (depth > 0) --depth;
        } else if (c == '-' || isDigit(c)) {
            // Gathers loosely: a malformed run such as 1-2 becomes one token, of which from_chars
            // reads the valid start. Syntax is the parser's business.
            size_t end = i + 1;
            while (end < n && (isDigit(text[end]) || text[end] == '.' || text[end] == 'e' || text[end] == 'E' ||
                               text[end] == '+' || text[end] == '-')) {
                ++end;
            }
            const std::string_view token = text.substr(i, end - i);
            double value = 0.0;
            const auto r = std::from_chars(token.data(), token.data() + token.size(), value);
            if (r.ec == std::errc::result_out_of_range && overflows(token)) {
                std::string shown(token.substr(0, 24));
                if (token.size() > 24) shown += "...";
                return at(line, column(i), "the number " + shown + " is too large for any number field");
            }
            // Back to the token's last character, because the loop's own increment moves on to the
            // next.
            i = end - 1;
        }
    }
    return {};
}

std::optional<nlohmann::ordered_json> parseOrdered(std::string_view text, std::string& error, int maxDepth) {
    error = check(text, maxDepth);
    if (!error.empty()) return std::nullopt;
    nlohmann::ordered_json root;
    OrderedBuilder builder(root);
    try {
        // The first true refuses anything left after the root value, the second lets comments
        // through.
        if (nlohmann::ordered_json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true,
                                              true)) {
            return root;
        }
        error = builder.error;
    } catch (const std::exception& e) {
        error = errorLine(e);
    }
    return std::nullopt;
}

std::string errorLine(const std::exception& e) {
    std::string msg = e.what();
    const size_t close = msg.find("] ");
    // Requiring the prefix too keeps another exception's text whole, even if it happens to contain
    // a bracket and a space.
    if (msg.rfind("[json.exception", 0) == 0 && close != std::string::npos) msg.erase(0, close + 2);
    return msg;
}

}  // namespace eng::jsontext
