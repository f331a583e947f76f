// A full playfield stepped through our physics layer and, in the same run, the same scene built
// directly on Box2D: 171 hexagon blocks (the generated field, columns -4..4, rows -5..13), 10
// balls at 13 units/s, four walls. Both sides do what the game needs each step: contacts handed
// to the code that reacts to them, and ball positions read back.
// Prints physics-step-us (ours, per step, static blocks), physics-step-raw-us, physics-step-ratio
// (ours / raw), the same two for kinematic blocks (a boss formation), and physics-step-allocs
// (heap allocations per step of ours, in steady state).
#include "BenchMain.h"
#include "AllocCounter.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Passed to world.Step on the raw side only; our side calls fixedStep, which takes no step length,
// so changing this value alone would make the two scenes advance by different amounts.
constexpr float kDt = 0.02f;
constexpr int kBalls = 10;
constexpr float kSpeed = 13.f;
constexpr float kCellW = 1.2f, kCellH = 1.f, kHexScale = 0.9f, kBallRadius = 0.2f;

struct Wall {
    float x, y, w, h;
};
// Centre and full size. The side walls' inner faces are at x = -6.1 and 6.1, the top one's at y =
// 10.8 and the bottom one's at y = -10.3, so they enclose the blocks and the ball starts.
constexpr Wall kWalls[] = {{-6.6f, 0.f, 1.f, 24.f}, {6.6f, 0.f, 1.f, 24.f}, {0.f, 11.3f, 14.f, 1.f}, {0.f, -10.8f, 14.f, 1.f}};

// Calls f with the centre of each of the 19 * 9 = 171 cells, bottom row first. Both fields place
// their blocks through it, so a change to the layout reaches both.
template <class F>
void forEachCell(F f) {
    for (int y = -5; y <= 13; ++y) {
        // Odd rows shift right by half a cell. The test is y & 1 because it gives 1 for negative
        // odd rows too, where y % 2 would give -1 and shift them left. Cell x = -4, y = -5 lands
        // at ((-4 + 0.5) * 1.2, 0.75 * -5) = (-4.2, -3.75).
        for (int x = -4; x <= 4; ++x) f((static_cast<float>(x) + 0.5f * static_cast<float>(y & 1)) * kCellW, 0.75f * static_cast<float>(y) * kCellH);
    }
}

// Start state computed from the index alone, so both fields and all rounds begin with the same
// play. Ball 9 starts at x = 4.9, y = -8, heading 35 + 99 = 134 degrees. The starts are 1.1 apart
// in x and below the lowest row of blocks, so nothing overlaps at first.
void ballStart(int i, float& x, float& y, float& vx, float& vy) {
    x = -5.f + static_cast<float>(i) * 1.1f;
    y = -8.f + 0.3f * static_cast<float>(i % 3);
    const float a = (35.f + 11.f * static_cast<float>(i)) * 3.14159265f / 180.f;
    // Cosine and sine of one angle keep the speed at kSpeed whatever the direction.
    vx = kSpeed * std::cos(a);
    vy = kSpeed * std::sin(a);
}

// ---------------------------------------------------------------- through our layer

// What the game's ball and block do with a contact, reduced to touching its data.
class Counter : public eng::Behaviour {
public:
    long long hits = 0;
    float lastX = 0.f;
    void onCollisionEnter2D(const eng::Collision2D& c) override {
        ++hits;
        // Of the labels given to objects here, "Hex" alone has three characters, so the length
        // test picks out blocks without comparing text. The count is checked first so that
        // getContact(0) is not asked of an empty contact.
        if (c.contactCount > 0 && c.gameObject().label.size() == 3) lastX = c.getContact(0).point.x;
    }
};

struct OurField {
    // The initialiser runs before the constructor body, so the engine exists by the time the body
    // calls eng::physics(). The field owns the engine; balls and counters hold plain pointers to
    // things created through it.
    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
    std::vector<eng::GameObject*> balls;
    std::vector<Counter*> counters;
    float readBack = 0.f;

    explicit OurField(bool kinematicBlocks) {
        eng::Physics2D& world = eng::physics();
        world.setGravity({0.f, 0.f});
        // Zero friction and full bounce, the same pair the raw fixtures get, so that balls keep
        // their speed in both scenes.
        const eng::PhysicsMaterial2D bouncy{0.f, 1.f};
        for (const Wall& w : kWalls) {
            auto& g = engine->createObject("Border");
            g.label = "Border";
            g.transform().setPosition({w.x, w.y, 0.f});
            auto& box = g.addComponent<eng::BoxCollider2D>();
            box.setSize({w.w, w.h});
            box.setMaterial(bouncy);
        }
        auto& grid = engine->createObject("Grid");
        forEachCell([&](float x, float y) {
            auto& g = engine->createObject("Hex", &grid);
            g.label = "Hex";
            g.transform().setLocalPosition({x, y, 0.f});
            g.transform().setLocalScale({kHexScale * kCellW, kHexScale * kCellH, 0.f});
            // Without a rigidbody the block is a collider alone, the counterpart of b2_staticBody
            // in RawField. In the kinematic case no velocity is set, so the blocks stay in place
            // and what changes is the body type.
            if (kinematicBlocks) g.addComponent<eng::Rigidbody2D>().setBodyType(eng::RigidbodyType2D::Kinematic);
            g.addComponent<eng::PolygonCollider2D>().setMaterial(bouncy);
            counters.push_back(&g.addComponent<Counter>());
        });
        for (int i = 0; i < kBalls; ++i) {
            float x, y, vx, vy;
            ballStart(i, x, y, vx, vy);
            auto& g = engine->createObject("Ball");
            g.label = "Ball";
            g.layer = 8;
            g.transform().setPosition({x, y, 0.f});
            auto& rb = g.addComponent<eng::Rigidbody2D>();
            rb.setBullet(true);
            // RawField forces its balls to the same mass by hand; change both together.
            rb.setMass(1.f);
            auto& c = g.addComponent<eng::CircleCollider2D>();
            c.setRadius(kBallRadius);
            c.setMaterial(bouncy);
            rb.setVelocity({vx, vy});
            counters.push_back(&g.addComponent<Counter>());
            balls.push_back(&g);
        }
    }
    void step() {
        eng::physics().fixedStep();
        // What drawing reads each frame.
        for (eng::GameObject* b : balls) readBack += b->transform().position().x;
    }
};

// ---------------------------------------------------------------- raw Box2D

struct RawField {
    // Only records the contact during world.Step; RawField::step reacts afterwards. begun has no
    // initialiser, so the constructor must set it before the first step.
    struct Listener : b2ContactListener {
        std::vector<b2Contact*>* begun;
        void BeginContact(b2Contact* c) override { begun->push_back(c); }
    };
    struct Tag {
        long long hits = 0;
        float lastX = 0.f;
        bool hex = false;
    };

    b2World world{b2Vec2(0.f, 0.f)};
    Listener listener;
    std::vector<b2Contact*> begun;
    // Fixtures keep raw Tag addresses in their user data. Holding the tags by unique_ptr keeps
    // those addresses valid when the vector grows.
    std::vector<std::unique_ptr<Tag>> tags;
    std::vector<b2Body*> balls;
    float readBack = 0.f;

    Tag* tag(bool hex) {
        tags.push_back(std::make_unique<Tag>());
        tags.back()->hex = hex;
        return tags.back().get();
    }

    explicit RawField(bool kinematicBlocks) {
        // Room for 64 contacts up front, so ordinary steps need not grow the list while being
        // timed.
        begun.reserve(64);
        listener.begun = &begun;
        world.SetContactListener(&listener);
        auto fixture = [&](b2Body* body, const b2Shape& shape, Tag* t) {
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.friction = 0.f;
            fd.restitution = 1.f;
            // Box2D treats impacts slower than the threshold as inelastic. Zero lets a ball that
            // grazes a surface with little normal speed still bounce.
            fd.restitutionThreshold = 0.f;
            fd.density = 1.f;
            fd.userData.pointer = reinterpret_cast<uintptr_t>(t);
            // CreateFixture clones the shape, which is why callers can pass one that lives on the
            // stack.
            body->CreateFixture(&fd);
        };
        for (const Wall& w : kWalls) {
            b2BodyDef bd;
            bd.position.Set(w.x, w.y);
            b2PolygonShape box;
            // SetAsBox takes half extents while Wall stores full sizes: a 1 by 24 wall becomes 0.5
            // by 12.
            box.SetAsBox(w.w * 0.5f, w.h * 0.5f);
            fixture(world.CreateBody(&bd), box, tag(false));
        }
        forEachCell([&](float x, float y) {
            b2BodyDef bd;
            bd.type = kinematicBlocks ? b2_kinematicBody : b2_staticBody;
            bd.position.Set(x, y);
            // Half width 0.54, half height 0.45 and a shoulder at 0.225: a hexagon with points at
            // top and bottom and upright sides.
            const float w = 0.5f * kHexScale * kCellW, h = 0.5f * kHexScale * kCellH, q = 0.25f * kHexScale * kCellH;
            const b2Vec2 pts[6] = {{0.f, h}, {-w, q}, {-w, -q}, {0.f, -h}, {w, -q}, {w, q}};
            b2PolygonShape hex;
            hex.Set(pts, 6);
            fixture(world.CreateBody(&bd), hex, tag(true));
        });
        for (int i = 0; i < kBalls; ++i) {
            float x, y, vx, vy;
            ballStart(i, x, y, vx, vy);
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.bullet = true;
            bd.position.Set(x, y);
            bd.linearVelocity.Set(vx, vy);
            b2Body* body = world.CreateBody(&bd);
            b2CircleShape circle;
            circle.m_radius = kBallRadius;
            fixture(body, circle, tag(false));
            b2MassData md;
            body->GetMassData(&md);
            // Density 1 gives a ball of radius 0.2 a mass of about 0.126. The inertia is scaled by
            // the same factor that brings the mass to 1, ending at 0.5 * 0.2 * 0.2 = 0.02. This
            // must come before md.mass is overwritten, or the factor would be 1.
            md.I *= 1.f / md.mass;
            md.mass = 1.f;
            body->SetMassData(&md);
            balls.push_back(body);
        }
    }
    void step() {
        // Contacts from the last step must go first: Box2D may destroy them during the next Step,
        // which would leave dangling pointers in the list.
        begun.clear();
        world.Step(kDt, 8, 3);
        for (b2Contact* c : begun) {
            // Both sides of a contact are told, so one ball meeting one block adds a hit to two
            // tags.
            for (b2Fixture* f : {c->GetFixtureA(), c->GetFixtureB()}) {
                Tag* t = reinterpret_cast<Tag*>(f->GetUserData().pointer);
                ++t->hits;
                if (t->hex) {
                    b2WorldManifold wm;
                    c->GetWorldManifold(&wm);
                    t->lastX = wm.points[0].x;
                }
            }
        }
        for (b2Body* b : balls) readBack += b->GetPosition().x;
    }
};

// ---------------------------------------------------------------- benchmarks

void BM_PhysicsStepOurs(benchmark::State& state) {
    OurField f(state.range(0) != 0);
    for (auto _ : state) f.step();
    // Using the sum keeps the compiler from dropping the position reads as dead work.
    benchmark::DoNotOptimize(f.readBack);
}
BENCHMARK(BM_PhysicsStepOurs)->Arg(0)->Arg(1)->ArgName("kinematicBlocks")->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepRaw(benchmark::State& state) {
    RawField f(state.range(0) != 0);
    for (auto _ : state) f.step();
    benchmark::DoNotOptimize(f.readBack);
}
BENCHMARK(BM_PhysicsStepRaw)->Arg(0)->Arg(1)->ArgName("kinematicBlocks")->Unit(benchmark::kMicrosecond);

// Mean microseconds per step over n steps. Works on either field, as it needs nothing but a step()
// method.
template <class Field>
double timeSteps(Field& f, int n) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) f.step();
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(t1 - t0).count() / n;
}

struct Figures {
    double ours, raw;
    long long allocs;
};

Figures measure(bool kinematicBlocks) {
    constexpr int kSteps = 10000;
    constexpr int kRounds = 5;
    // The times start huge so the first round replaces them; allocations start at zero because the
    // largest count is kept, not the smallest.
    Figures best{1e30, 1e30, 0};
    // Alternate fresh scenes so both sides see the same machine state; keep the best round each.
    for (int r = 0; r < kRounds; ++r) {
        {
            OurField f(kinematicBlocks);
            for (int i = 0; i < 200; ++i) f.step();  // let buffers reach their size
            // Read after the warm-up and before the timed steps, so the difference taken below
            // leaves out building the scene.
            const long long before = twbench::allocations();
            best.ours = std::min(best.ours, timeSteps(f, kSteps));
            best.allocs = std::max(best.allocs, twbench::allocations() - before);
            benchmark::DoNotOptimize(f.readBack);
        }
        {
            RawField f(kinematicBlocks);
            for (int i = 0; i < 200; ++i) f.step();
            best.raw = std::min(best.raw, timeSteps(f, kSteps));
            benchmark::DoNotOptimize(f.readBack);
        }
    }
    return best;
}

void headline() {
    const Figures still = measure(false);
    const Figures moving = measure(true);
    std::printf("physics-step-us: %.2f us\n", still.ours);
    std::printf("physics-step-raw-us: %.2f us\n", still.raw);
    std::printf("physics-step-ratio: %.3f x\n", still.ours / still.raw);
    std::printf("physics-step-kinematic-us: %.2f us\n", moving.ours);
    std::printf("physics-step-kinematic-ratio: %.3f x\n", moving.ours / moving.raw);
    // The divisor must equal kSteps in measure, since allocs is a total for one round. The worse
    // of the two scenes is printed: 5 allocations in a round would show as 0.0005.
    std::printf("physics-step-allocs: %.4f\n", static_cast<double>(std::max(still.allocs, moving.allocs)) / 10000.0);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    return twbench::runAndPrintHeadline(argc, argv, headline);
}
