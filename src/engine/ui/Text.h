// A text on the UI, laid out in the element's rectangle: font size in canvas units, alignment in
// nine places, wrapping at words. Text is UTF-8; length() counts it in the game's 16-bit units.
// Texts are drawn upright (rotation of the element does not turn the letters).
#pragma once

#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace eng::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    // Out of line: inlined into callers that pass a literal, GCC 12 reports a false overlap in
    // std::string's copy (-Wrestrict) for every one of them.
    void setText(std::string_view t);
    // Appends to the text (the guide's letter-by-letter reveal).
    void append(std::string_view t);
    // Length in 16-bit text units.
    size_t length() const;

    int fontSize = 48;
    bool bold = false;
    // A font of data/fonts by name ("DejaVuSans"); empty, or one that cannot be opened, draws
    // in the regular or the bold font by `bold`.
    std::string font;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1.f;
    // Shrinks the font (down to minFontSize) until the text fits its rectangle.
    bool bestFit = false;
    int minFontSize = 16;

    // Size the text takes at its font size, in canvas units (wrapped to maxWidth when above 0).
    Vector2 preferredSize(float maxWidth = 0.f) const;

    void paint(UiPaint& p) override;

private:
    // What a best fit was last chosen for, and the font size it chose: the fit measures the text
    // at several sizes, so it runs again only when one of these changes.
    struct FitFor {
        uint64_t textVersion = 0;
        std::string font;
        bool bold = false;
        bool wrap = false;
        float lineSpacing = 0.f;
        int fromPx = 0;
        int leastPx = 0;
        float width = -1.f;
        float height = -1.f;
    };
    int fittedPx(int px, int least, const Rect& r);

    std::string text_;
    uint64_t textVersion_ = 1;
    FitFor fitFor_;
    int fitPx_ = 0;
};

}  // namespace eng::ui
