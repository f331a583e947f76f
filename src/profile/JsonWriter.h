// A small streaming JSON writer for the save file, whose exact text we must reproduce: members in
// the order written, compact (no spaces) or indented by two spaces per level with a space after
// each colon, empty objects and arrays on one line, floats in their shortest exact form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class JsonWriter {
public:
    // Appends to out; pretty selects the indented layout.
    JsonWriter(std::string& out, bool pretty) : out_(out), pretty_(pretty) {}

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The next member's name; the value call that follows completes the member.
    void key(std::string_view name);

    void boolean(bool v);
    void integer(int64_t v);
    // A 32-bit float in the shortest text that reads back to the same float ("45.0", "39.9").
    void number(float v);
    void string(std::string_view v);

    // The float text on its own: shortest round-trip form, ".0" added to whole numbers.
    static void appendFloat(std::string& out, float v);
    // A JSON string literal with quotes and escapes.
    static void appendQuoted(std::string& out, std::string_view v);

private:
    struct Level {
        bool object;
        int count;
    };
    // Separator and line break before an array element or a top-level value.
    void beforeValue();
    void newline();

    std::string& out_;
    bool pretty_;
    bool afterKey_ = false;
    std::vector<Level> levels_;
};

}  // namespace tw
