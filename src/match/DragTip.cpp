/*
 * Gathers the sprites of two groups once at start, clears them, then plays a single tween sequence
 * that ends by destroying the tip's own object. The fades reach the sprites through groupAlpha and
 * setGroupAlpha, while the sway moves the tip's object itself.
 */
#include "match/DragTip.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"

namespace tw {

namespace {
eng::TweenValue getAlpha(eng::Object& o, int group) { return static_cast<DragTip&>(o).groupAlpha(group); }
void setAlpha(eng::Object& o, int group, const eng::TweenValue& v) { static_cast<DragTip&>(o).setGroupAlpha(group, v.asFloat()); }

eng::Tween fade(DragTip& tip, int group, float to, float duration) {
    eng::TweenProperty p;
    p.target = &tip;
    p.get = getAlpha;
    p.set = setAlpha;
    p.arg = group;
    return eng::tween::make(p, to, duration);
}
}  // namespace

// The first sprite still alive speaks for the group, as setGroupAlpha gives them all one value.
float DragTip::groupAlpha(int group) const {
    for (const auto& s : sprites_[group]) {
        if (s) return s->color.a;
    }
    return 1.f;
}

void DragTip::setGroupAlpha(int group, float alpha) {
    for (auto& s : sprites_[group]) {
        if (s) s->color.a = alpha;
    }
}

void DragTip::start() {
    // The order must match kArrows (0) and kDot (1), which index sprites_.
    const eng::Ref<eng::GameObject> groups[2] = {arrowsGroup, dotGroup};
    for (int i = 0; i < 2; ++i) {
        std::vector<eng::SpriteRenderer*> found;
        if (eng::GameObject* g = groups[i].get()) g->getComponentsInChildren<eng::SpriteRenderer>(found, true);
        sprites_[i].assign(found.begin(), found.end());
        // Both groups start clear, so nothing shows before its own fade to 1.
        setGroupAlpha(i, 0.f);
    }
    eng::GameObject& g = gameObject();
    eng::Ref<DragTip> self(this);
    eng::Sequence s = eng::tween::sequence();
    // The steps add up to 4.95 seconds: 1.05 of blinking, 0.2 to show the arrows, 3.5 of swaying,
    // 0.2 to hide them.
    s.append(fade(*this, kDot, 1.f, 0.3f))
        .append(fade(*this, kDot, 0.f, 0.3f))
        .append(fade(*this, kDot, 1.f, 0.15f))
        .append(fade(*this, kDot, 0.f, 0.3f))
        .append(fade(*this, kArrows, 1.f, 0.2f))
        .append(eng::tween::localMoveX(g, 10.f, 1.f))
        .append(eng::tween::localMoveX(g, -10.f, 1.f))
        .append(eng::tween::localMoveX(g, 10.f, 1.f))
        .append(eng::tween::localMoveX(g, -5.f, 0.5f))
        .append(fade(*this, kArrows, 0.f, 0.2f))
        .appendCallback([self] {
            eng::log::info("destroying this");
            if (DragTip* t = self.get()) eng::destroy(&t->gameObject());
        });
    s.setLink(g);
}

}  // namespace tw
