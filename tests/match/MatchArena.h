// A bare match for the ball and paddle rules: a controller with a loadout, one paddle with its
// sticky zones and spawn point, and the ball template, without a level, grid or read-outs. Contact
// rules are driven by handing the ball a contact with a collider of the right label.
#pragma once

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "match/Ball.h"
#include "match/GameManage.h"
#include "match/Paddle.h"
#include "support/EngineFixture.h"
#include "support/GameManageTestAccess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace twtest {

using tw::PowerUps;

inline eng::Template arenaBall() {
    return {"Ball", [](eng::GameObject& root) {
                root.label = "Ball";
                root.layer = tw::MatchLayers::BallResting;
                auto& rb = root.addComponent<eng::Rigidbody2D>();
                rb.setBodyType(eng::RigidbodyType2D::Kinematic);
                rb.setGravityScale(0.f);
                rb.setFreezeRotation(true);
                auto& c = root.addComponent<eng::CircleCollider2D>();
                c.setRadius(0.2f);
                c.setMaterial({0.f, 1.f});
                eng::GameObject& look = eng::createObject("Sprite", &root);
                auto& s = look.addComponent<eng::SpriteRenderer>();
                eng::GameObject& ghost = eng::createObject("Ghost", &root);
                auto& gs = ghost.addComponent<eng::SpriteRenderer>();
                ghost.setActive(false);
                auto& ball = root.addComponent<tw::Ball>();
                ball.rb = &rb;
                ball.circle = &c;
                ball.mainSprite = &s;
                ball.ghostlySprite = &gs;
            }};
}

inline eng::Template arenaPaddle() {
    return {"Paddle", [](eng::GameObject& root) {
                root.label = "Paddle";
                auto& rb = root.addComponent<eng::Rigidbody2D>();
                rb.setBodyType(eng::RigidbodyType2D::Kinematic);
                auto& box = root.addComponent<eng::BoxCollider2D>();
                box.setSize({2.f, 0.4f});
                box.setMaterial({0.f, 1.f});
                eng::GameObject& look = eng::createObject("Sprite", &root);
                auto& s = look.addComponent<eng::SpriteRenderer>();
                eng::GameObject& group = eng::createObject("StickyOuters", &root);
                group.addComponent<tw::StickyPaddleOuters>();
                for (int side = 0; side < 2; ++side) {
                    eng::GameObject& z = eng::createObject(side == 0 ? "L" : "R", &group);
                    z.label = "StickyOuter";
                    z.transform().setLocalScale({0.2f, 1.f, 1.f});
                    z.transform().setLocalPosition({side == 0 ? -1.2f : 1.2f, 0.f, 0.f});
                    z.addComponent<eng::BoxCollider2D>().setSize({2.f, 0.4f});
                }
                group.setActive(false);
                eng::createObject("BallSpawn", &root).transform().setLocalPosition({0.f, 0.42f, 0.f});
                auto& p = root.addComponent<tw::Paddle>();
                p.rb = &rb;
                p.box = &box;
                p.paddleSprite = &s;
            }};
}

class MatchArena : public EngineFixture {
protected:
    // Starts the bare match with the loadout and runs its first frame.
    tw::GameManage& arena(std::vector<PowerUps> skills = {}) {
        eng::physics().setGravity({0.f, 0.f});
        paddleObj = eng::instantiate(arenaPaddle(), {0.f, -8.5f, 0.f}, 0.f);
        eng::GameObject& ctrl = eng::createObject("GameManage");
        auto& g = ctrl.addComponent<tw::GameManage>();
        g.scene.ballPrefab = arenaBall();
        g.scene.paddles.emplace_back(paddleObj);
        g.scene.ballSpawnLocation = &paddleObj->transform().find("BallSpawn")->gameObject();
        tw::MatchRequest r;
        r.level = tw::LevelData{};
        tw::PaddleData pd;
        pd.runeIds = std::move(skills);
        r.loadout = pd;
        g.scene.request = r;
        frames(1);
        return g;
    }
    // A fresh engine and arena for the next case of a table.
    tw::GameManage& restartArena(std::vector<PowerUps> skills = {}) {
        engine.reset();
        engine = std::make_unique<eng::Engine>();
        return arena(std::move(skills));
    }
    tw::GameManage& gm() { return *tw::GameManage::instance(); }
    tw::Ball& ball(size_t i = 0) { return *gm().getBallInstances().at(i).get(); }
    tw::Paddle& paddle() { return *paddleObj->getComponent<tw::Paddle>(); }

    // A ball in play at a point, moving with a velocity, as if launched at launchSpeed.
    tw::Ball& ballInPlay(eng::Vector2 at, eng::Vector2 velocity, float launchSpeed = 9.f) {
        tw::Ball& b = ball();
        b.transform().setParent(nullptr);
        b.transform().setPosition(at);
        b.rb->setBodyType(eng::RigidbodyType2D::Dynamic);
        b.gameObject().layer = tw::MatchLayers::BallInPlay;
        b.rb->setVelocity(velocity);
        b.launchSpeed = launchSpeed;
        return b;
    }

    // A lone collider object with a label (and name) for a contact.
    eng::Collider2D& labelled(const std::string& label, const std::string& name = "Thing", int layer = 0) {
        eng::GameObject& g = eng::createObject(name);
        g.label = label;
        g.layer = layer;
        g.transform().setPosition({0.f, 50.f, 0.f});
        return g.addComponent<eng::BoxCollider2D>();
    }
    // A contact with that collider, without contact points.
    static eng::Collision2D contactWith(eng::Collider2D& c) {
        eng::Collision2D col;
        col.collider = &c;
        return col;
    }

    eng::Ref<eng::GameObject> paddleObj;
};

}  // namespace twtest
