/*
 * Checks how a camera maps view pixels to world units and back, and which camera counts as the
 * main one. The mapping test gives the engine a headless render system per case and replaces the
 * whole engine afterwards, so no size or camera carries over. The selection test changes two
 * cameras step by step in one engine, so its expectations depend on their order.
 */
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class CameraTest : public twtest::EngineFixture {};

// Screen points are view pixels from the bottom-left; the camera shows orthographicSize above and
// below its centre, whatever the resolution.
TEST_F(CameraTest, ScreenAndWorldAgreeAtTwoResolutions) {
    struct Case {
        int w, h;
        eng::Vector3 screen;
        eng::Vector2 world;
    };
    // Half the width shown is 11.14 * 1080 / 1920 = 6.26625 units, and the same at 540 x 960.
    const Case cases[] = {
        {1080, 1920, {540.f, 960.f, 0.f}, {1.f, -2.f}},            // centre
        {1080, 1920, {0.f, 0.f, 0.f}, {1.f - 6.26625f, -2.f - 11.14f}},  // bottom-left corner
        {1080, 1920, {1080.f, 1920.f, 0.f}, {1.f + 6.26625f, -2.f + 11.14f}},
        {540, 960, {0.f, 960.f, 0.f}, {1.f - 6.26625f, -2.f + 11.14f}},  // top-left corner
        {540, 960, {270.f + 43.0880f, 480.f, 0.f}, {2.f, -2.f}},         // one unit right: 960 / 22.28 / 2 px
    };
    for (const Case& c : cases) {
        auto& rs = eng::RenderSystem::addHeadless(*engine, c.w, c.h);
        (void)rs;
        auto& g = engine->createObject("cam");
        g.transform().setPosition({1.f, -2.f, -10.f});
        auto& cam = g.addComponent<eng::Camera>();
        cam.orthographicSize = 11.14f;
        const eng::Vector3 w = cam.screenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(w.y, c.world.y, 1e-3f) << c.w << "x" << c.h;
        const eng::Vector3 back = cam.worldToScreenPoint({c.world.x, c.world.y, 0.f});
        EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
        // The old engine is destroyed before the next is constructed; assigning make_unique alone
        // would build the second while the first still lived.
        engine.reset();
        engine = std::make_unique<eng::Engine>();
    }
}

TEST_F(CameraTest, MainIsTheLowestDepthThenOldestEnabledCamera) {
    auto& a = engine->createObject("a").addComponent<eng::Camera>();
    auto& b = engine->createObject("b").addComponent<eng::Camera>();
    EXPECT_EQ(eng::Camera::main(), &a);
    // Depth outranks age: b is newer and was enabled last, yet -1 puts it ahead of a.
    b.depth = -1;
    b.setEnabled(false);
    b.setEnabled(true);
    EXPECT_EQ(eng::Camera::main(), &b);
    b.gameObject().setActive(false);
    EXPECT_EQ(eng::Camera::main(), &a);
    a.gameObject().setActive(false);
    EXPECT_EQ(eng::Camera::main(), nullptr);
}

}  // namespace
