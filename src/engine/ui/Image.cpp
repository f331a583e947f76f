/*
 * Paints a sprite, a nine-slice or a plain rectangle where the element lies on screen, with any
 * shadow first so it ends up underneath.
 */
#include "engine/ui/Image.h"

#include "engine/GameObject.h"
#include "engine/render/DrawContext.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace eng::ui {

namespace {
Rect fitted(Rect r, const Sprite& s) {
    if (s.pixelWidth() <= 0 || s.pixelHeight() <= 0) return r;
    const float aspect = static_cast<float>(s.pixelWidth()) / static_cast<float>(s.pixelHeight());
    // Tries the full width, then falls back to the full height: in a 100 x 100 rectangle a 200 x
    // 50 sprite becomes 100 x 25, and a 50 x 200 one 25 x 100.
    Vector2 size{r.width, r.width / aspect};
    if (size.y > r.height) size = {r.height * aspect, r.height};
    return Rect::fromCenter(r.center(), size);
}
}  // namespace

void Image::paint(UiPaint& p) {
    const Color c = drawnColor(p.alpha);
    if (c.a <= 0.001f) return;
    Rect local = rectTransform().rect();
    if (sprite && preserveAspect && type == Type::Simple) local = fitted(local, sprite);
    const ScreenBox box = screenBox(p.toScreen, local);
    if (box.size.x <= 0.f || box.size.y <= 0.f) return;

    auto drawOnce = [&](Vector2 offset, Color tint) {
        ScreenBox b = box;
        b.center += offset;
        if (!sprite) {
            p.dc.fillRect(b.rect(), tint);
        } else if (type == Type::Sliced) {
            // Borders follow the element's scale as well as the canvas's.
            const float k = borderScale * p.scale * (box.size.y / std::max(1e-3f, local.height * p.scale));
            // box.size already contains p.scale, so k divides it out to find the element's own
            // scale: p.scale 2 and an element scaled 1.5 give 3.
            p.dc.drawSpriteSliced(sprite, b.rect(), borderLeft, borderRight, borderTop, borderBottom, k, tint);
        } else {
            p.dc.drawSprite(sprite, b.rect(), tint, b.rotation);
        }
    };
    if (const auto* sh = gameObject().getComponent<Shadow>(); sh && sh->enabled()) {
        Color sc = sh->effectColor;
        // Lets the shadow fade with the image: 0.5 on both gives 0.25.
        sc.a *= c.a;
        drawOnce(sh->effectDistance * p.scale, sc);
    }
    drawOnce({}, c);
}

}  // namespace eng::ui
