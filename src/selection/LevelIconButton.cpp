/*
 * Makes a biome card shrink and fade with its distance from the middle of the scroll view, and
 * makes the middle card the selected biome. Each update measures the offset, sets scale and alpha,
 * and for a card within half its width of the centre calls checkMain and snapToCenter. Snapping
 * moves the parent row, so all cards in it shift together.
 */
#include "selection/LevelIconButton.h"

#include "engine/GameObject.h"
#include "engine/render/FramePacer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "profile/MasterPlayerData.h"
#include "selection/LevelSelectLoader.h"
#include "shell/InputHelper.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tw {

namespace {
constexpr float kSnapSlack = 5.f;
constexpr float kSnapRate = 25.f;
}  // namespace

eng::ui::RectTransform* LevelIconButton::rect() const { return gameObject().getComponent<eng::ui::RectTransform>(); }

eng::ui::RectTransform* LevelIconButton::view() const {
    auto* scroll = gameObject().getComponentInParent<eng::ui::ScrollRect>();
    return scroll ? scroll->gameObject().getComponent<eng::ui::RectTransform>() : nullptr;
}

eng::Vector2 LevelIconButton::posInScrollView() const {
    eng::ui::RectTransform* r = rect();
    eng::ui::RectTransform* v = view();
    if (!r || !v) return {};
    // Relative to the view's centre, whatever its pivot.
    const eng::Vector2 p = r->positionIn(*v);
    // The view's rect is given from its pivot, so its centre is taken off: with x 0 and width 400
    // the centre is 200, and a card at 250 gets an offset of 50.
    const eng::Rect vr = v->rect();
    return {p.x - (vr.x + vr.width * 0.5f), p.y - (vr.y + vr.height * 0.5f)};
}

void LevelIconButton::start() {
    const MasterPlayerData* profile = MasterPlayerData::instance();
    eng::ui::RectTransform* r = rect();
    if (profile && r && profile->GetPlayerData().lastBiomePlayed == biome) {
        // The row is laid out by the canvas before it draws; lay it out now to read its places.
        if (eng::ui::Canvas* c = r->canvas()) c->layout();
        if (auto* row = r->parentRectTransform()) {
            const eng::Vector2 offset = posInScrollView();
            // Moving the row back by the card's offset puts the last played biome in the middle;
            // the height is left alone.
            row->setAnchoredPosition(row->anchoredPosition() - eng::Vector2{offset.x, 0.f});
        }
    }
    // Sets scale, alpha and selection at once, from the position just read.
    update();
}

void LevelIconButton::update() {
    eng::ui::RectTransform* r = rect();
    if (!r) return;
    distToCenter = std::fabs(posInScrollView().x);
    halfWidth = r->size().x * 0.5f;
    auto* group = gameObject().getComponent<eng::ui::CanvasGroup>();
    if (distToCenter > halfWidth) {
        isMain = false;
        const float d = std::min(maxEffectDist, distToCenter);
        // Falls from 1 at the card's half width to 0.5 at maxEffectDist, which must be larger than
        // the half width. With half width 100, limit 300 and distance 200, alpha is 0.75 and the
        // scale below 0.875.
        const float t = 1.f - 0.5f * (d - halfWidth) / (maxEffectDist - halfWidth);
        if (group) group->alpha = t;
        const float s = 0.5f * t + 0.5f;
        transform().setLocalScale({s, s, 1.f});
    } else {
        if (group) group->alpha = 1.f;
        transform().setLocalScale({1.f, 1.f, 1.f});
        checkMain();
        snapToCenter();
    }
    if (eng::ui::Text* t = levelsWonText.get()) {
        const MasterPlayerData* profile = MasterPlayerData::instance();
        // Capped at 10, so 12 still reads as 10 / 10.
        const int won = profile ? std::min(profile->getLevelsUnlockedIn(biome), 10) : 0;
        t->setText(std::to_string(won) + " / 10");
    }
}

void LevelIconButton::checkMain() {
    // isMain drops once the card leaves the middle, so the biome switch and the colour fade run
    // once per arrival, not on each update.
    if (!isMain) {
        if (LevelSelectLoader* l = levels.get()) l->switchBiome(biome);
        if (eng::ui::Image* bg = backgroundColor.get()) bg->crossFadeColor(DataTypes::GetColorFrom(biome), 0.5f, true, false);
    }
    isMain = true;
}

void LevelIconButton::snapToCenter() {
    // While a finger is down the row belongs to the drag.
    if (!InputHelper::GetTouches().empty()) return;
    distLeft = posInScrollView().x;
    eng::ui::RectTransform* r = rect();
    if (std::fabs(distLeft) <= kSnapSlack || !r) return;
    if (auto* row = r->parentRectTransform()) {
        const float width = std::max(1.f, r->size().x);
        // Each update removes a share of the remaining offset: at width 250 and offset 40 the row
        // moves by -4, then less each time, until the offset is within kSnapSlack. The width is
        // held at 1 or more to avoid dividing by zero.
        row->setAnchoredPosition(row->anchoredPosition() + eng::Vector2{-kSnapRate * distLeft / width, 0.f});
        // Eased here frame by frame, not by a tween: keep the picture moving.
        eng::FramePacer::get().keepAwake(0.1f);
    }
}

}  // namespace tw
