// Base of everything drawn in the world (sprites, particles, world text): a sorting layer and an
// order within it, world bounds for culling and the visible/invisible callbacks, and draw().
// Drawing order: sortingLayer, then sortingOrder, then creation order (older first).
// Subclasses that override onEnable/onDisable must call these versions.
#pragma once

#include "engine/Behaviour.h"
#include "engine/render/Rect.h"

#include <cstdint>
#include <vector>

namespace eng {

class DrawContext;

class Renderer : public Behaviour {
public:
    Renderer();
    int sortingLayer = 0;
    int sortingOrder = 0;

    // True while some camera saw this renderer in the last drawn frame.
    bool isVisible() const { return visible_; }
    // World rectangle covered; false when there is nothing to draw now.
    virtual bool worldBounds(Rect& out) const = 0;
    // Draws into the frame through the camera set on dc.
    virtual void draw(DrawContext& dc) = 0;
    uint64_t creationIndex() const { return seq_; }

    void onEnable() override;
    void onDisable() override;

    // Every enabled renderer of the current engine (unordered).
    static const std::vector<Renderer*>& enabledRenderers();

private:
    friend class RenderSystem;
    uint64_t seq_;
    // worldBounds as the renderer found it this frame (drawing does not move things).
    Rect frameBounds_;
    bool hasFrameBounds_ = false;
    bool visible_ = false;
    bool registered_ = false;
};

}  // namespace eng
