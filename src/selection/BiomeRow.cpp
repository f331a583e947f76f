#include "selection/BiomeRow.h"

#include "dialogue/Elementalist.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTweens.h"
#include "selection/LevelIconButton.h"
#include "shell/MasterManager.h"

#include <algorithm>
#include <cmath>

namespace tw {

using eng::Key;

int BiomeRow::cardCount() const {
    const eng::ui::ScrollRect* v = view.get();
    const eng::ui::RectTransform* content = v ? v->content.get() : nullptr;
    return content ? static_cast<int>(content->transform().childCount()) : 0;
}

LevelIconButton* BiomeRow::card(int i) const {
    if (i < 0 || i >= cardCount()) return nullptr;
    const eng::ui::RectTransform* content = view->content.get();
    return content->transform().children()[static_cast<size_t>(i)]->gameObject().getComponent<LevelIconButton>();
}

int BiomeRow::middleIndex() const {
    if (glide_.isPlaying() && target_ >= 0) return target_;
    int best = -1;
    float bestDistance = 0.f;
    for (int i = 0; i < cardCount(); ++i) {
        const LevelIconButton* c = card(i);
        if (!c) continue;
        const float d = std::fabs(c->posInScrollView().x);
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void BiomeRow::step(int by) {
    const int from = middleIndex();
    if (from < 0 || by == 0) return;
    glideTo(std::clamp(from + by, 0, cardCount() - 1));
}

void BiomeRow::moveTo(LevelIconButton& icon) {
    for (int i = 0; i < cardCount(); ++i) {
        if (card(i) == &icon) glideTo(i);
    }
}

void BiomeRow::glideTo(int index) {
    eng::ui::ScrollRect* v = view.get();
    eng::ui::RectTransform* content = v ? v->content.get() : nullptr;
    const LevelIconButton* c = card(index);
    if (!content || !c) return;
    // From where the row is now, also in the middle of another glide.
    if (glide_.isActive()) glide_.kill();
    v->stopMovement();
    const float offset = c->posInScrollView().x;
    target_ = index;
    if (std::fabs(offset) < 0.5f) return;
    // Real time: the menus run on it, and so does the card's own easing into the middle.
    glide_ = eng::tween::anchorPosX(*content, content->anchoredPosition().x - offset, kStepSeconds)
                 .setEase(eng::Ease::OutQuad)
                 .setUnscaled(true);
}

void BiomeRow::start() {
    // The wheel steps the row here instead of scrolling it freely.
    if (eng::ui::ScrollRect* v = view.get()) v->scrollSensitivity = 0.f;
}

void BiomeRow::update() {
    // Not under the guide, and not while the screen is being left.
    if (const Elementalist* guide = Elementalist::instance(); guide && guide->getIsShowing()) return;
    if (const MasterManager* m = MasterManager::instance(); m && m->isLoading) return;
    const eng::Input& in = eng::Input::get();
    // A finger that comes down takes the row over from a glide.
    if (glide_.isActive() && in.touchCount() > 0 && in.touches().back().phase == eng::TouchPhase::Began) glide_.kill();
    const int by = static_cast<int>(in.keyPressed(Key::Right) || in.keyPressed(Key::D)) -
                   static_cast<int>(in.keyPressed(Key::Left) || in.keyPressed(Key::A));
    step(by);
}

void BiomeRow::onScroll(const eng::PointerEventData& e) {
    // A notch towards the player (or to the right) is the next biome; a touchpad's small steps
    // add up to one notch a step.
    const float turn = std::fabs(e.scrollDelta.x) > std::fabs(e.scrollDelta.y) ? e.scrollDelta.x : -e.scrollDelta.y;
    wheel_ += turn;
    const int by = static_cast<int>(wheel_);
    wheel_ -= static_cast<float>(by);
    step(by);
}

}  // namespace tw
