// A fresh engine with a screen of a chosen size (no drawing), input, and a canvas taking input.
#pragma once

#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace twtest {

class UiFixture : public EngineFixture {
protected:
    explicit UiFixture(int width = 540, int height = 960) {
        eng::RenderSystem::addVisibilityOnly(*engine, width, height);
        canvas = &makeCanvas("Canvas", 0);
    }

    eng::ui::Canvas& makeCanvas(const char* name, int order) {
        eng::GameObject& g = eng::createObject(name);
        auto& c = g.addComponent<eng::ui::Canvas>();
        c.sortingOrder = order;
        g.addComponent<eng::ui::GraphicRaycaster>();
        return c;
    }

    // An element under parent with anchors, pivot, anchored position and size delta.
    eng::ui::RectTransform& rect(eng::GameObject& parent, const char* name, eng::Vector2 amin, eng::Vector2 amax,
                                 eng::Vector2 pivot, eng::Vector2 pos, eng::Vector2 size) {
        eng::GameObject& g = eng::createObject(name, &parent);
        auto& rt = g.addComponent<eng::ui::RectTransform>();
        rt.setAnchors(amin, amax);
        rt.setPivot(pivot);
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(pos);
        return rt;
    }
    // A plain coloured box that catches touches.
    eng::ui::Image& box(eng::GameObject& parent, const char* name, eng::Vector2 pos, eng::Vector2 size) {
        auto& rt = rect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
        return rt.gameObject().addComponent<eng::ui::Image>();
    }

    eng::Input& input() { return eng::Input::get(); }
    // Screen point of a canvas point.
    eng::Vector2 screenOf(eng::Vector2 canvasPoint) { return canvas->canvasToScreen(canvasPoint); }
    // A tap (down, then up the next frame) at a canvas point.
    void tap(eng::Vector2 canvasPoint, int id = 0) {
        input().pointerDown(id, screenOf(canvasPoint));
        frames(1);
        input().pointerUp(id, screenOf(canvasPoint));
        frames(1);
    }
    // A drag in steps of one frame each.
    void drag(eng::Vector2 from, eng::Vector2 to, int steps, bool release = true, int id = 0) {
        input().pointerDown(id, screenOf(from));
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            input().pointerMove(id, screenOf(from + (to - from) * (static_cast<float>(i) / steps)));
            frames(1);
        }
        if (release) {
            input().pointerUp(id, screenOf(to));
            frames(1);
        }
    }

    eng::ui::Canvas* canvas = nullptr;
    eng::GameObject& root() { return canvas->gameObject(); }
    static eng::GameObject& obj(eng::Behaviour& b) { return b.gameObject(); }
};

}  // namespace twtest
