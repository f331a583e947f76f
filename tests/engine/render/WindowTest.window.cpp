// Needs a display (Xvfb in CI): the real window draws the same pixels as the headless renderer,
// letterboxes when resized, maps window points to screen points, and F11 toggles fullscreen.
#include "engine/platform/SdlEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Font.h"
#include "engine/render/FramePacer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A small scene with tinted, scaled, rotated, crystal and transparent sprites and text.
void buildScene(eng::Engine& e) {
    auto& camObj = e.createObject("cam");
    auto& cam = camObj.addComponent<eng::Camera>();
    cam.orthographicSize = 11.14f;
    cam.backgroundColor = eng::Color{0.1f, 0.2f, 0.3f, 1.f};
    auto place = [&](const char* name, eng::Vector3 p, float rot, float scale, eng::Color c) -> eng::SpriteRenderer& {
        auto& g = e.createObject(name);
        g.transform().setPosition(p);
        g.transform().setRotation(rot);
        g.transform().setLocalScale({scale, scale, 1.f});
        auto& r = g.addComponent<eng::SpriteRenderer>(eng::Sprite::load(name));
        r.color = c;
        return r;
    };
    place("backdrops/growth", {}, 0.f, 1.f, eng::Color::white());
    place("blocks/outer_3", {-2.f, 3.f, 0.f}, 0.f, 1.f, eng::Color{0.89f, 0.79f, 0.78f, 1.f});
    place("blocks/inner_3", {-2.f, 3.f, 0.f}, 0.f, 1.f, eng::Color{0.f, 0.22f, 0.59f, 1.f});
    place("blocks/crystal_fire", {1.5f, 3.f, 0.f}, 0.f, 1.f, eng::Color::white()).material = eng::Material::crystal();
    place("effects/ball_hit", {0.f, -3.f, 0.f}, 33.f, 2.f, eng::Color{1.f, 1.f, 1.f, 0.6f});
    place("paddle/paddle", {0.f, -8.5f, 0.f}, 0.f, 1.f, eng::Color::white());
    eng::RenderSystem::current()->addScreenLayer(100, [](eng::DrawContext& dc) {
        eng::TextStyle st;
        st.font = eng::Font::bold(36);
        st.align = eng::TextAlign::Center;
        dc.drawText("Score 1250", {0.f, 880.f, static_cast<float>(dc.width()), 60.f}, st);
    });
}

class WindowTest : public twtest::EngineFixture {};

// Leak checking is off for this whole window program: see tests/engine/WindowLeakCheck.window.cpp.

// Both ways of showing a frame (the window surface where GL would be software, an SDL renderer
// where there is a GPU) put exactly the headless frame on screen, also after a partial update.
class WindowPathTest : public twtest::EngineFixture, public ::testing::WithParamInterface<eng::PresentPath> {};

TEST_P(WindowPathTest, WindowShowsExactlyTheHeadlessFrame) {
    // The crystal's glint moves with time: each frame is compared with the headless one of its number.
    auto headlessFrame = [&](eng::Vector3 paddleAt, int frameCount) {
        engine.reset();
        engine = std::make_unique<eng::Engine>();
        auto& rs = eng::RenderSystem::addHeadless(*engine, 540, 960);
        buildScene(*engine);
        engine->find("paddle/paddle")->transform().setPosition(paddleAt);
        frames(frameCount);
        return rs.frame();
    };
    const eng::Vector3 moved{2.5f, -7.f, 0.f};
    const eng::Image headless = headlessFrame({0.f, -8.5f, 0.f}, 3);
    const eng::Image headlessMoved = headlessFrame(moved, 4);
    engine.reset();
    engine = std::make_unique<eng::Engine>();
    std::string error;
    eng::WindowOptions o;
    o.vsync = false;
    o.present = GetParam();
    eng::RenderSystem* rs = eng::RenderSystem::addWindowed(*engine, o, error);
    ASSERT_NE(rs, nullptr) << error;
    EXPECT_EQ(rs->window()->surfacePath(), GetParam() == eng::PresentPath::Surface);
    buildScene(*engine);
    auto differing = [&](const eng::Image& want) {
        eng::Image shown;
        rs->window()->captureNextPresent(&shown);
        frames(1);
        EXPECT_EQ(rs->window()->viewRect(), (eng::IntRect{0, 0, 540, 960}));
        EXPECT_EQ(shown.width(), 540);
        EXPECT_EQ(shown.height(), 960);
        if (shown.width() != 540 || shown.height() != 960) return -1;
        int differ = 0;
        for (int y = 0; y < 960; ++y) {
            for (int x = 0; x < 540; ++x) differ += (shown.at(x, y) & 0xffffffu) != (want.at(x, y) & 0xffffffu);
        }
        return differ;
    };
    frames(2);
    // The surface path draws straight into the window's memory when the view spans its rows.
    EXPECT_EQ(rs->frame().borrowed(), GetParam() == eng::PresentPath::Surface);
    EXPECT_EQ(differing(headless), 0);
    // Only the paddle's rows change: the surface sends those alone, and the picture still agrees.
    engine->find("paddle/paddle")->transform().setPosition(moved);
    EXPECT_EQ(differing(headlessMoved), 0);
}

INSTANTIATE_TEST_SUITE_P(Paths, WindowPathTest, ::testing::Values(eng::PresentPath::Surface, eng::PresentPath::Renderer),
                         [](const auto& info) { return info.param == eng::PresentPath::Surface ? "Surface" : "Renderer"; });

TEST_F(WindowTest, ResizedWindowLetterboxesAndMapsPointsIntoTheView) {
    std::string error;
    eng::WindowOptions o;
    o.vsync = false;
    eng::RenderSystem* rs = eng::RenderSystem::addWindowed(*engine, o, error);
    ASSERT_NE(rs, nullptr) << error;
    buildScene(*engine);
    eng::Window* w = rs->window();
    // A resize arrives as events over a few frames.
    auto resize = [&](int width, int height) {
        SDL_SetWindowSize(w->sdlWindow(), width, height);
        for (int i = 0; i < 30 && (w->drawableWidth() != width || w->drawableHeight() != height); ++i) {
            frames(1);
            SDL_Delay(10);
        }
        frames(1);
    };
    resize(900, 900);
    ASSERT_EQ(w->drawableWidth(), 900);
    const eng::IntRect v = w->viewRect();
    EXPECT_EQ(v, eng::Window::letterbox(900, 900));
    EXPECT_EQ(rs->frame().width(), v.w);
    EXPECT_EQ(rs->frame().height(), v.h);
    eng::Image shown;
    w->captureNextPresent(&shown);
    frames(1);
    ASSERT_EQ(shown.width(), 900);
    // Bars are black; the view shows the camera's colour or art.
    EXPECT_EQ(shown.at(5, 450) & 0xffffffu, 0u);
    EXPECT_EQ(shown.at(894, 450) & 0xffffffu, 0u);
    EXPECT_NE(shown.at(450, 450) & 0xffffffu, 0u);
    // Window points to screen points: the window's centre is the view's centre; its top-left
    // corner of the view is (0, view height).
    const eng::Vector2 c = w->windowToScreen({450.f, 450.f});
    EXPECT_NEAR(c.x, v.w / 2.f, 1.f);
    EXPECT_NEAR(c.y, v.h / 2.f, 1.f);
    const eng::Vector2 tl = w->windowToScreen({static_cast<float>(v.x), 0.f});
    EXPECT_NEAR(tl.x, 0.f, 1.f);
    EXPECT_NEAR(tl.y, static_cast<float>(v.h), 1.f);
    // And the camera agrees with the view: the view's centre is the world origin.
    const eng::Vector3 world = eng::Camera::main()->screenToWorldPoint({c.x, c.y, 0.f});
    EXPECT_NEAR(world.x, 0.f, 0.05f);
    EXPECT_NEAR(world.y, 0.f, 0.05f);

    // Bars at the sides: the frame is the renderer's own. Bars above and below: it is drawn in
    // the window's new surface, whole, and only the bars are blacked.
    EXPECT_FALSE(rs->frame().borrowed());
    resize(540, 1400);
    ASSERT_EQ(w->drawableHeight(), 1400);
    const eng::IntRect tall = w->viewRect();
    ASSERT_EQ(tall, eng::Window::letterbox(540, 1400));
    ASSERT_GT(tall.y, 0);
    EXPECT_EQ(rs->frame().borrowed(), w->surfacePath());
    w->captureNextPresent(&shown);
    frames(1);
    ASSERT_EQ(shown.height(), 1400);
    EXPECT_EQ(shown.at(270, tall.y / 2) & 0xffffffu, 0u);
    EXPECT_EQ(shown.at(270, 1399 - tall.y / 2) & 0xffffffu, 0u);
    for (int y : {0, tall.h / 2, tall.h - 1}) {
        for (int x : {0, 270, 539}) EXPECT_EQ(shown.at(x, tall.y + y), rs->frame().at(x, y) | 0xff000000u) << x << "," << y;
    }
    EXPECT_NE(shown.at(270, tall.y + tall.h / 2) & 0xffffffu, 0u);
}

// A still screen's heartbeat repaints but shows the frame only when it differs from the one on
// screen; a change nothing announced still reaches the screen by the next heartbeat.
TEST_F(WindowTest, HeartbeatShowsOnlyAChangedFrame) {
    engine.reset();
    engine = std::make_unique<eng::Engine>();
    std::string error;
    eng::WindowOptions o;
    o.vsync = false;
    eng::RenderSystem* rs = eng::RenderSystem::addWindowed(*engine, o, error);
    ASSERT_NE(rs, nullptr) << error;
    buildScene(*engine);
    // The crystal's glint moves by itself: without it the screen is still.
    auto* crystal = engine->find("blocks/crystal_fire");
    ASSERT_NE(crystal, nullptr);
    crystal->getComponent<eng::SpriteRenderer>()->material = eng::Material::basic();
    eng::FramePacer::get().setMode(eng::FramePacer::Mode::OnChange);
    auto shownOf = [&](int n) {
        int shown = 0;
        for (int i = 0; i < n; ++i) {
            frames(1);
            shown += rs->drewLastFrame();
        }
        return shown;
    };
    shownOf(70);  // the first heartbeat has no earlier frame of its own to compare with
    EXPECT_EQ(shownOf(130), 0) << "heartbeats of an unchanged screen are not shown";

    auto* paddle = engine->find("paddle/paddle");
    ASSERT_NE(paddle, nullptr);
    paddle->transform().setPosition({3.f, -8.5f, 0.f});
    EXPECT_EQ(shownOf(65), 1);
    EXPECT_EQ(shownOf(130), 0);

    // A crystal on the resting screen: its glint's sweep (0.75 s of every 3.6 s) is drawn frame by
    // frame, and between sweeps the screen rests again.
    crystal->getComponent<eng::SpriteRenderer>()->material = eng::Material::crystal();
    const int glinting = shownOf(240);
    EXPECT_GE(glinting, 30);
    EXPECT_LE(glinting, 90);
}

TEST_F(WindowTest, F11TogglesFullscreen) {
    std::string error;
    eng::WindowOptions o;
    o.vsync = false;
    eng::RenderSystem* rs = eng::RenderSystem::addWindowed(*engine, o, error);
    ASSERT_NE(rs, nullptr) << error;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    eng::SdlEvents::dispatch(e);
    EXPECT_TRUE(rs->window()->fullscreen());
    eng::SdlEvents::dispatch(e);
    EXPECT_FALSE(rs->window()->fullscreen());
}

}  // namespace
