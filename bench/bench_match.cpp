// A full match in play, headless and without drawing: the real Game screen with 171 blocks (the
// generated field, columns -4..4, rows -5..13, every kind, too tough to die so the field stays
// full), 10 balls at 13 units/s bouncing off them, and 20 essence drops in the air. The paddle is
// widened across the field so no ball is lost and the play stays the same.
// Prints match-frame-us (one 1/60 s frame), match-step-ratio (one physics step with the ball
// rules, drop drift and every contact callback, against the bare physics of the same scene with
// the game's behaviours switched off) and match-frame-allocs (heap allocations per frame in
// steady state); match-frame-skills-us and match-frame-skills-allocs are the same frame with a
// full loadout firing: fire blasts every third hit, the death trail, all-poison, the quaking hit,
// the bounce predictor and the poison spray double-tapped whenever it is ready. Poison kills a
// block whatever its health, so in that frame the poisoned blocks are kept from dying and the
// field stays full; match-block-death-allocs is what a block's death (its animation, its drop)
// costs the heap on top, measured after it.
#include "BenchMain.h"
#include "AllocCounter.h"
#include "FullMatch.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "match/GameManage.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using twbench::FullMatch;

template <class F>
double perCallUs(int n, long long& allocs, F&& fn) {
    const long long before = twbench::allocations();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) fn();
    const auto t1 = std::chrono::steady_clock::now();
    allocs = twbench::allocations() - before;
    return std::chrono::duration<double, std::micro>(t1 - t0).count() / n;
}

void BM_MatchFrame(benchmark::State& state) {
    FullMatch m;
    for (auto _ : state) m.engine->step(1.0 / 60.0);
    benchmark::DoNotOptimize(m.gm->getScore());
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

void BM_MatchPhysicsStep(benchmark::State& state) {
    FullMatch m;
    const bool game = state.range(0) != 0;
    m.setGameBehaviours(game);
    for (auto _ : state) m.physicsStep(game);
}
BENCHMARK(BM_MatchPhysicsStep)->Arg(1)->Arg(0)->ArgName("game")->Unit(benchmark::kMicrosecond);

// Ten balls on the full field with every kind of skill at work: the frame's cost and its heap
// allocations once the skills' actors have come and gone a few times.
void skillsHeadline() {
    using P = tw::PowerUps;
    FullMatch m({P::FireBallSpeedUp1, P::FireBallSpeedUp2, P::FireBlast, P::ShadowTrail, P::PoisonXHitsPoison, P::EarthQuakingHit,
                 P::WaterBouncePredictor, P::PoisonSpray},
                0, 0, true);
    auto frame = [&] {
        m.gm->fireActiveSkill();
        m.frame();
    };
    // Long enough for the pools to reach the most blasts that bursts of hits have in the air.
    for (int i = 0; i < 6000; ++i) frame();
    const int frames = 3000;
    const int firedBefore = m.gm->getSkillsFired();
    long long allocs = 0;
    const double us = perCallUs(frames, allocs, frame);
    const size_t blocks = m.gm->getHexes().size() - static_cast<size_t>(m.gm->getNumHexesDestroyed());
    std::printf("match-frame-skills-us: %.1f us\n", us);
    std::printf("match-frame-skills-allocs: %.3f\n", static_cast<double>(allocs) / frames);
    std::printf("match-frame-skills-fired: %d sprays in %d frames, %zu blocks\n", m.gm->getSkillsFired() - firedBefore, frames,
                blocks);
    // What a block's death costs: one block killed every half second, bottom row first.
    const int diedBefore = m.gm->getNumHexesDestroyed();
    size_t next = 0;
    int f = 0;
    perCallUs(600, allocs, [&] {
        if (++f % 30 == 0 && next < m.gm->getHexes().size()) {
            if (tw::Hex* h = m.gm->getHexes()[next++].get()) h->kill = true;
        }
        frame();
    });
    const int died = m.gm->getNumHexesDestroyed() - diedBefore;
    std::printf("match-block-death-allocs: %.1f per block (%d blocks)\n", died ? static_cast<double>(allocs) / died : 0.0, died);
    std::fflush(stdout);
}

void headline() {
    long long allocs = 0;
    FullMatch m;
    // Warm up first: the hit-flash pool and the animation slots grow to what this play needs,
    // and only then is the steady state measured.
    m.engine->stepFrames(600);
    const int frames = 3000;
    const int hitsBefore = m.gm->getBallHitCount();
    const double frameUs = perCallUs(frames, allocs, [&] { m.engine->step(1.0 / 60.0); });
    const int hits = m.gm->getBallHitCount() - hitsBefore;
    const long long frameAllocs = allocs;
    const size_t balls = m.gm->getBallInstances().size();

    // Steps alternate between the two modes so both see the same play.
    double gameUs = 0.0, bareUs = 0.0;
    for (int round = 0; round < 10; ++round) {
        m.setGameBehaviours(true);
        gameUs += perCallUs(200, allocs, [&] { m.physicsStep(true); });
        m.setGameBehaviours(false);
        bareUs += perCallUs(200, allocs, [&] { m.physicsStep(false); });
    }
    m.setGameBehaviours(true);

    std::printf("match-frame-us: %.1f us\n", frameUs);
    std::printf("match-step-ratio: %.2f x\n", gameUs / bareUs);
    std::printf("match-frame-allocs: %.3f\n", static_cast<double>(frameAllocs) / frames);
    std::printf("match-step-us: %.1f us (bare %.1f us)\n", gameUs / 10.0, bareUs / 10.0);
    std::printf("match-hits-per-frame: %.2f (%zu balls)\n", static_cast<double>(hits) / frames, balls);
    std::fflush(stdout);
    skillsHeadline();
}

}  // namespace

int main(int argc, char** argv) {
    return twbench::runAndPrintHeadline(argc, argv, headline);
}
