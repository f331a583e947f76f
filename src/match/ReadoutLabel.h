// A line of text on the match screen (score, combo, clock, essence, lives, the result line),
// drawn over the playfield. It is placed at an anchor of the screen plus its object's local
// position in reference pixels (1080 x 1920), and scaled by its object's local scale, so the
// read-out pops and punches of the match are ordinary transform tweens. The colour tweens
// through the colour property.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/tween/Tween.h"

#include <string>
#include <string_view>

namespace tw {

class ReadoutLabel : public eng::Behaviour {
public:
    enum class Align { Left, Center, Right };

    std::string text;
    eng::Color color = eng::Color::white();
    // Font size in reference pixels.
    int fontSize = 54;
    bool bold = true;
    Align align = Align::Left;
    // 0..1 across and up the screen.
    eng::Vector2 anchor{0.f, 1.f};
    // A darker copy under the text, offset down-right, so it reads on any backdrop.
    bool shadow = true;

    // Replaces the text, reusing the string's storage.
    void setText(std::string_view t) { text.assign(t.data(), t.size()); }
    // The text becomes prefix followed by the number ("Score: 120", "x3").
    void setText(std::string_view prefix, int number);

    // Where the label's text is centred (left-aligned: where it starts) on a screen of w x h
    // pixels, origin bottom-left.
    eng::Vector2 screenPosition(float w, float h) const;

    // A tween of the label's colour, linked to the label.
    static eng::Tween colorTo(ReadoutLabel& label, eng::Color to, float duration);

    void onEnable() override;
    void onDisable() override;

private:
    int layer_ = 0;
};

}  // namespace tw
