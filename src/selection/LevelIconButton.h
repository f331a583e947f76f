// One biome icon in the level select's scrolling row. Icons fade and shrink with their distance
// from the middle; the one within half its width of the middle becomes the main icon, switches
// the list to its biome and, once the finger is lifted, eases to the exact middle.
#pragma once

#include "core/DataTypes.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace eng::ui {
class Image;
class RectTransform;
class Text;
}  // namespace eng::ui

namespace tw {

class LevelSelectLoader;

class LevelIconButton : public eng::Behaviour {
public:
    BiomeType biome = BiomeType::Fire;
    bool isMain = false;
    eng::Ref<LevelSelectLoader> levels;
    eng::Ref<eng::ui::Image> backgroundColor;
    eng::Ref<eng::ui::Text> levelsWonText;
    float maxEffectDist = 400.f;

    float distToCenter = 0.f;
    float halfWidth = 0.f;
    float distLeft = 0.f;

    void start() override;
    void update() override;

    void checkMain();
    void snapToCenter();
    // The icon's position in the scroll view's space (x is 0 at the middle of the view).
    eng::Vector2 posInScrollView() const;

private:
    eng::ui::RectTransform* rect() const;
    eng::ui::RectTransform* view() const;
};

}  // namespace tw
