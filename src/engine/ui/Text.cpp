/*
 * Turns a string, a font choice and a rectangle into draw calls, and measures the same string for
 * layout. paint() converts the font size to screen pixels, lets fittedPx() shrink it when best fit
 * is on, then draws the shadow and the letters. Both fittedPx() and preferredSize() get their
 * sizes from measure(). setText() and append() raise a version number, and the stored fit is
 * reused while that number and the other inputs stay the same.
 */
#include "engine/ui/Text.h"

#include "engine/GameObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Font.h"
#include "engine/render/TextUnits.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

namespace {
// A named font that opens wins, and bold is then ignored; bold only picks between the two fallback
// fonts.
Font* fontFor(const std::string& name, bool bold, int px) {
    if (!name.empty()) {
        if (Font* f = Font::get(name, px)) return f;
    }
    return bold ? Font::bold(px) : Font::regular(px);
}

TextAlign hAlign(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft: return TextAlign::Left;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: return TextAlign::Right;
        default: return TextAlign::Center;
    }
}

TextVAlign vAlign(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight: return TextVAlign::Top;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight: return TextVAlign::Bottom;
        default: return TextVAlign::Middle;
    }
}

// Lays the text out as the renderer would (greedy word wrap) and measures it in font pixels. A
// line is always a stretch of the text itself, so this measures views and allocates nothing.
Vector2 measure(Font& f, std::string_view s, float maxWidth, float lineSpacing) {
    int lines = 0;
    float widest = 0.f;
    size_t start = 0;
    // The <= matters: a text ending in a line break gets one more, empty line. For an "a" and a
    // line break, start goes from 0 to 2, which equals the size, so two lines are counted.
    while (start <= s.size()) {
        size_t nl = s.find('\n', start);
        if (nl == std::string_view::npos) nl = s.size();
        const std::string_view para = s.substr(start, nl - start);
        if (maxWidth <= 0.f) {
            widest = std::max(widest, static_cast<float>(f.measureLine(para)));
            ++lines;
        } else {
            size_t lineStart = 0, lineEnd = 0;  // the line so far: para[lineStart, lineEnd)
            bool empty = true;
            size_t i = 0;
            while (i <= para.size()) {
                size_t sp = para.find(' ', i);
                if (sp == std::string_view::npos) sp = para.size();
                const std::string_view trial = para.substr(lineStart, sp - lineStart);
                // The first word of a line is taken without a width check, so a word wider than
                // maxWidth overflows on a line of its own instead of being split.
                if (!empty && static_cast<float>(f.measureLine(trial)) > maxWidth) {
                    widest = std::max(widest, static_cast<float>(f.measureLine(para.substr(lineStart, lineEnd - lineStart))));
                    ++lines;
                    // The word that did not fit opens the next line; the space before it is
                    // measured with neither line.
                    lineStart = i;
                }
                lineEnd = sp;
                empty = false;
                i = sp + 1;
            }
            widest = std::max(widest, static_cast<float>(f.measureLine(para.substr(lineStart, lineEnd - lineStart))));
            ++lines;
        }
        start = nl + 1;
    }
    const float lh = static_cast<float>(f.lineHeight());
    // Spacing stretches the steps between lines but not the last line: three lines of height 10 at
    // spacing 1.5 give 10 * 1.5 * 2 + 10 = 40.
    return {widest, lh * lineSpacing * static_cast<float>(std::max(0, lines - 1)) + lh};
}
}  // namespace

void Text::setText(std::string_view t) {
    // Setting the same text again keeps the version, so a stored best fit survives it.
    if (t == text_) return;
    text_.assign(t.data(), t.size());
    ++textVersion_;
}
void Text::append(std::string_view t) {
    text_.append(t.data(), t.size());
    ++textVersion_;
}

size_t Text::length() const { return text::unitLength(text_); }

Vector2 Text::preferredSize(float maxWidth) const {
    // Measured at a large pixel size and scaled, so the answer does not depend on the screen.
    constexpr int kProbe = 64;
    Font* f = fontFor(font, bold, kProbe);
    if (!f || text_.empty()) return {};
    // The limit goes into probe pixels and the result comes back out. Font size 48 gives k = 0.75,
    // so a maxWidth of 300 wraps at 400 and a measured width of 380 returns as 285.
    const float k = static_cast<float>(fontSize) / kProbe;
    const Vector2 m = measure(*f, text_, maxWidth > 0.f ? maxWidth / k : 0.f, lineSpacing);
    return m * k;
}

int Text::fittedPx(int px, int least, const Rect& r) {
    FitFor& k = fitFor_;
    // The text is compared by version, not by content. textVersion_ starts at 1 and the stored one
    // at 0, so the first call cannot match.
    if (k.textVersion == textVersion_ && k.font == font && k.bold == bold && k.wrap == wrap && k.lineSpacing == lineSpacing &&
        k.fromPx == px && k.leastPx == least && k.width == r.width && k.height == r.height)
        return fitPx_;
    k.textVersion = textVersion_;
    k.font = font;
    k.bold = bold;
    k.wrap = wrap;
    k.lineSpacing = lineSpacing;
    k.fromPx = px;
    k.leastPx = least;
    k.width = r.width;
    k.height = r.height;
    // Shrinks by a tenth at a time until the text fits; 0 when a size has no font.
    Font* f = fontFor(font, bold, px);
    while (f && px > least) {
        const Vector2 m = measure(*f, text_, wrap ? r.width : 0.f, lineSpacing);
        if (m.x <= r.width + 0.5f && m.y <= r.height + 0.5f) break;
        // Integer division rounds down, so the size drops by at least one pixel each time: 50, 45,
        // 40, 36. At the lower limit the loop ends without measuring again, so the text may still
        // overflow there.
        px = std::max(least, px * 9 / 10);
        f = fontFor(font, bold, px);
    }
    fitPx_ = f ? px : 0;
    return fitPx_;
}

void Text::paint(UiPaint& p) {
    if (text_.empty()) return;
    const Color c = drawnColor(p.alpha);
    if (c.a <= 0.001f) return;
    const Rect local = rectTransform().rect();
    const ScreenBox box = screenBox(p.toScreen, local);
    // Letters grow with the element's scale (a read-out's pop), measured along its height.
    const float scale = local.height > 0.f ? box.size.y / local.height : p.scale;
    int px = static_cast<int>(std::lround(static_cast<float>(fontSize) * scale));
    if (px < 3) return;
    TextStyle st;
    st.align = hAlign(alignment);
    st.valign = vAlign(alignment);
    st.wrap = wrap;
    st.lineSpacing = lineSpacing;
    st.font = fontFor(font, bold, px);
    if (!st.font) return;
    const Rect r = box.rect();
    if (bestFit) {
        // Scaled like px, so both are screen pixels: minFontSize 16 at scale 0.5 gives 8.
        const int least = std::max(3, static_cast<int>(std::lround(static_cast<float>(minFontSize) * scale)));
        px = fittedPx(px, least, r);
        if (px <= 0) return;
        st.font = fontFor(font, bold, px);
        if (!st.font) return;
    }
    if (const auto* sh = gameObject().getComponent<Shadow>(); sh && sh->enabled()) {
        // Drawn before the letters so that they cover it. Its alpha is multiplied by the text's
        // drawn alpha, so both fade together.
        TextStyle ss = st;
        ss.color = sh->effectColor;
        ss.color.a *= c.a;
        const Vector2 o = sh->effectDistance * p.scale;
        p.dc.drawText(text_, {r.x + o.x, r.y + o.y, r.width, r.height}, ss);
    }
    st.color = c;
    p.dc.drawText(text_, r, st);
}

}  // namespace eng::ui
