// Something a canvas draws and a touch can hit: the base of images and texts. Its drawn colour is
// color times a tint that crossFadeColor animates (button states use the tint, so game code may
// set color freely), times the alpha of the canvas groups above it.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/render/Rect.h"
#include "engine/tween/Tween.h"

namespace eng {
class DrawContext;
}

namespace eng::ui {

class RectTransform;

// Where and how a graphic is drawn this frame.
struct UiPaint {
    DrawContext& dc;
    Affine2 toScreen;   // element space to screen pixels
    float alpha = 1.f;  // from the canvas groups above
    float scale = 1.f;  // the canvas's scale factor
};

// An element's rectangle on screen: centre, size in pixels and rotation.
struct ScreenBox {
    Vector2 center;
    Vector2 size;
    float rotation = 0.f;
    Rect rect() const { return Rect::fromCenter(center, size); }
};
ScreenBox screenBox(const Affine2& toScreen, Rect local);

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    // Whether touches can hit it.
    bool raycastTarget = true;

    // Fades the tint to target over duration (linearly); ignoreTimeScale runs it on real time;
    // without useAlpha only red, green and blue change.
    void crossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha = true);
    // Fades the tint's alpha.
    void crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }
    // color x tint, and the groups' alpha.
    Color drawnColor(float groupAlpha) const;

    RectTransform& rectTransform();
    // The part of the element's rectangle that counts for touches (its whole rectangle).
    virtual bool hitTest(Vector2 screen);

    virtual void paint(UiPaint& p) = 0;

    void awake() override;

private:
    Color tint_ = Color::white();
    Tween fade_;
};

// A drop shadow under the object's graphics (a text's shadow colour, a panel's shade).
class Shadow : public Behaviour {
public:
    Color effectColor{0.f, 0.f, 0.f, 0.5f};
    // Offset in canvas units (x right, y up).
    Vector2 effectDistance{4.f, -4.f};
};

}  // namespace eng::ui
