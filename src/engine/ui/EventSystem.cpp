/*
 * Turns touches and wheel steps into calls on behaviours. beginFrame matches touches to Pointers
 * by finger id and passes them to began, moved or ended; a Pointer keeps the targets found at the
 * start until its touch ends. raycast looks for the topmost element, and receiverFor climbs from
 * there to an object that takes the event. Handlers may destroy objects, so targets are held as
 * Refs and fetched again after calls into game code.
 */
#include "engine/ui/EventSystem.h"

#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace eng::ui {

namespace {

// The topmost hit in g's subtree, in reverse drawing order: later children first, then g.
GameObject* hitIn(GameObject& g, Vector2 screen, const Canvas& canvas, std::vector<Graphic*>& scratch) {
    if (!g.activeInHierarchy()) return nullptr;
    if (&g != &canvas.gameObject() && g.getComponent<Canvas>()) return nullptr;
    // Only a group that is both invisible and open to touches ends the branch here. An invisible
    // group that blocks raycasts can still be hit.
    if (const auto* cg = g.getComponent<CanvasGroup>(); cg && cg->enabled() && cg->alpha <= 0.f && !cg->blocksRaycasts) {
        return nullptr;
    }
    // A point outside the mask cannot reach anything scrolled out of view below it.
    if (const auto* m = g.getComponent<RectMask>(); m && m->enabled()) {
        const auto* rt = g.getComponent<RectTransform>();
        if (rt && !rt->containsScreenPoint(screen)) return nullptr;
    }
    const auto& kids = g.transform().children();
    // Later siblings are drawn on top, so they are asked first. The decrement inside the condition
    // lets the unsigned index stop at zero and copes with an empty list.
    for (size_t i = kids.size(); i-- > 0;) {
        if (GameObject* h = hitIn(kids[i]->gameObject(), screen, canvas, scratch)) return h;
    }
    const size_t mark = scratch.size();
    g.getComponents<Graphic>(scratch);
    GameObject* found = nullptr;
    for (size_t i = mark; i < scratch.size() && !found; ++i) {
        Graphic* gr = scratch[i];
        if (!gr->isActiveAndEnabled() || !gr->raycastTarget) continue;
        if (!gr->hitTest(screen)) continue;
        // Asked last, because it climbs the parents again and is only needed for a graphic that
        // was really hit.
        if (!groupStateOf(g).blocksRaycasts) continue;
        found = &g;
    }
    scratch.resize(mark);
    return found;
}

// The nearest object from g up (within its canvas) carrying a behaviour of kind T.
template <class T>
GameObject* receiverFor(GameObject* g) {
    // A null g gives null, so a missed raycast can be passed straight in. The canvas object is
    // still searched before the climb stops there.
    for (Transform* t = g ? &g->transform() : nullptr; t; t = t->parent()) {
        GameObject& o = t->gameObject();
        for (const auto& c : o.components()) {
            if (c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) return &o;
        }
        if (o.getComponent<Canvas>()) break;
    }
    return nullptr;
}

// Calls fn on every enabled behaviour of g; behaviours may add or remove others meanwhile.
template <class Fn>
void toEach(GameObject& g, Fn fn) {
    Ref<GameObject> alive(g);
    // The size is read again on each pass, and alive turns null if a handler destroys the object,
    // which ends the loop before g is touched again.
    for (size_t i = 0; alive && i < g.components().size(); ++i) {
        Behaviour* b = g.components()[i].get();
        Ref<Behaviour> keep(b);
        if (b->isActiveAndEnabled()) fn(*b);
        // When the behaviour is gone, the list may have shifted under the index, so the event goes
        // no further.
        if (!keep) break;
    }
}

void sendDown(GameObject& g, const PointerEventData& d) {
    toEach(g, [&](Behaviour& b) { b.onPointerDown(d); });
}
void sendUp(GameObject& g, const PointerEventData& d) {
    toEach(g, [&](Behaviour& b) { b.onPointerUp(d); });
}
void sendClick(GameObject& g, const PointerEventData& d) {
    toEach(g, [&](Behaviour& b) { b.onPointerClick(d); });
}
template <class Fn>
void toDrag(GameObject& g, Fn fn) {
    toEach(g, [&](Behaviour& b) {
        if (auto* r = dynamic_cast<DragReceiver*>(&b)) fn(*r);
    });
}

}  // namespace

EventSystem& EventSystem::get() {
    Engine& e = Engine::current();
    if (auto* s = e.getSystem<EventSystem>()) return *s;
    // Touches come from the input system; make sure it is there.
    Input::get();
    return e.addSystem<EventSystem>();
}

EventSystem* EventSystem::find() {
    if (!Engine::exists()) return nullptr;
    return Engine::current().getSystem<EventSystem>();
}

// 0.8% of the screen height, but at least 4 pixels: 1920 gives 15.36, while 400 would give 3.2 and
// is raised to 4.
float EventSystem::dragThreshold() const { return std::max(4.f, static_cast<float>(screen::height()) * 0.008f); }

GameObject* EventSystem::raycast(Vector2 screen) {
    canvases_.clear();
    Canvas::activeCanvases(canvases_);
    for (Canvas* c : canvases_) {
        if (!c->inputEnabled()) continue;
        // Touches are handled before this frame is drawn, so without this the test could use
        // rectangles from before the latest changes.
        c->layout();
        if (GameObject* g = hitIn(c->gameObject(), screen, *c, graphics_)) return g;
    }
    return nullptr;
}

// False for a finger with no Pointer. A touch that ended this frame has already been dropped by
// the time the game's update runs.
bool EventSystem::isPointerOverUI(int fingerId) const {
    for (const Pointer& p : pointers_) {
        if (p.id == fingerId) return p.overUI;
    }
    return false;
}

EventSystem::Pointer* EventSystem::find(int id) {
    for (Pointer& p : pointers_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

// Fills world whenever there is a main camera and physics, even if no collider lies at the point;
// otherwise leaves it as it was.
GameObject* EventSystem::worldHit(Vector2 screen, Vector3& world) const {
    if (!worldInput) return nullptr;
    Camera* cam = Camera::main();
    auto* physics = Engine::current().getSystem<Physics2D>();
    if (!cam || !physics) return nullptr;
    world = cam->screenToWorldPoint({screen.x, screen.y, 0.f});
    Collider2D* c = physics->overlapPoint({world.x, world.y});
    return c ? &c->gameObject() : nullptr;
}

// Copies the pointer as it stands, so state such as dragging must be set before the call, as moved
// does.
PointerEventData EventSystem::data(const Pointer& p, const Touch& t) const {
    PointerEventData d;
    d.pointerId = t.fingerId;
    d.position = t.position;
    d.delta = t.deltaPosition;
    d.pressPosition = p.pressPos;
    d.hit = p.hit;
    d.pointerPress = p.press;
    d.clickCount = t.tapCount;
    d.dragging = p.dragging;
    return d;
}

void EventSystem::began(const Touch& t) {
    pointers_.push_back({});
    Pointer& p = pointers_.back();
    p.id = t.fingerId;
    p.pressPos = t.position;
    p.seen = true;
    p.eligibleForClick = true;
    if (GameObject* hit = raycast(t.position)) {
        // Any hit element keeps the touch from the world, even if nothing above it takes presses.
        p.overUI = true;
        p.hit = Ref<GameObject>(hit);
        // Press and drag targets are looked up separately: a button inside a scroll view gives the
        // button for one and the view for the other.
        p.press = Ref<GameObject>(receiverFor<PointerReceiver>(hit));
        p.drag = Ref<GameObject>(receiverFor<DragReceiver>(hit));
        // t is a copy, so the mark has to be put on the input system's own touch for others to see
        // it.
        if (Touch* live = Input::get().findTouch(t.fingerId)) live->overUI = true;
    } else {
        Vector3 world;
        if (GameObject* g = worldHit(t.position, world)) {
            p.world = true;
            p.hit = Ref<GameObject>(g);
            // The collider's object is used as it is, without climbing. No drag target is set, so
            // moved returns at once for world touches.
            p.press = p.hit;
        }
    }
    if (GameObject* press = p.press.get()) {
        PointerEventData d = data(p, t);
        if (p.world) worldHit(t.position, d.worldPosition);
        sendDown(*press, d);
    }
}

void EventSystem::moved(Pointer& p, const Touch& t) {
    GameObject* drag = p.drag.get();
    if (!drag) return;
    if (!p.dragging) {
        // Measured from where the finger went down, not from the last frame, so a slow drag gets
        // there too.
        if (Vector2::distance(t.position, p.pressPos) < dragThreshold()) return;
        p.dragging = true;
        PointerEventData d = data(p, t);
        toDrag(*drag, [&](DragReceiver& r) { r.onBeginDrag(d); });
        // Dragging away from a button inside a scroll view scrolls instead of pressing it.
        GameObject* press = p.press.get();
        // An object that takes both presses and drags keeps its press and can still be clicked on
        // release.
        if (press && press != drag) {
            sendUp(*press, d);
            p.press.reset();
            p.eligibleForClick = false;
        }
        // The frame that starts a drag sends only onBeginDrag; onDrag follows from a later frame.
        return;
    }
    if (t.phase != TouchPhase::Moved) return;
    PointerEventData d = data(p, t);
    if (GameObject* g = p.drag.get()) toDrag(*g, [&](DragReceiver& r) { r.onDrag(d); });
}

void EventSystem::ended(Pointer& p, const Touch& t, bool canceled) {
    PointerEventData d = data(p, t);
    if (GameObject* press = p.press.get()) {
        // Sent for cancelled touches as well, so whatever went down is also released.
        sendUp(*press, d);
        if (!canceled && p.eligibleForClick) {
            // A click needs the finger to come up on what it went down on.
            GameObject* now = nullptr;
            if (p.world) {
                Vector3 world;
                now = worldHit(t.position, world);
                d.worldPosition = world;
            } else {
                now = receiverFor<PointerReceiver>(raycast(t.position));
            }
            // Receivers are compared, not the elements hit, so a finger may go down on a button's
            // label and come up on its background.
            if (now == press) {
                // onPointerUp may have destroyed the object, in which case the Ref now gives null.
                if (GameObject* again = p.press.get()) sendClick(*again, d);
            }
        }
    }
    // Runs on a cancel too, so a drag that began gets its end while its target lives.
    if (p.dragging) {
        if (GameObject* g = p.drag.get()) toDrag(*g, [&](DragReceiver& r) { r.onEndDrag(d); });
    }
}

// The wheel has no finger, so no Pointer is involved and only position, scrollDelta and hit are
// filled in.
void EventSystem::scrolled(Vector2 at, Vector2 steps) {
    GameObject* hit = raycast(at);
    GameObject* target = receiverFor<ScrollReceiver>(hit);
    if (!target) return;
    PointerEventData d;
    d.position = at;
    d.scrollDelta = steps;
    d.hit = Ref<GameObject>(hit);
    toEach(*target, [&](Behaviour& b) {
        if (auto* r = dynamic_cast<ScrollReceiver*>(&b)) r->onScroll(d);
    });
}

void EventSystem::beginFrame() {
    Input* in = Input::find();
    if (!in) return;
    if (const Vector2 w = in->wheel(); w.x != 0.f || w.y != 0.f) scrolled(in->pointerPosition(), w);
    // Marks are cleared here and set again for touches still present; the erase at the end drops
    // the rest.
    for (Pointer& p : pointers_) p.seen = false;
    // Handlers may change anything, the touch list included: walk a copy of what matters.
    const std::vector<Touch>& touches = in->touches();
    const size_t n = touches.size();
    // Both limits matter: n leaves touches added by handlers out of this pass, and the current
    // size guards against a list that has shrunk.
    for (size_t i = 0; i < n && i < in->touches().size(); ++i) {
        const Touch t = in->touches()[i];
        Pointer* p = find(t.fingerId);
        // An unknown finger is started whatever its phase, while a known one still in Began has
        // had its press and is only kept.
        if (t.phase == TouchPhase::Began || !p) {
            if (p) p->seen = true;
            if (!p) {
                began(t);
                p = find(t.fingerId);
                // A quick tap can be first seen when it is already over, so it gets its down, up
                // and click in one pass.
                if (p && (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)) {
                    ended(*p, t, t.phase == TouchPhase::Canceled);
                    std::erase_if(pointers_, [&](const Pointer& x) { return x.id == t.fingerId; });
                }
            }
            continue;
        }
        p->seen = true;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            ended(*p, t, t.phase == TouchPhase::Canceled);
            p = find(t.fingerId);
            if (p) p->seen = false;
            std::erase_if(pointers_, [&](const Pointer& x) { return x.id == t.fingerId; });
            continue;
        }
        moved(*p, t);
    }
    // Pointers whose touch vanished without ending (a new engine's input): forget them.
    std::erase_if(pointers_, [](const Pointer& x) { return !x.seen; });
}

}  // namespace eng::ui
