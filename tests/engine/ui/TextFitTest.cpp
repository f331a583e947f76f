// A best-fit text keeps the size it chose until something it was chosen for changes: after any
// such change it must draw exactly as a text made with the new settings from the start.
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace eng;
using eng::ui::RectTransform;
using eng::ui::Text;

namespace {

// Tests a cached best-fit size by comparing whole frames pixel by pixel. Each case draws a default
// label, changes it and draws again, then builds a second label that gets the same change before
// its first frame; both pictures must match. The labels take turns on one canvas, so each is
// destroyed before the next is made. The pointers held here are not owned and must not be used
// once the panel is destroyed.
struct Label {
    GameObject* panel;
    RectTransform* panelRect;
    RectTransform* labelRect;
    Text* text;
};

class TextFitTest : public twtest::EngineFixture {
protected:
    // The engine comes from the base class, which is built before rs is bound.
    TextFitTest() : rs(RenderSystem::addHeadless(*engine, 540, 960)) {
        GameObject& g = engine->createObject("Canvas");
        g.addComponent<ui::Canvas>();
        canvas = &g;
    }

    // A panel in the middle of the screen with a label filling it.
    Label make() {
        // The panel gets no graphic, so differences between frames come from the text alone.
        GameObject& panel = engine->createObject("panel", canvas);
        auto& prt = panel.addComponent<RectTransform>();
        prt.setSizeDelta({700.f, 240.f});
        GameObject& label = engine->createObject("label", &panel);
        auto& lrt = label.addComponent<RectTransform>();
        lrt.setAnchors({0.f, 0.f}, {1.f, 1.f});
        lrt.setSizeDelta({0.f, 0.f});
        auto& t = label.addComponent<Text>();
        t.setText("Score 1200");
        t.fontSize = 120;
        t.bestFit = true;
        t.minFontSize = 20;
        return {&panel, &prt, &lrt, &t};
    }
    // Returns a copy, so a picture can be held against later frames. The pixel count must match
    // the size given to addHeadless.
    std::vector<uint32_t> shown() const { return {rs.frame().pixels(), rs.frame().pixels() + 540 * 960}; }

    RenderSystem& rs;
    GameObject* canvas = nullptr;
};

struct FitCase {
    const char* name;
    // Run on both a label already drawn and a fresh one, so it must set fixed values and not
    // depend on what was drawn before.
    std::function<void(Label&)> change;
};

TEST_F(TextFitTest, AChangedInputDrawsAsATextMadeThatWay) {
    const std::vector<FitCase> cases = {
        {"longer text", [](auto& l) { l.text->setText("Score 1200 and a long tail of words"); }},
        {"shorter text", [](auto& l) { l.text->setText("12"); }},
        {"appended text", [](auto& l) { l.text->append(" points, all of them yours"); }},
        {"smaller font size", [](auto& l) { l.text->fontSize = 60; }},
        {"bold", [](auto& l) { l.text->bold = true; }},
        {"no wrapping", [](auto& l) {
             // Text that fits on one line would look the same with wrapping on or off, so a longer
             // one is set first.
             l.text->setText("Score 1200 and a long tail of words");
             l.text->wrap = false;
         }},
        {"larger least size", [](auto& l) {
             l.text->setText("Score 1200 and a long tail of words");
             l.text->minFontSize = 70;
         }},
        {"wider line spacing", [](auto& l) {
             l.text->setText("Score 1200 and a long tail of words");
             l.text->lineSpacing = 1.6f;
         }},
        {"own size", [](auto& l) { l.labelRect->setSizeDelta({-400.f, -120.f}); }},
        {"anchors", [](auto& l) { l.labelRect->setAnchors({0.f, 0.f}, {0.4f, 1.f}); }},
        {"parent resized", [](auto& l) { l.panelRect->setSizeDelta({260.f, 240.f}); }},
        {"parent scaled", [](auto& l) { l.panel->transform().setLocalScale({0.5f, 0.5f, 1.f}); }},
    };
    frames(1);
    const std::vector<uint32_t> empty = shown();
    Label first = make();
    frames(1);
    const std::vector<uint32_t> unchanged = shown();
    // Without this, a text that never drew would let blank frames match each other in the
    // comparisons below.
    ASSERT_NE(unchanged, empty);
    engine->destroyImmediate(first.panel);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drawn once, so that the fit is chosen, then changed.
        Label l = make();
        frames(1);
        c.change(l);
        frames(1);
        const std::vector<uint32_t> after = shown();
        // Shows that the change is visible at all; otherwise a stale fit could equal the fresh one
        // unnoticed.
        EXPECT_NE(after, unchanged);
        engine->destroyImmediate(l.panel);
        // The same settings from the start.
        Label fresh = make();
        // Applied before any frame has run, so this label has no earlier drawn fit to hold on to.
        c.change(fresh);
        frames(1);
        EXPECT_EQ(shown(), after);
        engine->destroyImmediate(fresh.panel);
    }
}

}  // namespace
