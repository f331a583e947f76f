// The level select's row of biomes, stepped one biome at a time for players with a mouse or a
// keyboard: a click on a card beside the middle one, the mouse wheel over the row and the arrow
// keys (or A and D) bring the next biome to the middle, gliding there. Dragging still works as
// before. Sits on the row's scroll view, whose own wheel scrolling it replaces.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEventData.h"

namespace eng::ui {
class ScrollRect;
}

namespace tw {

class LevelIconButton;

class BiomeRow : public eng::Behaviour, public eng::ui::ScrollReceiver {
public:
    // Seconds a step glides.
    static constexpr float kStepSeconds = 0.25f;

    eng::Ref<eng::ui::ScrollRect> view;

    // Brings the biome `by` places to the right (negative: to the left) to the middle; the row's
    // ends stop it.
    void step(int by);
    // Brings this card to the middle (a click on it).
    void moveTo(LevelIconButton& icon);
    // The card in the middle, or the one a step is taking there; -1 when the row has none.
    int middleIndex() const;

    void start() override;
    void update() override;
    void onScroll(const eng::PointerEventData& e) override;

private:
    // The row's cards in order.
    LevelIconButton* card(int i) const;
    int cardCount() const;
    void glideTo(int index);

    eng::Tween glide_;
    int target_ = -1;
    // Wheel steps not yet a whole notch (touchpads turn in small steps).
    float wheel_ = 0.f;
};

}  // namespace tw
