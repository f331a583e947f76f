// The save file's writer: float text, compact and indented layout, string escapes.
#include "profile/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

using tw::JsonWriter;

namespace {

// Checks the text the writer appends to a caller's string, first for single floats and then for
// whole documents. Floats go through appendFloat() and are compared as text or read back bit by
// bit. One sample document is written twice, compact and indented, so the two layouts differ by
// the constructor's flag alone.
std::string floatText(float v) {
    std::string s;
    JsonWriter::appendFloat(s, v);
    return s;
}

TEST(JsonWriterTest, FloatsUseTheShortestExactFormWithPointZeroOnWholeNumbers) {
    struct Case {
        float value;
        const char* text;
    };
    // Whole numbers get ".0" unless they are written with an exponent, as 1e+10 is. Negative zero
    // keeps its sign, and exponents have at least two digits, as in 1.5e-07.
    const Case cases[] = {
        {45.f, "45.0"},       {12.25f, "12.25"},  {39.9f, "39.9"},     {30.f, "30.0"},
        {0.f, "0.0"},         {-0.f, "-0.0"},     {1.f, "1.0"},        {-3.f, "-3.0"},
        {0.1f, "0.1"},        {183.5f, "183.5"},  {1e10f, "1e+10"},    {1.5e-7f, "1.5e-07"},
        {16777216.f, "16777216.0"},               {std::numeric_limits<float>::max(), "3.4028235e+38"},
    };
    for (const auto& c : cases) EXPECT_EQ(floatText(c.value), c.text) << c.value;
}

TEST(JsonWriterTest, FloatTextReadsBackToTheSameFloat) {
    // Any float bit pattern, including the denormals and values a double expansion would blur.
    std::mt19937 rng(12345);
    for (int i = 0; i < 20000; ++i) {
        // The generator has a fixed seed, so each run tries the same patterns and a failure can be
        // repeated.
        uint32_t bits = rng();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        // Infinities and NaNs are written as null, which has no way back to a float.
        if (!std::isfinite(v)) continue;
        const std::string t = floatText(v);
        const float back = std::strtof(t.c_str(), nullptr);
        // Compares the bytes because == would take -0.0 and 0.0 for the same value.
        ASSERT_EQ(std::memcmp(&back, &v, sizeof v), 0) << t;
    }
}

TEST(JsonWriterTest, NonFiniteFloatsStayValidJson) {
    EXPECT_EQ(floatText(std::numeric_limits<float>::infinity()), "null");
    EXPECT_EQ(floatText(std::numeric_limits<float>::quiet_NaN()), "null");
}

// {"a":1,"b":{},"c":[],"d":[1,2.5],"e":{"f":true,"g":[{}]}}
void writeSample(JsonWriter& w) {
    // The calls name just keys, values and brackets; commas, line breaks and indents are left to
    // the writer. A key comes before each value in an object, and none in an array.
    w.beginObject();
    w.key("a");
    w.integer(1);
    w.key("b");
    w.beginObject();
    w.endObject();
    w.key("c");
    w.beginArray();
    w.endArray();
    w.key("d");
    w.beginArray();
    w.integer(1);
    w.number(2.5f);
    w.endArray();
    w.key("e");
    w.beginObject();
    w.key("f");
    w.boolean(true);
    w.key("g");
    w.beginArray();
    w.beginObject();
    w.endObject();
    w.endArray();
    w.endObject();
    w.endObject();
}

TEST(JsonWriterTest, CompactAndIndentedLayouts) {
    std::string compact;
    JsonWriter c(compact, false);
    writeSample(c);
    EXPECT_EQ(compact, R"({"a":1,"b":{},"c":[],"d":[1,2.5],"e":{"f":true,"g":[{}]}})");

    std::string pretty;
    JsonWriter p(pretty, true);
    writeSample(p);
    // Two spaces a level, no line break at the end, and empty objects and arrays stay closed on
    // one line.
    EXPECT_EQ(pretty,
              "{\n"
              "  \"a\": 1,\n"
              "  \"b\": {},\n"
              "  \"c\": [],\n"
              "  \"d\": [\n"
              "    1,\n"
              "    2.5\n"
              "  ],\n"
              "  \"e\": {\n"
              "    \"f\": true,\n"
              "    \"g\": [\n"
              "      {}\n"
              "    ]\n"
              "  }\n"
              "}");
}

TEST(JsonWriterTest, StringsAreEscaped) {
    std::string out;
    JsonWriter w(out, false);
    w.beginArray();
    w.string("say \"hi\"\\\n\t\x01");
    // The smallest 32-bit integer; the LL suffix makes the literal wide enough before the minus is
    // applied.
    w.integer(-2147483648LL);
    w.endArray();
    EXPECT_EQ(out, R"(["say \"hi\"\\\n\t\u0001",-2147483648])");
}

}  // namespace
