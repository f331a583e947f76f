/*
 * Fills in one skill icon and keeps its tint and number current. OnSkinUI finds the picture and
 * the number among the children and starts the pop-in, after which updateState recolours the
 * picture and either starts a per-frame countdown or writes a hit count. Both write through
 * showText from the shared buffer text_, so a running countdown is stopped before another number
 * takes its place.
 */
#include "skills/SkillUI.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

#include <cmath>
#include <cstdio>

namespace tw {

void SkillUI::OnSkinUI() {
    for (eng::Transform* child : transform().children()) {
        if (!child) continue;
        eng::GameObject& g = child->gameObject();
        if (g.name == "Icon") icon = g.getComponent<eng::ui::Image>();
        if (g.name == "countDown") countDown = g.getComponent<eng::ui::Text>();
    }
    eng::ui::Image* image = icon.get();
    if (!image || !skillData) return;
    eng::GameObject& g = image->gameObject();
    g.transform().setLocalScale({0.01f, 0.01f, 0.01f});
    image->color = eng::Color{1.f, 1.f, 1.f, 0.f};
    image->sprite = skillData->icon.empty() ? eng::Sprite() : eng::Sprite::load(skillData->icon);
    // Half a second later it pops in: a quick fade and, from the same moment, a bouncing grow.
    eng::tween::fade(*image, 1.f, 0.1f).setDelay(0.5f);
    eng::tween::scale(g, 1.f, 0.3f).setDelay(0.5f).setEase(eng::Ease::InOutBounce);
}

void SkillUI::updateState(PowerUpState state, float count) {
    if (eng::ui::Image* image = icon.get()) {
        // Read before the tint replaces it: the three tints have alpha 1, which would show the
        // picture at full strength before its pop-in.
        const float alpha = image->color.a;
        image->color = state == PowerUpState::Active ? kActiveTint : state == PowerUpState::Available ? kAvailableTint : kCoolDownTint;
        // While it still fades in, the fade keeps its say over the alpha.
        if (alpha < 1.f && eng::tween::isTweening(*image)) image->color.a = alpha;
    }
    // An Available report or a negative count changes the tint alone; a countdown already running
    // goes on to its own end.
    if (count < 0.f || state == PowerUpState::Available || !skillData) return;
    const CoolDownType kind = state == PowerUpState::CoolDown ? skillData->whileCoolDown : skillData->whileActive;
    switch (kind) {
        case CoolDownType::TimeBased:
            if (countdown_.running()) stopCoroutine(countdown_);
            countdown_ = startCoroutine(runCountdown(count));
            break;
        case CoolDownType::XHits: {
            if (countdown_.running()) stopCoroutine(countdown_);
            const int n = std::snprintf(text_.data(), text_.size(), "%ld", std::lround(count));
            showText({text_.data(), static_cast<size_t>(n > 0 ? n : 0)});
            break;
        }
        case CoolDownType::None:
            if (countdown_.running()) stopCoroutine(countdown_);
            showText({});
            break;
    }
}

std::string_view SkillUI::countdownText(float x, std::array<char, 16>& out) {
    int n = 0;
    if (x > 1.f) {
        n = std::snprintf(out.data(), out.size(), "%ld", std::lround(x));
    } else {
        // Rounding to whole hundredths before splitting carries correctly: 0.999 becomes 100 and
        // reads "1.00".
        const long hundredths = std::lround(x * 100.f);
        n = std::snprintf(out.data(), out.size(), "%ld.%02ld", hundredths / 100, hundredths % 100);
    }
    return {out.data(), static_cast<size_t>(n > 0 ? n : 0)};
}

eng::Routine SkillUI::runCountdown(float from) {
    float x = from;
    for (;;) {
        // Zero itself is still shown, as "0.00"; the number is cleared on the first frame past it.
        if (x < 0.f) {
            showText({});
            co_return;
        }
        showText(countdownText(x, text_));
        co_await eng::nextFrame();
        x -= eng::time().deltaTime();
    }
}

void SkillUI::showText(std::string_view s) {
    // The countdown calls this every frame, but 5.4 and 5.3 both read "5", so an unchanged text is
    // not set again.
    if (eng::ui::Text* t = countDown.get(); t && t->text() != s) t->setText(s);
}

}  // namespace tw
