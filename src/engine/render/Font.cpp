/*
 * Opens TrueType fonts through SDL_ttf and turns their characters into cropped alpha masks, each
 * made on first use and then kept. Opened fonts live in a store belonging to the current engine,
 * and callers hold plain pointers into it. Text is decoded one code point at a time, then kerning
 * and glyph supply the spacing and the mask, with tables for ASCII and slower lookups for the
 * rest. Masks for printable ASCII can also be made ahead of need in small time slices.
 */
#include "engine/render/Font.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <set>
#include <vector>

namespace eng {

// Needs i below s.size() and moves it forward by at least one byte, so a decoding loop ends even
// on malformed input, which yields 0xfffd. The bytes E2 82 AC start with 0x2, become 0x82 and end
// as 0x20AC.
char32_t decodeUtf8(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    int extra = 0;
    char32_t cp = 0;
    if ((b0 & 0xe0) == 0xc0) {
        extra = 1;
        cp = b0 & 0x1f;
    } else if ((b0 & 0xf0) == 0xe0) {
        extra = 2;
        cp = b0 & 0x0f;
    } else if ((b0 & 0xf8) == 0xf0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        return 0xfffd;
    }
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so the next call reads it as the start of a
        // character.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xc0) != 0x80) return 0xfffd;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3f);
    }
    return cp;
}

namespace {
// Name, folder and size together form the key, so a changed data folder opens its own fonts
// instead of reusing those of the old one.
struct FontEntry {
    std::string name;
    std::string folder;
    int size;
    std::unique_ptr<Font> font;
};
struct FontStore {
    // Few fonts and sizes: a short list searched without building strings, so asking for a font
    // every frame costs no allocation.
    std::vector<FontEntry> fonts;
    // Failures already logged, by font path or "init", so text asked for every frame reports a
    // problem once.
    std::set<std::string> reported;
};
FontStore& store() { return Engine::current().cache<FontStore>(); }
}  // namespace

Font::~Font() {
    // Closing a font needs SDL_ttf still running; after its shutdown the handle is left alone.
    if (ttf_ && TTF_WasInit()) TTF_CloseFont(ttf_);
}

// An estimate: it counts reserved mask capacity and the tables, but not the map's own bookkeeping
// or the memory SDL_ttf holds.
size_t Font::glyphBytes() {
    size_t n = 0;
    for (auto& e : store().fonts) {
        for (const Glyph& g : e.font->ascii_) n += g.mask.capacity();
        for (const auto& [cp, g] : e.font->others_) n += g.mask.capacity() + sizeof(g);
        n += sizeof(Font) + e.font->asciiKerning_.capacity();
    }
    return n;
}

// The store owns the result. Each Font has its own allocation, so the pointer survives growth of
// the list. A failure returns null and is not remembered, so the next call tries to open the file
// again.
Font* Font::get(std::string_view name, int pixelSize) {
    // Clamped before the lookup, so sizes 0 and 1 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    FontStore& st = store();
    const std::string& folder = files::dataPath();
    for (auto& e : st.fonts) {
        if (e.size == pixelSize && e.name == name && e.folder == folder) return e.font.get();
    }
    const std::string path = folder + "/fonts/" + std::string(name) + ".ttf";
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (st.reported.insert("init").second) log::error("Text cannot be drawn: SDL_ttf did not start ({})", TTF_GetError());
        return nullptr;
    }
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) {
        if (st.reported.insert(path).second) log::error("Font {} could not be opened ({}); its text is not drawn", path, TTF_GetError());
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->ttf_ = f;
    font->size_ = pixelSize;
    font->lineHeight_ = TTF_FontLineSkip(f);
    font->ascent_ = TTF_FontAscent(f);
    font->kerningOn_ = TTF_GetFontKerning(f) != 0;
    Font* raw = font.get();
    st.fonts.push_back({std::string(name), folder, pixelSize, std::move(font)});
    return raw;
}

// Fills g with the advance and, where there is ink, a mask of one alpha byte per pixel. When
// rendering fails or the character is blank, w stays 0 and the advance still moves the pen.
void Font::render(char32_t cp, Glyph& g) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_GlyphMetrics32(ttf_, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv) != 0) adv = 0;
    g.advance = adv;
    g.w = g.h = 0;
    g.mask.clear();
    if (cp == ' ' || cp == '\n' || cp == '\t') return;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(ttf_, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
    if (!s) return;
    // Blended glyphs come as ARGB8888 already: copied only when they do not.
    SDL_Surface* c = s;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!c) return;
    }
    // Crop to the inked pixels; the surface's left edge sits at the pen plus any negative bearing.
    int x0 = c->w, y0 = c->h, x1 = -1, y1 = -1;
    auto alphaAt = [&](int x, int y) {
        // The pitch is in bytes, so the row is found on a byte pointer before reading 32-bit
        // pixels. Alpha is the top byte; the white colour is dropped.
        return static_cast<uint8_t>(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + y * c->pitch)[x] >> 24);
    };
    for (int y = 0; y < c->h; ++y) {
        for (int x = 0; x < c->w; ++x) {
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x); x1 = std::max(x1, x);
                y0 = std::min(y0, y); y1 = std::max(y1, y);
            }
        }
    }
    // Without any ink x1 is still -1 and the mask stays empty. Ink in columns 2 to 6 gives a width
    // of 5.
    if (x1 >= x0) {
        g.w = x1 - x0 + 1;
        g.h = y1 - y0 + 1;
        g.mask.resize(static_cast<size_t>(g.w) * static_cast<size_t>(g.h));
        for (int y = 0; y < g.h; ++y) {
            for (int x = 0; x < g.w; ++x) g.mask[static_cast<size_t>(y * g.w + x)] = alphaAt(x0 + x, y0 + y);
        }
        // A positive minx adds nothing here, because x0 already counts the blank columns on the
        // left.
        g.offsetX = std::min(0, minx) + x0;
        g.offsetY = y0;
    }
    SDL_FreeSurface(c);
}

// Returns true while glyphs remain and false once every open font is done. Each font remembers its
// next character, so a later call resumes there. Time is checked before each glyph, so the last
// one may run past the budget.
bool Font::prepareGlyphs(std::chrono::microseconds budget) {
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    for (FontEntry& e : store().fonts) {
        Font& f = *e.font;
        for (; f.nextPrepared_ <= U'~'; ++f.nextPrepared_) {
            if (clock::now() - start >= budget) return true;
            f.glyph(f.nextPrepared_);
        }
    }
    return false;
}

const Glyph& Font::glyph(char32_t cp) {
    if (cp < 128) {
        if (!asciiReady_[cp]) {
            render(cp, ascii_[cp]);
            asciiReady_[cp] = true;
        }
        return ascii_[cp];
    }
    auto it = others_.find(cp);
    if (it != others_.end()) return it->second;
    // The entry exists before rendering, so a character that cannot be drawn is kept as an empty
    // glyph and not tried again.
    Glyph& g = others_[cp];
    render(cp, g);
    return g;
}

// A zero a means there is no previous character, as at the start of a line. ASCII pairs are cached
// in a 128 by 128 table made on first need: 65 followed by 86 sits at 65 * 128 + 86 = 8406.
int Font::kerning(char32_t a, char32_t b) {
    if (!kerningOn_ || !a) return 0;
    if (a >= 128 || b >= 128) return TTF_GetFontKerningSizeGlyphs32(ttf_, static_cast<Uint32>(a), static_cast<Uint32>(b));
    if (asciiKerning_.empty()) asciiKerning_.assign(128 * 128, kUnknownKerning);
    int8_t& k = asciiKerning_[static_cast<size_t>(a) * 128 + static_cast<size_t>(b)];
    if (k == kUnknownKerning) {
        const int v = TTF_GetFontKerningSizeGlyphs32(ttf_, static_cast<Uint32>(a), static_cast<Uint32>(b));
        // A value too large for the table is asked for every time.
        if (v <= kUnknownKerning || v > 127) return v;
        k = static_cast<int8_t>(v);
    }
    return k;
}

// Adds up to the first newline the same kerning and advances that drawing uses.
int Font::measureLine(std::string_view s) {
    int w = 0;
    char32_t prev = 0;
    for (size_t i = 0; i < s.size();) {
        const char32_t cp = decodeUtf8(s, i);
        if (cp == '\n') break;
        w += kerning(prev, cp) + glyph(cp).advance;
        prev = cp;
    }
    return w;
}

}  // namespace eng
