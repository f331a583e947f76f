#include "engine/render/RenderSystem.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/platform/SdlEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/FramePacer.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <limits>

namespace eng {

namespace {
// Runs the SDL event pump before every other system's frame work.
class EventPumpSystem : public EngineSystem {
public:
    int order() const override { return -1000; }
    void beginFrame() override { SdlEvents::pump(); }
};
}  // namespace

namespace screen {
int width() {
    RenderSystem* r = RenderSystem::current();
    return r ? r->width() : 1080;
}
int height() {
    RenderSystem* r = RenderSystem::current();
    return r ? r->height() : 1920;
}
}  // namespace screen

RenderSystem* RenderSystem::current() { return Engine::exists() ? Engine::current().getSystem<RenderSystem>() : nullptr; }

RenderSystem& RenderSystem::addHeadless(Engine& e, int width, int height) {
    RenderSystem& r = e.addSystem<RenderSystem>();
    r.mode_ = Mode::Headless;
    r.setSize(width, height);
    return r;
}

RenderSystem& RenderSystem::addVisibilityOnly(Engine& e, int width, int height) {
    RenderSystem& r = addHeadless(e, width, height);
    r.mode_ = Mode::VisibilityOnly;
    r.frame_.resize(0, 0);
    return r;
}

RenderSystem* RenderSystem::addWindowed(Engine& e, const WindowOptions& o, std::string& error) {
    std::unique_ptr<Window> w = Window::open(o, error);
    if (!w) return nullptr;
    e.addSystem<EventPumpSystem>();
    // A window's frames are paced from the start (the first screen may ask how it rests).
    FramePacer::get();
    RenderSystem& r = e.addSystem<RenderSystem>();
    r.mode_ = Mode::Windowed;
    r.window_ = std::move(w);
    return &r;
}

RenderSystem::~RenderSystem() = default;

int RenderSystem::width() const { return mode_ == Mode::Windowed && window_ ? window_->viewRect().w : width_; }
int RenderSystem::height() const { return mode_ == Mode::Windowed && window_ ? window_->viewRect().h : height_; }

void RenderSystem::checkAgainstWholeFrame() {
    check_.resize(frame_.width(), frame_.height());
    Painter::replay(check_, ops_, {0, 0, check_.width(), check_.height()});
    const size_t n = static_cast<size_t>(frame_.width()) * static_cast<size_t>(frame_.height());
    const uint32_t* a = frame_.pixels();
    const uint32_t* b = check_.pixels();
    for (size_t i = 0; i < n; ++i) damageMismatches_ += a[i] != b[i];
    // Go on from a correct frame, so one fault is counted once.
    if (damageMismatches_ > 0) std::copy(b, b + n, frame_.pixels());
}

void RenderSystem::setSize(int w, int h) {
    width_ = std::max(1, w);
    height_ = std::max(1, h);
    if (mode_ != Mode::VisibilityOnly) frame_.resize(width_, height_);
}

size_t RenderSystem::frameBufferBytes() const {
    size_t n = frame_.byteSize() + check_.byteSize();
    // The window's surface (or texture) holds one more frame of the window's size.
    if (window_) n += static_cast<size_t>(window_->drawableWidth()) * static_cast<size_t>(window_->drawableHeight()) * 4;
    return n;
}

bool RenderSystem::saveFrame(const std::string& path, std::string& error) const { return frame_.savePng(path, error); }

RenderSystem::LayerId RenderSystem::addWorldLayer(int sortingLayer, int sortingOrder, DrawFn fn) {
    layers_.push_back(std::make_unique<Layer>(Layer{nextLayer_, true, sortingLayer, sortingOrder, nextLayerSeq_++, std::move(fn)}));
    return nextLayer_++;
}

RenderSystem::LayerId RenderSystem::addScreenLayer(int order, DrawFn fn) {
    layers_.push_back(std::make_unique<Layer>(Layer{nextLayer_, false, 0, order, nextLayerSeq_++, std::move(fn)}));
    return nextLayer_++;
}

void RenderSystem::removeLayer(LayerId id) {
    // Only marked here: a layer may remove itself (or another) while the frame is being drawn.
    for (auto& l : layers_) {
        if (l->id == id) l->removed = true;
    }
}

void RenderSystem::updateVisibility() {
    views_.clear();
    for (Camera* c : Camera::allCameras()) views_.push_back(c->worldView());
    const std::vector<Renderer*>& all = Renderer::enabledRenderers();
    for (size_t i = 0; i < all.size(); ++i) {
        Renderer* r = all[i];
        // Renderers and their objects lie scattered in memory: fetch a renderer eight places
        // ahead, and the world map of the one fetched four places ago, while this one is worked
        // on (a boss field moves every block every frame, so few bounds are kept).
        if (i + 8 < all.size()) {
            const char* ahead = reinterpret_cast<const char*>(all[i + 8]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        if (i + 4 < all.size()) {
            const char* t = reinterpret_cast<const char*>(&all[i + 4]->gameObject().transform());
            __builtin_prefetch(t + 64);
            __builtin_prefetch(t + 128);
        }
        Rect& b = r->frameBounds_;
        bool seen = false;
        r->hasFrameBounds_ = r->worldBounds(b);
        if (r->hasFrameBounds_) {
            for (const Rect& v : views_) {
                if (v.overlaps(b)) {
                    seen = true;
                    break;
                }
            }
        }
        if (seen != r->visible_) {
            r->visible_ = seen;
            changes_.push_back({Ref<Renderer>(r), seen});
        }
    }
}

void RenderSystem::dispatchVisibility() {
    for (size_t i = 0; i < changes_.size(); ++i) {
        Renderer* r = changes_[i].renderer.get();
        if (!r) continue;
        GameObject& g = r->gameObject();
        Ref<GameObject> keep(g);
        for (size_t k = 0; k < g.components().size(); ++k) {
            Behaviour* b = g.components()[k].get();
            if (changes_[i].visible) {
                b->onBecameVisible();
            } else {
                b->onBecameInvisible();
            }
            if (!keep) break;
        }
    }
    changes_.clear();
}

void RenderSystem::render() {
    Engine& eng = Engine::current();
    std::erase_if(layers_, [](const std::unique_ptr<Layer>& l) { return l->removed; });
    updateVisibility();
    // Pictures a worker finished decoding show from the next frame on.
    if (SpriteLibrary::instance().endFrame(eng.time().frameCount()) > 0) {
        if (FramePacer* pacer = FramePacer::find()) pacer->requestRedraw();
    }
    // A still or hidden window keeps the frame it shows (FramePacer decides).
    drewLast_ = mode_ != Mode::Windowed || FramePacer::frameWanted();
    if (mode_ == Mode::VisibilityOnly || !drewLast_) {
        dispatchVisibility();
        return;
    }
    if (mode_ == Mode::Windowed && window_) {
        const IntRect v = window_->viewRect();
        // Drawn straight into the window's surface where it can be: one copy less a frame. Pixels
        // that were not the last frame's are drawn whole.
        if (uint32_t* mem = window_->frameMemory()) {
            if (!frame_.borrowed() || frame_.pixels() != mem || v.w != frame_.width() || v.h != frame_.height()) {
                frame_.borrow(mem, v.w, v.h);
                damage_.invalidate();
            }
        } else if (frame_.borrowed() || v.w != frame_.width() || v.h != frame_.height()) {
            frame_.resize(std::max(1, v.w), std::max(1, v.h));
            damage_.invalidate();
        }
    }
    // Copies of sprites: a few frames' worth of pixels.
    cache_.setBudget(static_cast<size_t>(frame_.width()) * static_cast<size_t>(frame_.height()) * 4 * 4);
    // The frame is recorded, then only what differs from the last one is drawn.
    Painter painter(frame_, ops_);
    const uint64_t frameNo = eng.time().frameCount();
    // Effects that move by themselves (a crystal's glint) follow game time: a paused match stands still.
    DrawContext dc(painter, cache_, frameNo, eng.time().time());

    // One sorted list of renderers and world layers.
    items_.clear();
    for (Renderer* r : Renderer::enabledRenderers()) {
        const int64_t k1 = (static_cast<int64_t>(r->sortingLayer) << 32) + static_cast<int64_t>(r->sortingOrder) + (int64_t{1} << 31);
        items_.push_back({k1, r->seq_, r, nullptr});
    }
    screenLayers_.clear();
    for (auto& lp : layers_) {
        Layer& l = *lp;
        if (l.world) {
            const int64_t k1 = (static_cast<int64_t>(l.sortingLayer) << 32) + static_cast<int64_t>(l.sortingOrder) + (int64_t{1} << 31);
            items_.push_back({k1, l.seq, nullptr, &l});
        } else {
            screenLayers_.push_back(&l);
        }
    }
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.key1 != b.key1 ? a.key1 < b.key1 : a.key2 < b.key2;
    });
    // Few screen layers: an insertion sort keeps equal orders in creation order without the
    // temporary buffer stable_sort would allocate every frame.
    for (size_t i = 1; i < screenLayers_.size(); ++i) {
        for (size_t j = i; j > 0 && screenLayers_[j - 1]->sortingOrder > screenLayers_[j]->sortingOrder; --j) {
            std::swap(screenLayers_[j - 1], screenLayers_[j]);
        }
    }

    lastDrawn_ = 0;
    const auto& cams = Camera::allCameras();
    if (cams.empty()) painter.clear(0xff000000u);
    for (size_t ci = 0; ci < cams.size(); ++ci) {
        Camera* cam = cams[ci];
        // Under an opaque backdrop filling the frame the clear would be overwritten whole.
        if (ci == 0) painter.clearUnlessCovered(px::fromColor(cam->backgroundColor.withAlpha(1.f)));
        dc.setCamera(cam->transform().position().xy() + cam->drawOffset, cam->orthographicSize);
        Rect view = cam->worldView();
        view.x += cam->drawOffset.x;
        view.y += cam->drawOffset.y;
        for (const Item& it : items_) {
            if (it.renderer) {
                if (!it.renderer->hasFrameBounds_ || !it.renderer->frameBounds_.overlaps(view)) continue;
                it.renderer->draw(dc);
                ++lastDrawn_;
            } else if (!it.layer->removed && it.layer->fn) {
                it.layer->fn(dc);
            }
        }
    }
    painter.resetClip();
    for (Layer* l : screenLayers_) {
        if (!l->removed && l->fn) l->fn(dc);
        painter.resetClip();
    }
    painter.finish();
    if (fullRedraw_) damage_.invalidate();
    const std::vector<IntRect>& rects = damage_.update(ops_, frame_.width(), frame_.height());
    Painter::replay(frame_, ops_, rects, opBounds_);
    if (checkDamage_) checkAgainstWholeFrame();
    if (mode_ == Mode::Windowed && window_) {
        // An unchanged frame is not sent again, unless the window lost what it showed.
        if (rects.empty() && !window_->wholeFrameDue() && !window_->capturePending()) {
            drewLast_ = false;
        } else {
            window_->present(frame_, rects);
        }
    }
    const float scale = eng.time().timeScale();
    if (FramePacer* pacer = FramePacer::find(); pacer && scale > 0.f && dc.nextChange() < std::numeric_limits<double>::infinity()) {
        pacer->wakeAt(eng.time().unscaledTimeAsDouble() + dc.nextChange() / scale);
    }
    cache_.endFrame(frameNo);
    dispatchVisibility();
}

}  // namespace eng
