// Blocks on a full field (171 of them, every type, the glints of element blocks): the cost of a
// frame of idle blocks, of one ball contact with all its steps, and of a redraw of a block's look,
// with the heap allocations each makes. Prints blocks-idle-frame-us, blocks-idle-frame-allocs,
// hex-contact-ns, hex-contact-allocs, hex-contact-quaking-ns, hex-contact-growth-us,
// hex-contact-growth-allocs (a Growth block's vines spreading over the field) and hex-redraw-ns.
#include "BenchMain.h"
#include "AllocCounter.h"
#include "FullField.h"

#include "blocks/BlockTemplates.h"
#include "blocks/Hex.h"
#include "blocks/HexBuilder.h"
#include "blocks/HexGrid.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/grid/Grid.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/Ball.h"
#include "match/GameManage.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using tw::HexType;

constexpr HexType kTypes[] = {HexType::FireBiome, HexType::WaterBiome, HexType::EarthBiome, HexType::Fire,
                              HexType::GrowthBiome, HexType::Water,    HexType::ShadowBiome, HexType::PoisonBiome};

struct Field {
    std::unique_ptr<eng::Engine> engine;
    tw::GameManage* gm = nullptr;
    tw::Ball* ball = nullptr;
    tw::Hex* target = nullptr;
    eng::Collision2D contact;

    explicit Field(std::vector<tw::PowerUps> skills = {}) {
        eng::files::setDataPath(TW_BENCH_DATA_DIR);
        engine = std::make_unique<eng::Engine>();
        eng::physics().setGravity({0.f, 0.f});

        tw::LevelData level = twbench::fullField(kTypes);
        eng::GameObject& gridObj = engine->createObject("Grid");
        gridObj.addComponent<eng::Grid>().setCellSize({1.2f, 1.f, 0.f});
        gridObj.addComponent<tw::HexGrid>().blockTemplate = tw::BlockTemplates::hexTemplate();
        eng::GameObject& ctrl = engine->createObject("GameManage");
        gm = &ctrl.addComponent<tw::GameManage>();
        gm->scene.hexPrefab = tw::BlockTemplates::hexTemplate();
        gm->scene.hexParticle = tw::BlockTemplates::elementParticleTemplate();
        gm->scene.gridInstance = &gridObj;
        tw::MatchRequest req;
        req.level = level;
        tw::PaddleData loadout;
        loadout.runeIds = std::move(skills);
        req.loadout = loadout;
        gm->scene.request = req;
        engine->stepFrames(5);

        eng::GameObject& b = engine->createObject("Ball");
        b.label = "Ball";
        b.transform().setPosition({0.f, -9.f});
        auto& rb = b.addComponent<eng::Rigidbody2D>();
        rb.setBodyType(eng::RigidbodyType2D::Kinematic);
        auto& c = b.addComponent<eng::CircleCollider2D>();
        c.setRadius(0.2f);
        ball = &b.addComponent<tw::Ball>();
        ball->rb = &rb;
        // A plain biome block in the middle of the field.
        target = gm->getHexes()[85].get();
        contact.collider = &c;
        contact.ownCollider = target->gameObject().getComponent<eng::Collider2D>();
        contact.rigidbody = &rb;
        contact.contactCount = 1;
        contact.contacts[0].point = eng::Vector2(target->transform().position());
        engine->stepFrames(5);
    }
};

void BM_IdleBlocksFrame(benchmark::State& state) {
    Field f;
    for (auto _ : state) f.engine->step(1.0 / 60.0);
}
BENCHMARK(BM_IdleBlocksFrame)->Unit(benchmark::kMicrosecond);

void BM_HexContact(benchmark::State& state) {
    Field f;
    for (auto _ : state) f.target->onCollisionEnter2D(f.contact);
    benchmark::DoNotOptimize(f.gm->getScore());
}
BENCHMARK(BM_HexContact);

template <class F>
double perCall(int n, long long& allocs, F&& fn) {
    const long long before = twbench::allocations();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) fn();
    const auto t1 = std::chrono::steady_clock::now();
    allocs = twbench::allocations() - before;
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / n;
}

void headline() {
    long long allocs = 0;
    {
        Field f;
        const double ns = perCall(2000, allocs, [&] { f.engine->step(1.0 / 60.0); });
        std::printf("blocks-idle-frame-us: %.1f us\n", ns / 1000.0);
        std::printf("blocks-idle-frame-allocs: %.2f\n", static_cast<double>(allocs) / 2000.0);
    }
    {
        Field f;
        // Warm the score read-out and combo paths once.
        f.target->onCollisionEnter2D(f.contact);
        const double ns = perCall(20000, allocs, [&] { f.target->onCollisionEnter2D(f.contact); });
        std::printf("hex-contact-ns: %.0f ns\n", ns);
        std::printf("hex-contact-allocs: %.3f\n", static_cast<double>(allocs) / 20000.0);
    }
    {
        Field f({tw::PowerUps::EarthQuakingHit, tw::PowerUps::FireBallDamageUp1});
        f.target->onCollisionEnter2D(f.contact);
        const double ns = perCall(20000, allocs, [&] { f.target->onCollisionEnter2D(f.contact); });
        std::printf("hex-contact-quaking-ns: %.0f ns\n", ns);
        std::printf("hex-contact-quaking-allocs: %.3f\n", static_cast<double>(allocs) / 20000.0);
    }
    {
        // The block in the middle turned Growth: each contact is one growth step of its vines, out
        // across the field ring by ring until they cover every block they can reach.
        Field f;
        f.target->switchHexType(HexType::Growth);
        f.target->setHealth(1 << 30);
        const double ns = perCall(40, allocs, [&] { f.target->onCollisionEnter2D(f.contact); });
        std::printf("hex-contact-growth-us: %.1f us\n", ns / 1000.0);
        std::printf("hex-contact-growth-allocs: %.2f\n", static_cast<double>(allocs) / 40.0);
    }
    {
        Field f;
        auto* builder = f.target->gameObject().getComponent<tw::HexBuilder>();
        const double ns = perCall(20000, allocs, [&] { builder->AssignAttributes(); });
        std::printf("hex-redraw-ns: %.0f ns\n", ns);
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    return twbench::runAndPrintHeadline(argc, argv, headline);
}
