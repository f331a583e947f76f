// One in-match skill icon: the skill's picture (child "Icon") and its number (child "countDown").
// It shows the reports of its skill's channel: tinted by state (active white, available green,
// cooling down grey) and with the number as the catalogue says, a running countdown of seconds
// or a count of hits. Display only: tapping it does nothing.
#pragma once

#include "core/DataTypes.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "skills/FlexibleUI.h"

#include <array>
#include <string_view>

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

namespace tw {

class SkillUI : public FlexibleUI {
public:
    // Found among the direct children when the icon redraws.
    eng::Ref<eng::ui::Image> icon;
    eng::Ref<eng::ui::Text> countDown;

    static constexpr eng::Color kActiveTint{1.f, 1.f, 1.f, 1.f};
    static constexpr eng::Color kAvailableTint{0.f, 1.f, 0.f, 1.f};
    static constexpr eng::Color kCoolDownTint{0.8f, 0.8f, 0.8f, 1.f};

    void OnSkinUI() override;
    // Shows one report of the skill's channel.
    void updateState(PowerUpState state, float count);
    bool isCountingDown() const { return countdown_.running(); }

    // The countdown's text for x seconds left: whole seconds ("0") above 1, hundredths ("0.00")
    // from 1 down, rounded half away from zero; written into out, which it returns a view of.
    static std::string_view countdownText(float x, std::array<char, 16>& out);

private:
    eng::Routine runCountdown(float from);
    void showText(std::string_view s);
    eng::Coroutine countdown_;
    std::array<char, 16> text_{};
};

}  // namespace tw
