#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "shell/CameraSingleton.h"
#include "shell/ControllingCameraAspectScript.h"
#include "shell/MasterManager.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class CameraBehavioursTest : public twtest::EngineFixture {};

TEST_F(CameraBehavioursTest, AspectRuleSetsTheHalfHeight) {
    struct Case {
        int w, h;
        float halfHeight;
    };
    const Case cases[] = {
        {1080, 1920, 11.14f},  // exactly 9:16
        {540, 960, 11.14f},
        {500, 1000, 11.2f},    // 1:2: 5.6 / 0.5
        {900, 2000, 5.6f / 0.45f},
        {1200, 1920, 11.14f},  // wider than 9:16 keeps the height
    };
    for (const Case& c : cases) {
        eng::RenderSystem::addHeadless(*engine, c.w, c.h);
        auto& g = engine->createObject("cam");
        auto& cam = g.addComponent<eng::Camera>();
        g.addComponent<tw::ControllingCameraAspectScript>();
        frames(1);
        EXPECT_NEAR(cam.orthographicSize, c.halfHeight, 1e-4f) << c.w << "x" << c.h;
        engine.reset();
        engine = std::make_unique<eng::Engine>();
    }
}

TEST_F(CameraBehavioursTest, AResizedWindowGetsTheRuleAgain) {
    auto& rs = eng::RenderSystem::addHeadless(*engine, 1080, 1920);
    auto& g = engine->createObject("cam");
    auto& cam = g.addComponent<eng::Camera>();
    g.addComponent<tw::ControllingCameraAspectScript>();
    frames(1);
    EXPECT_NEAR(cam.orthographicSize, 11.14f, 1e-4f);
    rs.setSize(500, 1000);
    frames(1);
    EXPECT_NEAR(cam.orthographicSize, 11.2f, 1e-4f);
}

TEST_F(CameraBehavioursTest, ScreenCameraStandsDownOnlyWhenTheMasterCameraExists) {
    auto& own = engine->createObject("screen cam");
    own.addComponent<eng::Camera>();
    own.addComponent<tw::CameraSingleton>();
    frames(1);
    EXPECT_TRUE(own.activeSelf());

    auto& master = engine->createObject("master cam");
    tw::MasterManager::masterCamera = &master.addComponent<eng::Camera>();
    master.addComponent<tw::CameraSingleton>();  // the master's own camera keeps running
    auto& second = engine->createObject("second screen cam");
    second.addComponent<eng::Camera>();
    second.addComponent<tw::CameraSingleton>();
    frames(1);
    EXPECT_FALSE(second.activeSelf());
    EXPECT_TRUE(master.activeSelf());
    tw::MasterManager::masterCamera.reset();
}

}  // namespace
