/*
 * Steps small self-acting components through frames of 1/60 s and checks the object just before
 * and just after the moment it should change. The components switch an object off, destroy it,
 * move it, hold it in place or delay its animation. Objects that may be destroyed are watched
 * through eng::Ref, which tests false once its object is gone, when a plain reference could no
 * longer be used. The fixture's helpers build particle and animation effects with known lengths,
 * so the expected frame can be worked out by hand.
 */
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/AutoDeleteAnimation.h"
#include "shell/SceneCosmetics.h"
#include "shell/TimedDisabling.h"
#include "engine/Template.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class SmallBehavioursTest : public twtest::EngineFixture {
protected:
    // With no looping, no emission over time and no jitter, the effect is a single burst of three
    // particles with equal lifetimes. Its end then depends on the given life alone.
    eng::GameObject& particleEffect(float life) {
        auto& g = engine->createObject("fx");
        auto& ps = g.addComponent<eng::ParticleSystem>();
        ps.looping = false;
        ps.duration = 0.05f;
        ps.rateOverTime = 0.f;
        ps.burstCount = 3;
        ps.startLifetime = life;
        ps.jitter = 0.f;
        return g;
    }
    // Built as a template so its settings are in place before it wakes, as in a scene.
    eng::GameObject& animated(float length, std::function<void(eng::GameObject&)> extra = {}) {
        eng::Template t{"anim", [length, extra](eng::GameObject& g) {
                            auto c = std::make_shared<eng::AnimatorController>();
                            c->states = {{"Play", length, false, {}, {}}};
                            g.addComponent<eng::Animator>().controller = c;
                            // The extra setup runs after the animator has its controller, so a
                            // component added there can find both.
                            if (extra) extra(g);
                        }};
        return *engine->instantiate(t);
    }
};

TEST_F(SmallBehavioursTest, ParticleEffectsGoOffOrAwayTheFrameAfterTheirLastParticleDies) {
    for (bool destroyIt : {false, true}) {
        auto& g = particleEffect(0.3f);
        if (destroyIt) {
            g.addComponent<tw::AutoDeleteParticle>();
        } else {
            g.addComponent<tw::AutoDisableParticle>();
        }
        eng::Ref<eng::GameObject> ref(g);
        auto* ps = g.getComponent<eng::ParticleSystem>();
        // The guard ends the loop after 120 frames (2 s) if the particles never die. A life of 0.3
        // s needs only about 18.
        int guard = 0;
        while (ps->isAlive() && guard++ < 120) {
            ASSERT_TRUE(ref && g.activeSelf());
            frames(1);
        }
        // The last particle died in this frame: still here.
        ASSERT_TRUE(ref);
        EXPECT_TRUE(g.activeSelf());
        frames(1);
        if (destroyIt) {
            EXPECT_FALSE(ref);
        } else {
            EXPECT_FALSE(g.activeSelf());
        }
    }
}

TEST_F(SmallBehavioursTest, AnimationEffectsEndAfterTheirStateLength) {
    auto& del = animated(0.5f, [](eng::GameObject& g) { g.addComponent<tw::AutoDeleteAnimation>(); });
    auto& off = animated(0.25f, [](eng::GameObject& g) { g.addComponent<tw::AutoDisableAnimation>(); });
    eng::Ref<eng::GameObject> delRef(del);
    // The checks sit on both sides of each length. For 0.25 s they fall at frame 14 (0.233 s) and
    // frame 16 (0.267 s), for 0.5 s at frame 28 (0.467 s) and frame 32 (0.533 s).
    frames(14);  // 0.23 s
    EXPECT_TRUE(off.activeSelf());
    frames(2);
    EXPECT_FALSE(off.activeSelf());
    frames(12);  // 0.47 s
    EXPECT_TRUE(delRef);
    frames(4);
    EXPECT_FALSE(delRef);
}

TEST_F(SmallBehavioursTest, TimedDisablingWaitsUntilNoCameraSeesTheObject) {
    // Visibility is found out by drawing, so this test needs a render system and a camera. At this
    // size the view is only a few units wide: the origin is in it and x = 50 is far outside.
    eng::RenderSystem::addHeadless(*engine, 90, 160);
    auto& camObj = engine->createObject("cam");
    camObj.addComponent<eng::Camera>().orthographicSize = 5.f;
    eng::Image img(10, 10);
    std::fill(img.pixels(), img.pixels() + 100, 0xffffffffu);
    img.buildRuns();
    const eng::Sprite s = eng::SpriteLibrary::instance().add("t/dot", std::move(img));

    auto& g = engine->createObject("shot");
    g.addComponent<eng::SpriteRenderer>(s);
    auto& td = g.addComponent<tw::TimedDisabling>();
    td.lifeTime = 0.5f;
    td.onlyIfNotVisible = true;
    frames(60);  // 1 s: past the deadline but on screen
    EXPECT_TRUE(g.activeSelf());
    g.transform().setPosition({50.f, 0.f, 0.f});
    frames(1);  // drawn off screen: now ready
    EXPECT_TRUE(g.activeSelf());
    // Drawing the object off screen only makes it ready. The switch-off follows in the next frame,
    // although the deadline passed long before.
    frames(1);
    EXPECT_FALSE(g.activeSelf());

    // Without onlyIfNotVisible it never becomes ready.
    auto& h = engine->createObject("other");
    h.transform().setPosition({50.f, 0.f, 0.f});
    h.addComponent<eng::SpriteRenderer>(s);
    auto& never = h.addComponent<tw::TimedDisabling>();
    never.lifeTime = 0.1f;
    never.alsoDestroy = true;
    // Half a second is five times lifeTime, so it is not the deadline that keeps this object
    // active.
    frames(30);
    EXPECT_TRUE(h.activeSelf());
}

TEST_F(SmallBehavioursTest, TimedDisablingFirstDeadlineIsAlwaysLifeTimeAndCanDestroy) {
    // A start later than zero shows that the deadline is an absolute time. With t0 near 0.1 s it
    // must be about 1.117 s, not 1 s.
    engine->stepFrames(6);  // not at time zero
    eng::Template t{"t", [](eng::GameObject& g) {
                        auto& td = g.addComponent<tw::TimedDisabling>();
                        td.lifeTime = 1.f;
                        td.randomize = true;
                        // The random range lies far from lifeTime, so a deadline still taken from
                        // it would fail both the check on the value and the final check that the
                        // object is gone.
                        td.randomizedLifeLimits = {10.f, 20.f};
                        td.onlyIfNotVisible = true;
                        td.alsoDestroy = true;
                    }};
    auto& g = *engine->instantiate(t);
    auto& td = *g.getComponent<tw::TimedDisabling>();
    const float t0 = engine->time().time();
    frames(1);  // start: the deadline set on enable (random) is replaced by lifeTime
    EXPECT_FALSE(td.randomize);
    // The extra 1/60 s is there because start runs one frame after t0 was read, and lifeTime
    // counts from that frame.
    EXPECT_NEAR(td.deadline(), t0 + 1.f / 60.f + 1.f, 1e-3f);
    // Never drawn by a camera, so never seen: invisible from the start is not "stopped being
    // seen"; make it so.
    td.onBecameInvisible();
    eng::Ref<eng::GameObject> ref(g);
    // The deadline is 60 frames away, and the extra frame carries the clock past it.
    frames(61);
    EXPECT_FALSE(ref);
}

TEST_F(SmallBehavioursTest, NewButtonShineSweepsToTheMirrorAndJumpsBack) {
    auto& g = engine->createObject("shine");
    g.transform().setLocalPosition({-3.f, 1.f, 0.f});
    g.addComponent<tw::NewButtonShine>();
    frames(30);  // the 0.5 s wait
    // The tolerance allows for a sweep that has just begun when the wait ends.
    EXPECT_NEAR(g.transform().localPosition().x, -3.f, 0.25f);
    frames(30);
    const float mid = g.transform().localPosition().x;
    EXPECT_GT(mid, -3.f);
    EXPECT_LT(mid, 3.f);
    // By frame 100 the sweep from -3 to 3 is over. The exact match with -3 shows that the shine
    // was put back at its start and is not still moving.
    frames(40);
    EXPECT_FLOAT_EQ(g.transform().localPosition().x, -3.f);
    EXPECT_FLOAT_EQ(g.transform().localPosition().y, 1.f);
}

TEST_F(SmallBehavioursTest, StayRelativeToGlobalHoldsItsWorldPositionAndRotation) {
    auto& parent = engine->createObject("paddle");
    auto& child = engine->createObject("shadow", &parent);
    child.transform().setLocalPosition({1.f, 0.f, 0.f});
    child.transform().setLocalRotation(30.f);
    child.addComponent<tw::StayRelativeToGlobal>();
    frames(1);
    // Without the component the child would be dragged along to (5, -2). To stay at (1, 0) in the
    // world, its local position has to become (-3, 2).
    parent.transform().setPosition({4.f, -2.f, 0.f});
    frames(1);
    EXPECT_NEAR(child.transform().position().x, 1.f, 1e-5f);
    EXPECT_NEAR(child.transform().position().y, 0.f, 1e-5f);
    EXPECT_NEAR(child.transform().rotation(), 30.f, 1e-4f);
}

TEST_F(SmallBehavioursTest, RandomizedAnimationStartsWithinFiveSeconds) {
    // The fixed seed gives the same random delay on each run.
    engine->random().initState(42);
    auto& g = animated(1.f, [](eng::GameObject& o) { o.addComponent<tw::RandomizeAnimationStartTime>(); });
    auto* a = g.getComponent<eng::Animator>();
    frames(1);
    EXPECT_FALSE(a->enabled());
    // The animator is switched off while it waits. Five seconds are 300 frames, so this covers
    // even the longest delay.
    frames(5 * 60 + 1);
    EXPECT_TRUE(a->enabled());
}

}  // namespace
