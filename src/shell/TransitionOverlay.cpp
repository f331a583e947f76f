/*
 * Fades a full-screen colour in and out. SetTrigger only picks the target; update moves coverage_
 * towards it, and a screen layer, present while the component is enabled, draws the result. A
 * trigger that comes midway turns the cover round from where it is.
 */
#include "shell/TransitionOverlay.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/FramePacer.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace tw {

void TransitionOverlay::SetTrigger(std::string_view trigger) {
    if (trigger == "start") {
        target_ = 1.f;
    } else if (trigger == "end") {
        target_ = 0.f;
    } else {
        eng::log::warning("Transition overlay: unknown trigger '{}'", trigger);
    }
}

void TransitionOverlay::onEnable() {
    eng::RenderSystem* rs = eng::RenderSystem::current();
    if (!rs || layer_) return;
    // The layer's function may outlive this object, so it holds a Ref and draws nothing once that
    // is empty.
    eng::Ref<TransitionOverlay> self(this);
    layer_ = rs->addScreenLayer(kLayerOrder, [self](eng::DrawContext& dc) {
        TransitionOverlay* o = self.get();
        if (!o || o->coverage_ <= 0.f) return;
        // Smoothstep, so the cover eases in and out instead of cutting.
        const float t = o->coverage_;
        // A quarter of the way gives an alpha of about 0.16, halfway exactly 0.5.
        const float a = t * t * (3.f - 2.f * t);
        dc.fillRect({0.f, 0.f, static_cast<float>(dc.width()), static_cast<float>(dc.height())}, o->color.withAlpha(a));
    });
}

void TransitionOverlay::onDisable() {
    if (eng::RenderSystem* rs = eng::RenderSystem::current(); rs && layer_) rs->removeLayer(layer_);
    // Zero means no layer, which lets the next onEnable add one.
    layer_ = 0;
}

void TransitionOverlay::update() {
    // The pacer keeps drawing while the cover moves (it animates here, not in a tween).
    if (coverage_ != target_) eng::FramePacer::get().keepAwake(0.05f);
    const float step = eng::time().unscaledDeltaTime() / kDuration;
    if (coverage_ < target_) {
        // Stopping exactly on the target matters: it ends the keepAwake calls above and lets
        // isCovering become true.
        coverage_ = std::min(target_, coverage_ + step);
    } else if (coverage_ > target_) {
        coverage_ = std::max(target_, coverage_ - step);
    }
}

}  // namespace tw
