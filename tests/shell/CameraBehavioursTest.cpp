/*
 * Runs camera components against a headless render system and reads back what they leave on the
 * camera. One sets the orthographic half height from the window's shape, one switches a screen's
 * own camera off once a master camera is registered, and the shake moves the camera's draw offset
 * without touching its touch-to-world mapping. Setup order matters: the render system is added
 * before the camera, and the master camera is registered before the frame in which the screen
 * camera that should yield first runs.
 */
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "shell/CameraSingleton.h"
#include "shell/ControllingCameraAspectScript.h"
#include "shell/MasterManager.h"
#include "shell/MasterSettings.h"
#include "shell/ScreenShake.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class CameraBehavioursTest : public twtest::EngineFixture {};

TEST_F(CameraBehavioursTest, AspectRuleSetsTheHalfHeight) {
    struct Case {
        int w, h;
        float halfHeight;
    };
    // The two cases narrower than 9:16 expect 5.6 divided by width over height: 500x1000 gives 5.6
    // / 0.5 = 11.2, and 900x2000 gives 5.6 / 0.45, about 12.44. The others expect the fixed 11.14.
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
        // Every case needs an engine with its own window size. The reset comes first because
        // make_unique would otherwise build the new engine while the old one is still alive. From
        // here on g and cam refer to destroyed objects.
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
    // The component has already run once at the old size, so this passes only if it applies the
    // rule again after its first frame.
    rs.setSize(500, 1000);
    frames(1);
    EXPECT_NEAR(cam.orthographicSize, 11.2f, 1e-4f);
}

TEST_F(CameraBehavioursTest, ScreenCameraStandsDownOnlyWhenTheMasterCameraExists) {
    auto& own = engine->createObject("screen cam");
    // No master camera is registered yet, so this one has to stay active or nothing would draw the
    // screen.
    own.addComponent<eng::Camera>();
    own.addComponent<tw::CameraSingleton>();
    frames(1);
    EXPECT_TRUE(own.activeSelf());

    auto& master = engine->createObject("master cam");
    // Registered before the next frame, so that both new CameraSingleton components find it when
    // they first run. One sits on the registered camera itself and must not switch it off.
    tw::MasterManager::masterCamera = &master.addComponent<eng::Camera>();
    master.addComponent<tw::CameraSingleton>();  // the master's own camera keeps running
    auto& second = engine->createObject("second screen cam");
    second.addComponent<eng::Camera>();
    second.addComponent<tw::CameraSingleton>();
    frames(1);
    EXPECT_FALSE(second.activeSelf());
    EXPECT_TRUE(master.activeSelf());
    // masterCamera is static and would outlive this test, so it is cleared by hand.
    tw::MasterManager::masterCamera.reset();
}

}  // namespace

namespace {

class ScreenShakeTest : public twtest::EngineFixture {
protected:
    // The components belong to the engine; cam and shake are plain pointers into it, valid while
    // the fixture's engine lives.
    ScreenShakeTest() {
        eng::RenderSystem::addHeadless(*engine, 540, 960);
        auto& g = engine->createObject("cam");
        cam = &g.addComponent<eng::Camera>();
        cam->orthographicSize = 11.14f;
        shake = &g.addComponent<tw::ScreenShake>();
    }
    eng::Camera* cam = nullptr;
    tw::ScreenShake* shake = nullptr;
};

TEST_F(ScreenShakeTest, AKickMovesThePictureBrieflyAndNeverTheTouches) {
    // Taken before any kick, as the reference for every shaken frame below.
    const eng::Vector3 touch = cam->screenToWorldPoint({100.f, 200.f, 0.f});
    tw::ScreenShake::shake(tw::ScreenShake::kExplosion);
    tw::ScreenShake::shake(tw::ScreenShake::kExplosion);
    EXPECT_FLOAT_EQ(shake->trauma(), 1.f) << "kicks add up to a ceiling";
    float furthest = 0.f;
    for (int i = 0; i < 6; ++i) {
        frames(1);
        furthest = std::max(furthest, cam->drawOffset.magnitude());
        EXPECT_EQ(cam->screenToWorldPoint({100.f, 200.f, 0.f}), touch) << "a finger held still stays where it was";
    }
    EXPECT_GT(furthest, 0.05f);
    // With both axes at maxOffset the length would be about 1.41 times maxOffset, which the factor
    // 1.5 still admits.
    EXPECT_LE(furthest, shake->maxOffset * 1.5f);
    // Gone within a third of a second, on real time: a stopped game does not freeze it off centre.
    eng::time().setTimeScale(0.f);
    frames(20);
    EXPECT_EQ(shake->trauma(), 0.f);
    EXPECT_EQ(cam->drawOffset, eng::Vector2(0.f, 0.f));
}

TEST_F(ScreenShakeTest, NoShakeWhenThePlayerSwitchedItOffOrTheCameraGoes) {
    // Switched in Settings while the camera lives: the live setting holds.
    engine->beginBuild();
    auto& settings = engine->createObject("Settings").addComponent<tw::MasterSettings>();
    engine->endBuild();
    settings.setScreenShake(false);
    tw::ScreenShake::shake();
    frames(2);
    EXPECT_EQ(shake->trauma(), 0.f);
    EXPECT_EQ(cam->drawOffset, eng::Vector2(0.f, 0.f));

    settings.setScreenShake(true);
    tw::ScreenShake::shake();
    frames(2);
    // Stops the test if the picture is not off centre, since the check after disabling would then
    // prove nothing.
    ASSERT_NE(cam->drawOffset, eng::Vector2(0.f, 0.f));
    // No frame runs between this call and the check, so disabling itself has to put the offset
    // back to zero.
    shake->setEnabled(false);
    EXPECT_EQ(cam->drawOffset, eng::Vector2(0.f, 0.f)) << "a camera's shake switched off leaves it centred";
}

}  // namespace
