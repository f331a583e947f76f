/*
 * Checks that particle systems and animators keep the right time as frames go by. The particle
 * tests start a system through one helper, step frames of a sixtieth of a second, and compare the
 * living particles with the emission time and lifetime. The animator tests either step the engine
 * through a small state graph driven by triggers and a bool, or advance an animator by hand and
 * look at the sprite it puts on the renderer beside it.
 */
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ParticleAnimatorTest : public twtest::EngineFixture {
protected:
    // Starts a system whose particles come from the burst alone, as the rate over time is 0. With
    // jitter at 0 the lifetimes should not vary, so the tests can count frames against them.
    eng::ParticleSystem& burst(int n, float life, bool looping = false) {
        auto& g = engine->createObject("fx");
        auto& ps = g.addComponent<eng::ParticleSystem>();
        ps.looping = looping;
        ps.duration = 0.1f;
        ps.rateOverTime = 0.f;
        ps.burstCount = n;
        ps.startLifetime = life;
        ps.jitter = 0.f;
        ps.play();
        return ps;
    }
};

TEST_F(ParticleAnimatorTest, OneShotSystemStaysAliveUntilItsLastParticleDies) {
    auto& ps = burst(5, 0.5f);
    frames(1);
    EXPECT_EQ(ps.particleCount(), 5);
    EXPECT_TRUE(ps.isAlive());
    frames(12);  // 0.2 s: emission over, particles still flying
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isAlive());
    // 33 frames in all, 0.55 s, against a lifetime of 0.5 s.
    frames(20);  // past 0.5 s
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());
}

TEST_F(ParticleAnimatorTest, StoppingALoopingSystemLetsItsParticlesFinish) {
    auto& ps = burst(0, 0.3f, true);
    ps.rateOverTime = 60.f;
    // Half a second at 60 a second emits about 30, but each lives 0.3 s, so about 18 are alive at
    // the end; the bound of 10 leaves room.
    frames(30);
    EXPECT_GT(ps.particleCount(), 10);
    ps.stop();
    EXPECT_TRUE(ps.isAlive());
    frames(10);
    EXPECT_TRUE(ps.isAlive());
    // 25 frames since the stop, about 0.42 s, outlast the 0.3 s of the youngest particle; the 10
    // frames before, about 0.17 s, did not.
    frames(15);
    EXPECT_FALSE(ps.isAlive());
    // With clear, at once.
    ps.play();
    frames(10);
    ps.stop(true);
    EXPECT_FALSE(ps.isAlive());
}

TEST_F(ParticleAnimatorTest, ParticleBufferNeverGrowsPastItsMaximum) {
    auto& ps = burst(500, 5.f);
    // The cap is set after play() but before the first frame, and must still hold the burst of 500
    // to 40.
    ps.maxParticles = 40;
    frames(3);
    EXPECT_EQ(ps.particleCount(), 40);
}

std::shared_ptr<eng::AnimatorController> transitionController() {
    auto c = std::make_shared<eng::AnimatorController>();
    c->states = {{"Idle", 1.f, true, {}, {}}, {"Cover", 0.5f, false, {}, {}}, {"Covered", 2.f, true, {}, {}},
                 {"Uncover", 0.5f, false, {}, {}}};
    // An empty source state stands for any state, as "reset" uses it. The last flag makes Cover
    // and Uncover move on once they have played through, with no trigger.
    c->transitions = {{"Idle", "Cover", "start"},
                      {"Cover", "Covered", "", "", true, true},
                      {"Covered", "Uncover", "end"},
                      {"Uncover", "Idle", "", "", true, true},
                      {"", "Idle", "", "reset", true, false}};
    c->defaultState = "Idle";
    return c;
}

TEST_F(ParticleAnimatorTest, TriggersWaitUntilATransitionTakesThemAndStatesReportTheirLength) {
    auto& a = engine->createObject("overlay").addComponent<eng::Animator>();
    a.controller = transitionController();
    // The animator was added before it had a controller, so it is switched off and on to be
    // enabled with one in place.
    a.setEnabled(false);
    a.setEnabled(true);
    frames(1);
    EXPECT_TRUE(a.getCurrentAnimatorStateInfo().isName("Idle"));
    EXPECT_FLOAT_EQ(a.getCurrentAnimatorStateInfo().length, 1.f);

    // "end" has no transition from Idle: it stays set for later.
    a.setTrigger("end");
    frames(2);
    EXPECT_TRUE(a.getCurrentAnimatorStateInfo().isName("Idle"));
    a.setTrigger("start");
    frames(1);
    EXPECT_TRUE(a.getCurrentAnimatorStateInfo().isName("Cover"));
    EXPECT_FLOAT_EQ(a.getCurrentAnimatorStateInfo().length, 0.5f);
    frames(29);  // 0.48 s into Cover
    EXPECT_TRUE(a.getCurrentAnimatorStateInfo().isName("Cover"));
    frames(2);  // Cover ended -> Covered, and the waiting "end" takes it on to Uncover
    EXPECT_TRUE(a.getCurrentAnimatorStateInfo().isName("Uncover"));
    // 31 frames are 0.52 s, just past Uncover's 0.5 s.
    frames(31);
    EXPECT_TRUE(a.getCurrentAnimatorStateInfo().isName("Idle"));

    // A bool from any state.
    a.setTrigger("start");
    frames(1);
    a.setBool("reset", true);
    frames(1);
    EXPECT_TRUE(a.getCurrentAnimatorStateInfo().isName("Idle"));
    EXPECT_TRUE(a.getBool("reset"));
}

TEST_F(ParticleAnimatorTest, FramesFollowTheStatesPlayedFraction) {
    auto& g = engine->createObject("boom");
    auto& r = g.addComponent<eng::SpriteRenderer>();
    auto c = std::make_shared<eng::AnimatorController>();
    std::vector<eng::Sprite> frames4;
    for (int i = 0; i < 4; ++i) {
        eng::Image img(2, 2);
        img.buildRuns();
        frames4.push_back(eng::SpriteLibrary::instance().add("t/frame" + std::to_string(i), std::move(img)));
    }
    c->states = {{"Boom", 0.4f, false, frames4, {}}};
    auto& a = g.addComponent<eng::Animator>();
    a.controller = c;
    // play() must show the first sprite at once, before any time is advanced.
    a.play("Boom");
    EXPECT_EQ(r.sprite, frames4[0]);
    // Four sprites over 0.4 s give each 0.1 s: at 0.15 s the played fraction is 0.375, and 0.375 x
    // 4 = 1.5 picks sprite 1. At 0.35 s it is 0.875, which gives 3.5 and sprite 3.
    a.advance(0.15f);
    EXPECT_EQ(r.sprite, frames4[1]);
    a.advance(0.2f);
    EXPECT_EQ(r.sprite, frames4[3]);
    a.advance(1.f);  // ended: holds the last frame
    EXPECT_EQ(r.sprite, frames4[3]);
    EXPECT_GT(a.getCurrentAnimatorStateInfo().normalizedTime, 1.f);
}

}  // namespace
