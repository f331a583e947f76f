// Draws every frame: for each camera (in depth order) it clears to the camera's colour and draws
// the world's renderers and world layers sorted by (sortingLayer, sortingOrder, creation order),
// then the screen layers (the UI) on top in screen pixels; then shows the frame in the window, or
// keeps it for a screenshot when headless. The drawing is recorded first, and only the parts
// that differ from the last frame are drawn and shown (FrameDamage). It also tells renderers when
// they come into or leave every camera's view (onBecameVisible / onBecameInvisible to every
// behaviour on their object).
//
// Other systems draw through layers:
//   auto id = rs.addScreenLayer(100, [this](DrawContext& dc) { ... });   // after the world
//   auto id = rs.addWorldLayer(layer, order, [this](DrawContext& dc) { ... });  // among sprites
//   rs.removeLayer(id);
// Screen layers draw in ascending order; the UI canvas should use kUiLayerOrder.
#pragma once

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/render/DrawContext.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/Image.h"
#include "engine/render/VariantCache.h"
#include "engine/render/Window.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Renderer;

class RenderSystem : public EngineSystem {
public:
    using DrawFn = std::function<void(DrawContext&)>;
    using LayerId = int;
    static constexpr int kUiLayerOrder = 100;

    enum class Mode {
        Headless,        // draws into an offscreen frame of a fixed size
        Windowed,        // draws into a frame the size of the window's game view and shows it
        VisibilityOnly,  // draws nothing, still reports visibility (simulations)
    };

    // Adds a headless renderer drawing width x height frames.
    static RenderSystem& addHeadless(Engine& e, int width = 1080, int height = 1920);
    // Adds the no-drawing variant that still tracks visibility for a width x height screen.
    static RenderSystem& addVisibilityOnly(Engine& e, int width = 1080, int height = 1920);
    // Opens the window and adds a windowed renderer plus the SDL event pump (which runs first in
    // every frame); null with a reason when no window can be opened.
    static RenderSystem* addWindowed(Engine& e, const WindowOptions& o, std::string& error);
    // The renderer of the current engine, or null.
    static RenderSystem* current();

    ~RenderSystem() override;
    int order() const override { return 1000; }
    void render() override;

    Mode mode() const { return mode_; }
    // The last drawn frame (premultiplied ARGB, opaque).
    const Image& frame() const { return frame_; }
    // Size of the game view in pixels.
    int width() const;
    int height() const;
    // Changes the headless frame size.
    void setSize(int width, int height);
    Window* window() const { return window_.get(); }
    // Writes the last drawn frame as PNG; false with a reason.
    bool saveFrame(const std::string& path, std::string& error) const;

    LayerId addWorldLayer(int sortingLayer, int sortingOrder, DrawFn fn);
    LayerId addScreenLayer(int order, DrawFn fn);
    void removeLayer(LayerId id);

    // Whether the last frame was drawn (and shown); a window whose picture did not change is not.
    bool drewLastFrame() const { return drewLast_; }
    // Counters of the last frame (benchmarks, tests).
    int lastDrawnRenderers() const { return lastDrawn_; }
    VariantCache& variantCache() { return cache_; }
    // Share of the last drawn frame's pixels drawn again (the rest kept from the frame before).
    double lastRedrawnShare() const { return damage_.lastShare(); }
    // Draws every frame whole, as if nothing were kept (comparisons, benchmarks).
    void setFullRedraw(bool on) { fullRedraw_ = on; }
    // Also draws every frame whole beside the kept one and counts the pixels that differ (tests).
    void setCheckDamage(bool on) { checkDamage_ = on; }
    size_t damageMismatches() const { return damageMismatches_; }
    // Bytes of the frames this renderer keeps (drawn and shown; the window surface besides).
    size_t frameBufferBytes() const;

    // Use the add... factories above.
    RenderSystem() = default;

private:
    struct Layer {
        LayerId id;
        bool world;
        int sortingLayer;
        int sortingOrder;
        uint64_t seq;
        DrawFn fn;
        bool removed = false;
    };
    struct Item {
        int64_t key1;
        uint64_t key2;
        Renderer* renderer;
        Layer* layer;
    };
    struct VisibilityChange {
        Ref<Renderer> renderer;
        bool visible;
    };
    void updateVisibility();
    void checkAgainstWholeFrame();
    void dispatchVisibility();

    Mode mode_ = Mode::Headless;
    int width_ = 1080;
    int height_ = 1920;
    // The last frame: only its changed parts are drawn again.
    Image frame_;
    std::vector<PaintOp> ops_;
    std::vector<IntRect> opBounds_;
    FrameDamage damage_;
    bool fullRedraw_ = false;
    bool checkDamage_ = false;
    Image check_;
    size_t damageMismatches_ = 0;
    VariantCache cache_;
    std::unique_ptr<Window> window_;
    std::vector<std::unique_ptr<Layer>> layers_;  // stable addresses: layers may be added while drawing
    LayerId nextLayer_ = 1;
    uint64_t nextLayerSeq_ = 1ull << 62;
    std::vector<Item> items_;
    std::vector<Layer*> screenLayers_;
    std::vector<VisibilityChange> changes_;
    std::vector<Rect> views_;
    int lastDrawn_ = 0;
    bool drewLast_ = true;
};

}  // namespace eng
