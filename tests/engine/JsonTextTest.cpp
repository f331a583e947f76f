// The check every reader of outside JSON makes before the library sees the text, and the ordered
// reader of the save file.
#include "engine/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::jsontext::check;

TEST(JsonTextCheck, FindsDeepNestingAndHugeNumbersWhereTheyStand) {
    // Exactly the limit. One more pair around it puts the 65th open bracket at column 65; in the
    // mixed case the first 12 characters hold two braces, so the 65th level opens at column 12 +
    // 63 = 75.
    const std::string deep64 = std::string(64, '[') + std::string(64, ']');
    // A number is judged by its value, not its exponent: 0e999 is zero and 1e-400 merely
    // underflows, so both pass, while 0.000001e320 is 1e314, above the largest double (about
    // 1.8e308). The 400 nines are too large with no exponent at all, and the message quotes only
    // the first of them.
    const std::pair<std::string, std::string> cases[] = {
        {deep64, ""},
        {"[" + deep64 + "]", "line 1, column 65: nested deeper than 64 levels"},
        {"{\"a\": {\"b\": " + std::string(70, '{'), "line 1, column 75: nested deeper than 64 levels"},
        // Closing brackets make room again.
        {deep64 + deep64, ""},
        // Brackets and numbers in texts and comments are no JSON of their own.
        {"[\"" + std::string(100, '[') + " 1e999\"]", ""},
        {"[\"\\\"" + std::string(100, '[') + "\"]", ""},
        {"// " + std::string(100, '[') + " 1e999\n[1]", ""},
        {"/* " + std::string(100, '{') + "\n 1e999 */ [1]", ""},
        {"1.7976931348623157e308", ""},
        {"[1e-400, 0e999, -0.0000001e-330, 4e-324]", ""},
        {"[1, 2,\n  1.8e308]", "line 2, column 3: the number 1.8e308 is too large for any number field"},
        {"{\"x\":\n\n   -1e400}", "line 3, column 4: the number -1e400 is too large for any number field"},
        {"[0.000001e320]", "line 1, column 2: the number 0.000001e320 is too large for any number field"},
        {std::string(400, '9'), "line 1, column 1: the number 999999999999999999999999... is too large for any number field"},
        // Lines are counted inside comments and texts too.
        {"/* a\nb */ \"c\nd\" [1e400]", "line 3, column 5: the number 1e400 is too large for any number field"},
    };
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_EQ(check(text), error);
    }
}

TEST(JsonTextParse, EveryLibraryErrorIsOneLineWithItsPlace) {
    std::string error;
    EXPECT_FALSE(eng::jsontext::parse("{\"a\": [1, 2,, 3]}", error));
    // Only the start is compared, since the library's own wording follows it. Column 13 is the
    // second comma, the first character that cannot stand there.
    EXPECT_EQ(error.rfind("parse error at line 1, column 13", 0), 0u) << error;
    EXPECT_FALSE(eng::jsontext::parse("[1e400]", error));
    EXPECT_EQ(error, "line 1, column 2: the number 1e400 is too large for any number field");
    EXPECT_FALSE(eng::jsontext::parseOrdered("{\"a\": \n nope}", error));
    // Column 3 is the o, where nope stops matching null.
    EXPECT_EQ(error.rfind("parse error at line 2, column 3", 0), 0u) << error;
    // The brackets are never closed either, yet the depth is what gets reported: the check runs
    // before the library parses.
    EXPECT_FALSE(eng::jsontext::parseOrdered(std::string(65, '['), error));
    EXPECT_EQ(error, "line 1, column 65: nested deeper than 64 levels");
    auto ok = eng::jsontext::parse("// a comment\n{\"a\": 1}", error);
    ASSERT_TRUE(ok);
    EXPECT_EQ((*ok)["a"], 1);
}

TEST(JsonTextParse, OrderedObjectsKeepTheFileOrderAndARepeatReplacesInPlace) {
    std::string error;
    auto j = eng::jsontext::parseOrdered(R"({"z": 1, "a": [true, null, {"q": "r"}], "m": 2.5, "z": 3, /* c */ "b": {}})", error);
    ASSERT_TRUE(j) << error;
    std::string keys;
    for (const auto& [k, v] : j->items()) keys += k;
    // The repeated z puts its value 3 in the first z's place; moved to its later position, the
    // keys would read amzb.
    EXPECT_EQ(keys, "zamb");
    EXPECT_EQ((*j)["z"], 3);
    EXPECT_EQ(j->dump(), R"({"z":3,"a":[true,null,{"q":"r"}],"m":2.5,"b":{}})");
    // Scalars and lists at the root.
    EXPECT_EQ(eng::jsontext::parseOrdered("[1, -2, 18446744073709551615]", error)->dump(), "[1,-2,18446744073709551615]");
    EXPECT_EQ(eng::jsontext::parseOrdered("\"x\"", error)->dump(), "\"x\"");
}

}  // namespace
