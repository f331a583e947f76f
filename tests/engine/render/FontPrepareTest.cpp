// Glyphs drawn ahead while a cover hides a screen switch: every open font's printable ASCII, a
// font opened later included, within the budget given.
#include "engine/render/Font.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

class FontPrepareTest : public twtest::EngineFixture {};

TEST_F(FontPrepareTest, EveryOpenFontIsPreparedAndAFontOpenedLaterIsNext) {
    ASSERT_NE(eng::Font::bold(40), nullptr);
    const size_t none = eng::Font::glyphBytes();
    EXPECT_TRUE(eng::Font::prepareGlyphs(0us)) << "no budget, nothing done, work left";
    EXPECT_EQ(eng::Font::glyphBytes(), none);
    EXPECT_FALSE(eng::Font::prepareGlyphs(10s));
    const size_t one = eng::Font::glyphBytes();
    EXPECT_GT(one, none);

    eng::Font* later = eng::Font::regular(22);
    ASSERT_NE(later, nullptr);
    EXPECT_FALSE(eng::Font::prepareGlyphs(10s));
    EXPECT_GT(eng::Font::glyphBytes(), one);
    // The prepared glyphs are the ones text draws: ink for a letter, none for a space.
    EXPECT_GT(later->glyph(U'W').w, 0);
    EXPECT_EQ(later->glyph(U' ').w, 0);
    EXPECT_GT(later->glyph(U' ').advance, 0);
}

}  // namespace
