// What drawing code gets each frame: the frame's pixels through the rasteriser, with helpers in
// two spaces.
//  - Screen space: pixels of the game view, origin at the bottom-left corner, y up (the same
//    space as Camera::worldToScreenPoint and touch positions). The UI draws here.
//  - World space: through the camera being drawn (pixelsPerUnit, worldToScreen).
// Every call is allocation-free; sprites are drawn from cached copies at their exact size.
#pragma once

#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string_view>

namespace eng {

class Font;
class VariantCache;

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    Font* font = nullptr;
    Color color = Color::white();
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    // Break lines at word boundaries to fit the box's width.
    bool wrap = false;
    // Extra factor on the font's line height.
    float lineSpacing = 1.f;
    // Draw only this many 16-bit text units (the letter-by-letter reveal); the layout stays that
    // of the whole text, so revealed words do not jump.
    size_t maxUnits = static_cast<size_t>(-1);
};

class DrawContext {
public:
    DrawContext(Painter& p, VariantCache& cache, uint64_t frame, float timeSeconds);

    int width() const { return painter_->width(); }
    int height() const { return painter_->height(); }
    uint64_t frame() const { return frame_; }
    Painter& painter() { return *painter_; }

    // ---- Screen space (pixels, y up)
    void fillRect(Rect r, Color c);
    // Draws the sprite stretched over r, rotated by degrees (counter-clockwise) about r's centre.
    void drawSprite(const Sprite& s, Rect r, Color tint = Color::white(), float rotationDeg = 0.f,
                    bool flipX = false, bool flipY = false);
    // Nine-slice: the borders (in source pixels) keep their size times borderScale, the edges
    // stretch along one axis and the centre along both.
    void drawSpriteSliced(const Sprite& s, Rect r, float left, float right, float top, float bottom,
                          float borderScale = 1.f, Color tint = Color::white());
    // Lays text out in box by the style's alignment (and wrapping); returns the laid-out height.
    // With a zero-width box, the text is aligned about box.x.
    float drawText(std::string_view utf8, Rect box, const TextStyle& style);
    // Size of the text laid out as drawText would (maxWidth 0: no wrapping).
    Vector2 measureText(std::string_view utf8, const TextStyle& style, float maxWidth = 0.f) const;
    // Clips drawing to r (intersected with the current clip) until the matching popClip.
    void pushClip(Rect r);
    void popClip();

    // ---- World space (set by the renderer for each camera)
    void setCamera(Vector2 center, float halfHeight);
    bool hasCamera() const { return ppu_ > 0.f; }
    // Screen pixels per world unit of the camera being drawn.
    float pixelsPerUnit() const { return ppu_; }
    Vector2 worldToScreen(Vector2 w) const;
    // The camera's visible world rectangle.
    Rect worldView() const;
    // Draws a sprite placed by a local-to-world map (its pivot at the local origin).
    void drawSpriteWorld(const Sprite& s, const Affine2& localToWorld, Color tint, bool flipX = false,
                         bool flipY = false, Material material = Material::basic(), const Sprite* passthrough = nullptr,
                         float glintPhase = 0.f);
    // Fills a world rectangle.
    void fillRectWorld(Rect r, Color c);

    // Frame-buffer rectangle (y down) of a screen rectangle (y up).
    IntRect toPixels(Rect r) const;
    // In how many seconds of the clock given at construction something drawn so far looks
    // different by itself, such as a crystal's next glint (0: the next frame); infinity when
    // nothing does.
    double nextChange() const { return nextChange_; }
    // Notes that something drawn changes by itself after that many seconds.
    void changesIn(double seconds) { nextChange_ = std::min(nextChange_, seconds); }

private:
    void drawMapped(const Sprite& s, const PixelMap& m, uint32_t tint, uint32_t alpha, Material material,
                    const Sprite* passthrough, float glintPhase);

    Painter* painter_;
    VariantCache* cache_;
    uint64_t frame_;
    float time_;
    Vector2 camCenter_{};
    float ppu_ = 0.f;
    IntRect clipStack_[16];
    int clipDepth_ = 0;
    int clipOverflow_ = 0;
    double nextChange_ = std::numeric_limits<double>::infinity();
};

}  // namespace eng
