// Fonts through SDL2_ttf with a glyph cache: each glyph is rasterised once per pixel size into an
// 8-bit coverage mask and then drawn by our rasteriser, so text costs no allocation per frame.
// Text is UTF-8; TextUnits.h counts it in the 16-bit units the game's rules use.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng {

struct Glyph {
    std::vector<uint8_t> mask;  // coverage, w x h
    int w = 0, h = 0;
    int offsetX = 0;  // from the pen position to the mask's left edge
    int offsetY = 0;  // from the line's top to the mask's top edge
    int advance = 0;
};

class Font {
public:
    ~Font();
    // The font file data/fonts/<name>.ttf at a pixel size (cached); null when it cannot be
    // opened (reported once). Names shipped: "DejaVuSans", "DejaVuSans-Bold".
    static Font* get(std::string_view name, int pixelSize);
    // The regular and bold game fonts.
    static Font* regular(int pixelSize) { return get("DejaVuSans", pixelSize); }
    static Font* bold(int pixelSize) { return get("DejaVuSans-Bold", pixelSize); }

    int pixelSize() const { return size_; }
    // Distance between baselines of two lines.
    int lineHeight() const { return lineHeight_; }
    // From the line's top to the baseline.
    int ascent() const { return ascent_; }
    // The glyph of a code point (rendered on first use); a missing glyph gives the font's box.
    const Glyph& glyph(char32_t cp);
    // Kerning between two code points in pixels.
    int kerning(char32_t a, char32_t b);
    // Width in pixels of one line of text (up to the first newline).
    int measureLine(std::string_view utf8);
    // Bytes of rendered glyphs held by every font (the memory figures).
    static size_t glyphBytes();
    // Renders printable ASCII glyphs of the open fonts not drawn yet, until about budget is spent;
    // false once every one is ready. Called while a cover hides a screen switch, so the next
    // screen's text (at the sizes the menus share) costs its first frame nothing: a glyph takes
    // 50 to 100 microseconds, a screen's first frame drew 30 to 50 of them.
    static bool prepareGlyphs(std::chrono::microseconds budget);

private:
    Font() = default;
    TTF_Font* ttf_ = nullptr;
    int size_ = 0;
    int lineHeight_ = 0;
    int ascent_ = 0;
    bool kerningOn_ = false;
    Glyph ascii_[128];
    bool asciiReady_[128] = {};
    // The next code point prepareGlyphs looks at.
    char32_t nextPrepared_ = U' ';
    std::unordered_map<char32_t, Glyph> others_;
    // Kerning of printable ASCII pairs, asked of the font once each (text is laid out every
    // frame); kUnknownKerning until then. Made on first use.
    static constexpr int8_t kUnknownKerning = -128;
    std::vector<int8_t> asciiKerning_;
    void render(char32_t cp, Glyph& g);
};

// Decodes one code point from UTF-8 at i (advancing i); invalid bytes give U+FFFD.
char32_t decodeUtf8(std::string_view s, size_t& i);

}  // namespace eng
