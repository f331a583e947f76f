// The points a hit or a broken block makes, floating up from where they were made and fading:
// "+14" over the block, tinted by the combo that made it (white at x1, gold, orange, then red at
// the x4 ceiling), larger for a broken block than for a hit. The numbers live in a fixed pool;
// when every one is in the air the oldest makes room, so play never allocates for them.
#pragma once

#include "engine/Math.h"
#include "engine/render/Renderer.h"

#include <array>

namespace tw {

class FloatingPoints : public eng::Renderer {
public:
    static constexpr int kPool = 24;
    // Seconds a number floats, how far it rises, and its height in world units (a hit's, a block's).
    float lifetime = 0.8f;
    float rise = 1.2f;
    float hitSize = 0.46f;
    float blockSize = 0.62f;

    // Points were made at a world point with the combo at that moment; big: a block was broken.
    void show(eng::Vector3 at, int points, float combo, bool big);
    // The colour of a number made at that combo.
    static eng::Color tintFor(float combo);

    // Numbers in the air now, and the text of the newest one.
    int showing() const;
    const char* newestText() const;

    void lateUpdate() override;
    bool worldBounds(eng::Rect& out) const override;
    void draw(eng::DrawContext& dc) override;

private:
    struct Number {
        eng::Vector2 at;
        float age = 0.f;
        float size = 0.f;
        eng::Color color;
        char text[16] = {};
        int length = 0;
        bool live = false;
    };
    std::array<Number, kPool> numbers_{};
    int next_ = 0;
    int newest_ = -1;
};

}  // namespace tw
