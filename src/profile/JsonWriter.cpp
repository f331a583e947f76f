/*
 * Builds JSON text in out_ as the caller walks its data. levels_ holds one entry per open object
 * or array with its item count, which decides commas, line breaks and indentation. Inside an
 * object, key writes the separator and sets afterKey_, so that the value after it adds none; array
 * items get theirs from beforeValue. Begin and end calls must pair up, and key needs an open
 * object.
 */
#include "profile/JsonWriter.h"

#include "engine/Log.h"

#include <charconv>
#include <cmath>

namespace tw {

void JsonWriter::newline() {
    out_.push_back('\n');
    // Two spaces per open level, so the closing calls pop their level first to line the bracket up
    // with its opener.
    out_.append(levels_.size() * 2, ' ');
}

void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // A root value has no container, hence no comma or line break.
    if (levels_.empty()) return;
    Level& l = levels_.back();
    if (l.count++ > 0) out_.push_back(',');
    if (pretty_) newline();
}

void JsonWriter::beginObject() {
    beforeValue();
    out_.push_back('{');
    levels_.push_back({true, 0});
}

void JsonWriter::endObject() {
    // Copied, not referenced, because the pop destroys the entry. A count of 0 keeps an empty
    // object as {} on one line.
    const Level l = levels_.back();
    levels_.pop_back();
    if (pretty_ && l.count > 0) newline();
    out_.push_back('}');
}

void JsonWriter::beginArray() {
    beforeValue();
    out_.push_back('[');
    levels_.push_back({false, 0});
}

void JsonWriter::endArray() {
    const Level l = levels_.back();
    levels_.pop_back();
    if (pretty_ && l.count > 0) newline();
    out_.push_back(']');
}

void JsonWriter::key(std::string_view name) {
    Level& l = levels_.back();
    if (l.count++ > 0) out_.push_back(',');
    if (pretty_) newline();
    appendQuoted(out_, name);
    out_.push_back(':');
    if (pretty_) out_.push_back(' ');
    afterKey_ = true;
}

void JsonWriter::boolean(bool v) {
    beforeValue();
    out_.append(v ? "true" : "false");
}

void JsonWriter::integer(int64_t v) {
    beforeValue();
    // The longest int64_t takes 20 characters with its sign, so the conversion always fits.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, r.ptr);
}

void JsonWriter::number(float v) {
    beforeValue();
    appendFloat(out_, v);
}

void JsonWriter::string(std::string_view v) {
    beforeValue();
    appendQuoted(out_, v);
}

void JsonWriter::appendFloat(std::string& out, float v) {
    if (!std::isfinite(v)) {
        // JSON has no infinity; the profile never stores one, so this is a caller's mistake.
        // null keeps the file readable, and the reader drops the value with a warning.
        eng::log::error("JSON writer: a non-finite float was written as null");
        out.append("null");
        return;
    }
    char buf[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same float.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    const std::string_view text(buf, static_cast<size_t>(r.ptr - buf));
    out.append(text);
    // A whole number gets a fraction, so 3 becomes 3.0, while 1e+20 already has an exponent and
    // stays as it is.
    if (text.find_first_of(".eE") == std::string_view::npos) out.append(".0");
}

void JsonWriter::appendQuoted(std::string& out, std::string_view v) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (char c : v) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the
        // control-character test below; as unsigned they are copied through, which keeps UTF-8
        // text whole.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out.append("\\\""); break;
            case '\\': out.append("\\\\"); break;
            case '\n': out.append("\\n"); break;
            case '\r': out.append("\\r"); break;
            case '\t': out.append("\\t"); break;
            case '\b': out.append("\\b"); break;
            case '\f': out.append("\\f"); break;
            default:
                if (u < 0x20) {
                    out.append("\\u00");
                    // The two hex digits come from the high and low four bits: 0x1f gives 1 and f,
                    // for an escape ending in 001f.
                    out.push_back(kHex[u >> 4]);
                    out.push_back(kHex[u & 15]);
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

}  // namespace tw
