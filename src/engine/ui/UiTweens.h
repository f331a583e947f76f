// Tween shortcuts on UI elements: fades and colours of images and texts, canvas-group fades,
// anchored-position and size moves. Each dies with its element. (Sprites: SpriteTweens.h.)
#pragma once

#include "engine/Math.h"
#include "engine/tween/SpriteTweens.h"
#include "engine/tween/Tween.h"

namespace eng::ui {
class Graphic;
class CanvasGroup;
class RectTransform;
}  // namespace eng::ui

namespace eng::tween {

// Colour alpha of an image or a text.
Tween fade(ui::Graphic& g, float alpha, float duration);
// Whole colour of an image or a text.
Tween color(ui::Graphic& g, Color to, float duration);
// A canvas group's alpha.
Tween fade(ui::CanvasGroup& g, float alpha, float duration);
// An element's anchored position (both axes, or one).
Tween anchorPos(ui::RectTransform& r, Vector2 to, float duration);
Tween anchorPosX(ui::RectTransform& r, float x, float duration);
Tween anchorPosY(ui::RectTransform& r, float y, float duration);
// An element's size delta (its size when both anchors are one point).
Tween size(ui::RectTransform& r, Vector2 to, float duration);

}  // namespace eng::tween
