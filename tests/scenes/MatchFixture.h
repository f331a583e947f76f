// A real Game screen, headless, playing a small level made for the test with a loadout of the
// test's choosing; touches go in through the synthesised pointer like the autoplay bot's.
#pragma once

#include "core/LevelData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "match/Ball.h"
#include "match/GameManage.h"
#include "match/Paddle.h"
#include "scenes/GameScreen.h"
#include "scenes/Screens.h"
#include "support/EngineFixture.h"
#include "support/GameManageTestAccess.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace twtest {

using tw::BiomeType;
using tw::HexType;
using tw::PowerUps;

// A level of the given blocks (cell, type, health) on the generated levels' 1.2 x 1 grid.
inline tw::LevelData fixtureLevel(std::vector<std::pair<eng::Vector3Int, HexType>> blocks, int health = 1,
                                  float pointMultiplier = 1.f) {
    tw::LevelData l;
    l.levelId = 1;
    l.biomeType = BiomeType::Fire;
    l.gridCellSize = {1.2f, 1.f, 0.f};
    l.pointMultiplier = pointMultiplier;
    for (auto& [cell, type] : blocks) {
        tw::HexData h;
        h.hexType = type;
        h.health = health;
        h.points = 50;
        h.hexScaleFactor = {1.f, 1.f};
        h.cellLocation = cell;
        l.hexData.push_back(h);
    }
    return l;
}

// Three plain blocks high up in the middle of the field.
inline tw::LevelData threeBlocks() {
    return fixtureLevel({{{0, 12, 0}, HexType::FireBiome}, {{-1, 12, 0}, HexType::FireBiome}, {{1, 12, 0}, HexType::FireBiome}});
}

class MatchFixture : public EngineFixture {
protected:
    tw::GameManage& startMatch(tw::LevelData level, std::vector<PowerUps> skills = {}) {
        tw::scenes::registerScreens(*engine);
        tw::MatchRequest r;
        r.levelId = level.levelId;
        r.biome = level.biomeType;
        r.level = std::move(level);
        tw::PaddleData pd;
        pd.runeIds = std::move(skills);
        r.loadout = pd;
        r.withGuide = withGuide;
        tw::scenes::setNextMatch(r);
        EXPECT_NE(engine->loadSceneNow("Game"), nullptr);
        frames(1);
        tw::GameManage* gm = tw::GameManage::instance();
        EXPECT_NE(gm, nullptr);
        return *gm;
    }
    tw::GameManage& gm() { return *tw::GameManage::instance(); }
    // Whether the next match has the guide (off: no hint holds the play up).
    bool withGuide = false;
    // A fresh engine for the next case of a table.
    void restart() {
        engine.reset();
        engine = std::make_unique<eng::Engine>();
    }

    // The touch position (screen points) over a world point.
    eng::Vector2 touchAt(eng::Vector2 world) {
        eng::Camera* cam = eng::Camera::main();
        const eng::Vector3 px = cam->worldToScreenPoint(world);
        const eng::Vector2 pts = eng::Input::get().screenSize();
        return {px.x / static_cast<float>(cam->pixelWidth()) * pts.x, px.y / static_cast<float>(cam->pixelHeight()) * pts.y};
    }
    void press(eng::Vector2 world) {
        eng::Input::get().pointerDown(1, touchAt(world));
        frames(1);
    }
    void moveTo(eng::Vector2 world) {
        eng::Input::get().pointerMove(1, touchAt(world));
        frames(1);
    }
    void release(eng::Vector2 world) {
        eng::Input::get().pointerUp(1, touchAt(world));
        frames(1);
    }
    // A tap: down in one frame, up in the next.
    void tap(eng::Vector2 world = {0.f, -5.f}) {
        press(world);
        release(world);
    }
    // Two taps whose downs are gapFrames frames (1/60 s each) apart.
    void doubleTap(int gapFrames = 6, eng::Vector2 world = {0.f, -5.f}) {
        tap(world);
        frames(gapFrames - 2);
        tap(world);
    }
    // A drag from one world point to another in steps frames, finger lifted at the end.
    void drag(eng::Vector2 from, eng::Vector2 to, int steps = 10) {
        press(from);
        for (int i = 1; i <= steps; ++i) moveTo(eng::Vector2::lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        release(to);
    }

    // Sends a ball in play down onto the death line, as a miss would.
    void loseBall(tw::Ball& b) {
        b.transform().setPosition({-4.f, -9.8f, 0.f});
        b.rb->setVelocity({0.f, -9.f});
        frames(20);
    }

    tw::Ball& ball(size_t i = 0) { return *gm().getBallInstances().at(i).get(); }
    eng::Rigidbody2D& body(tw::Ball& b) { return *b.rb.get(); }
    eng::GameObject& paddle(size_t i = 0) { return *gm().scene.paddles.at(i).get(); }
};

}  // namespace twtest
