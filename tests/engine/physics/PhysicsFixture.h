// Builders for small physics scenes (balls, walls, hexagon blocks laid out as the playfield is)
// and a behaviour that writes down every contact callback it receives.
#pragma once

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace twtest {

// One line per callback: "<receiver> <kind> <other name>/<other label>/<other layer>".
class ContactLog : public eng::Behaviour {
public:
    explicit ContactLog(std::vector<std::string>* sink) : sink_(sink) {}
    std::vector<eng::Collision2D> enters;
    // What the physics step number was when each enter arrived.
    std::vector<uint64_t> enterSteps;

    void onCollisionEnter2D(const eng::Collision2D& c) override {
        enters.push_back(c);
        enterSteps.push_back(eng::physics().stepCount());
        note("enter", *c.collider);
    }
    void onCollisionStay2D(const eng::Collision2D& c) override { note("stay", *c.collider); }
    void onCollisionExit2D(const eng::Collision2D& c) override { note("exit", *c.collider); }
    void onTriggerEnter2D(eng::Collider2D& o) override { note("trigger-enter", o); }
    void onTriggerStay2D(eng::Collider2D& o) override { note("trigger-stay", o); }
    void onTriggerExit2D(eng::Collider2D& o) override { note("trigger-exit", o); }

private:
    void note(const char* kind, eng::Collider2D& other) {
        if (!sink_) return;
        const eng::GameObject& g = other.gameObject();
        sink_->push_back(fmt::format("{} {} {}/{}/{}", gameObject().name, kind, g.name, g.label, g.layer));
    }
    std::vector<std::string>* sink_;
};

class PhysicsFixture : public EngineFixture {
protected:
    static constexpr float kStep = 0.02f;

    PhysicsFixture() { eng::physics().setGravity({0.f, 0.f}); }

    // Runs n frames of exactly one fixed step each.
    void steps(int n = 1) {
        for (int i = 0; i < n; ++i) engine->step(eng::Time::kFixedDeltaTime);
    }

    static eng::PhysicsMaterial2D bouncy() { return {0.f, 1.f}; }

    // A static wall: a box collider with no body, as the playfield's borders are.
    eng::GameObject& wall(const std::string& name, eng::Vector2 centre, eng::Vector2 size, const char* label = "Border") {
        auto& g = engine->createObject(name);
        g.label = label;
        g.transform().setPosition(centre);
        auto& box = g.addComponent<eng::BoxCollider2D>();
        box.setSize(size);
        box.setMaterial(bouncy());
        return g;
    }

    // A block: a hexagon collider scaled to the cell, with no body (static).
    eng::GameObject& hexBlock(eng::Vector2 centre, eng::Vector2 cell = {1.2f, 1.f}, const std::string& name = "hex") {
        auto& g = engine->createObject(name);
        g.label = "Hex";
        g.transform().setPosition(centre);
        g.transform().setLocalScale({cell.x, cell.y, 0.f});
        g.addComponent<eng::PolygonCollider2D>().setMaterial(bouncy());
        return g;
    }

    // A ball as the game makes it: dynamic bullet circle, mass 1, radius 0.2, no friction, full bounce.
    eng::GameObject& ball(eng::Vector2 centre, eng::Vector2 velocity = {}, const std::string& name = "ball",
                          eng::GameObject* parent = nullptr) {
        auto& g = engine->createObject(name, parent);
        g.label = "Ball";
        g.layer = 8;
        g.transform().setPosition(centre);
        auto& rb = g.addComponent<eng::Rigidbody2D>();
        rb.setBullet(true);
        rb.setMass(1.f);
        auto& c = g.addComponent<eng::CircleCollider2D>();
        c.setRadius(0.2f);
        c.setMaterial(bouncy());
        rb.setVelocity(velocity);
        return g;
    }

    // Walls around x in [-6.1, 6.1], y in [-10.3, 10.8], the playfield's inner faces.
    void playfieldWalls() {
        wall("Left", {-6.6f, 0.f}, {1.f, 24.f});
        wall("Right", {6.6f, 0.f}, {1.f, 24.f});
        wall("Top", {0.f, 11.3f}, {14.f, 1.f});
        wall("Bottom", {0.f, -10.8f}, {14.f, 1.f});
    }

    static eng::Rigidbody2D& rb(eng::GameObject& g) { return *g.getComponent<eng::Rigidbody2D>(); }
};

}  // namespace twtest
