/*
 * Fits a canvas to the game view, lays out its elements and draws them as one screen layer.
 * onEnable adds the canvas to an engine-wide list and, when there is a render system, registers a
 * layer that calls draw. draw lays the tree out, then walks it parent first, handing scale, alpha
 * and clip depth down. The same list, sorted, tells the event system which canvas a touch meets
 * first. onDisable must undo both registrations, because each holds a plain pointer to the canvas.
 */
#include "engine/ui/Canvas.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace eng::ui {

namespace {
// The engine's enabled canvases.
struct Registry {
    std::vector<Canvas*> canvases;
    // Grows at each enabling, so a canvas switched off and on again counts as the latest.
    uint64_t seq = 0;
    // Reused by every canvas, so drawing allocates nothing once warmed up.
    std::vector<Graphic*> graphicsScratch;
};
Registry& registry() { return Engine::current().state<Registry>(); }
}  // namespace

// Climbs from the object towards the root, multiplying alphas and and-ing the flags, so one false
// flag on the way wins. Two nested groups at 0.5 give 0.25. A group with ignoreParentGroups still
// counts itself before the walk stops.
GroupState groupStateOf(const GameObject& g) {
    GroupState s;
    for (const Transform* t = &g.transform(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (const auto* cg = o.getComponent<CanvasGroup>(); cg && cg->enabled()) {
            s.alpha *= cg->alpha;
            s.interactable = s.interactable && cg->interactable;
            s.blocksRaycasts = s.blocksRaycasts && cg->blocksRaycasts;
            if (cg->ignoreParentGroups) break;
        }
        // Tested after the group above, so a group on the canvas object itself still counts.
        if (o.getComponent<Canvas>()) break;
    }
    return s;
}

void Canvas::awake() {
    if (!gameObject().getComponent<RectTransform>()) gameObject().addComponent<RectTransform>();
}

RectTransform& Canvas::rectTransform() {
    if (auto* rt = gameObject().getComponent<RectTransform>()) return *rt;
    return gameObject().addComponent<RectTransform>();
}

Vector2 Canvas::screenSize() const {
    return {static_cast<float>(std::max(1, screen::width())), static_cast<float>(std::max(1, screen::height()))};
}

// On a 1080 x 2400 screen the default reference gives min(1, 1.25) = 1, and size() is then 1080 x
// 2400 units. Both reference sides are divisors and must not be zero.
float Canvas::scaleFactor() const {
    const Vector2 s = screenSize();
    return std::min(s.x / referenceResolution.x, s.y / referenceResolution.y);
}

Vector2 Canvas::size() const { return screenSize() / scaleFactor(); }

// On a 540 x 1200 screen the default scale is 0.5, so (100, -200) lands at (270 + 50, 600 - 100) =
// (320, 500).
Vector2 Canvas::canvasToScreen(Vector2 p) const {
    const Vector2 s = screenSize();
    const float k = scaleFactor();
    return {s.x * 0.5f + p.x * k, s.y * 0.5f + p.y * k};
}

Vector2 Canvas::screenToCanvas(Vector2 p) const {
    const Vector2 s = screenSize();
    const float k = scaleFactor();
    return {(p.x - s.x * 0.5f) / k, (p.y - s.y * 0.5f) / k};
}

bool Canvas::inputEnabled() const {
    const auto* r = gameObject().getComponent<GraphicRaycaster>();
    return r && r->enabled() && isActiveAndEnabled();
}

void Canvas::setInputEnabled(bool on) {
    auto* r = gameObject().getComponent<GraphicRaycaster>();
    if (!r) {
        // No raycaster already means no input, so there is nothing to add just to disable it.
        if (!on) return;
        r = &gameObject().addComponent<GraphicRaycaster>();
    }
    r->setEnabled(on);
}

void Canvas::onEnable() {
    auto& reg = registry();
    enabledSeq_ = ++reg.seq;
    reg.canvases.push_back(this);
    // Called for its side effect: it adds the event system if the engine has none yet.
    EventSystem::get();
    if (auto* rs = RenderSystem::current()) {
        // Remembers the order the layer was made with, so that draw can notice a later change.
        layerOrder_ = sortingOrder;
        layer_ = rs->addScreenLayer(RenderSystem::kUiLayerOrder + sortingOrder, [this](DrawContext& dc) { draw(dc); });
    }
}

void Canvas::onDisable() {
    auto& reg = registry();
    std::erase(reg.canvases, this);
    if (layer_) {
        if (auto* rs = RenderSystem::current()) rs->removeLayer(layer_);
        layer_ = 0;
    }
}

// Appends to out and then sorts the whole vector, so callers pass it in empty. Canvases of order
// 0, 5 and 0, enabled in that sequence, come out as second, third, first.
void Canvas::activeCanvases(std::vector<Canvas*>& out) {
    for (Canvas* c : registry().canvases) {
        if (c->isActiveAndEnabled()) out.push_back(c);
    }
    // Insertion sort: a handful of canvases, and no buffer to allocate as a stable sort would.
    auto above = [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
        return a->enabledSeq_ > b->enabledSeq_;
    };
    for (size_t i = 1; i < out.size(); ++i) {
        for (size_t j = i; j > 0 && above(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
    }
}

// ---------------------------------------------------------------- layout

void Canvas::layout() {
    // The root takes its size from the screen here; layoutNode refreshes only the RectTransforms
    // below it.
    RectTransform& root = rectTransform();
    root.setSizeDelta(size());
    layoutNode(gameObject());
}

void Canvas::layoutNode(GameObject& g) {
    if (!g.activeInHierarchy()) return;
    if (&g != &gameObject()) {
        // A canvas inside this one lays itself out.
        if (g.getComponent<Canvas>()) return;
        if (auto* rt = g.getComponent<RectTransform>()) rt->refresh();
    }
    // Runs after the object's own refresh and before its children are visited, so a child is
    // refreshed once the group has had its turn.
    if (auto* lg = g.getComponent<LayoutGroup>(); lg && lg->enabled()) lg->apply();
    const auto& kids = g.transform().children();
    for (size_t i = 0; i < kids.size(); ++i) layoutNode(kids[i]->gameObject());
}

// ---------------------------------------------------------------- drawing

void Canvas::draw(DrawContext& dc) {
    if (layerOrder_ != sortingOrder) {
        // The order changed since the layer was made: make it again in its new place.
        if (auto* rs = RenderSystem::current(); rs && layer_) {
            rs->removeLayer(layer_);
            layerOrder_ = sortingOrder;
            layer_ = rs->addScreenLayer(RenderSystem::kUiLayerOrder + sortingOrder, [this](DrawContext& d) { draw(d); });
        }
        return;
    }
    // Must come before drawNode, which reads the rectangles and matrices of the elements.
    layout();
    // Asked once, not at every element: each answer goes through the render system.
    const ScreenMap m{scaleFactor(), screenSize() * 0.5f};
    drawNode(gameObject(), dc, m, 1.f, 0);
}

void Canvas::drawNode(GameObject& g, DrawContext& dc, const ScreenMap& m, float alpha, int clipDepth) {
    if (!g.activeInHierarchy()) return;
    if (&g != &gameObject() && g.getComponent<Canvas>()) return;
    if (const auto* cg = g.getComponent<CanvasGroup>(); cg && cg->enabled()) {
        // With 0.5 inherited and 0.8 here the result is 0.4, or 0.8 when the parents are ignored.
        alpha = cg->ignoreParentGroups ? cg->alpha : alpha * cg->alpha;
    }
    // Ends the whole branch, including any group further down that ignores its parents.
    if (alpha <= 0.001f) return;
    auto* rt = g.getComponent<RectTransform>();
    const float k = m.scale;
    const Vector2 half = m.half;
    Affine2 toScreen;
    if (rt) {
        Affine2 s;
        // The same mapping as canvasToScreen in matrix form: scale by k, then move the origin to
        // the screen's centre.
        s.a = s.d = k;
        s.tx = half.x;
        s.ty = half.y;
        toScreen = s * rt->canvasMatrix();
    }
    auto& graphics = registry().graphicsScratch;
    // The shared buffer is used as a stack: this object's graphics sit above mark and are dropped
    // again before the children use it.
    const size_t mark = graphics.size();
    g.getComponents<Graphic>(graphics);
    for (size_t i = mark; i < graphics.size(); ++i) {
        Graphic* gr = graphics[i];
        if (!gr->isActiveAndEnabled()) continue;
        UiPaint p{dc, toScreen, alpha, k};
        gr->paint(p);
    }
    graphics.resize(mark);
    bool clipped = false;
    // The object's own graphics are already painted, so the mask clips only its descendants.
    // Beyond twelve nested clips, further masks push nothing.
    if (rt && clipDepth < 12) {
        if (const auto* m = g.getComponent<RectMask>(); m && m->enabled()) {
            dc.pushClip(screenBox(toScreen, rt->rect()).rect());
            clipped = true;
        }
    }
    const auto& kids = g.transform().children();
    for (size_t i = 0; i < kids.size(); ++i) drawNode(kids[i]->gameObject(), dc, m, alpha, clipDepth + (clipped ? 1 : 0));
    // Pops only what this object pushed, so its later siblings are not clipped by it.
    if (clipped) dc.popClip();
}

}  // namespace eng::ui
