// The skill actors on the real Game screen with their templates: the fire blast, a poison spray
// drop (each also in its next life out of the match's pool) and the bounce predictors with their
// shared predicted health.
#include "blocks/Hex.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/MatchFixture.h"
#include "scenes/SkillTemplates.h"
#include "shell/PoolManager.h"
#include "skills/BouncePredictor.h"
#include "skills/FireBlast.h"
#include "skills/PoisonSpray.h"

namespace {

using namespace twtest;
using tw::BouncePredictor;
using tw::BouncePredictorPool;
using tw::GameManage;

// Each test starts a match on a small level, puts actors into it from a template, a pool or the
// match's own launch methods, and runs a set number of frames before it reads health, velocity and
// active state. Frames are counted at 60 a second. The predictors share one pool and one record of
// predicted health, so what an earlier trace hit changes the path of a later one until RemoveAll.
class SkillActorsTest : public MatchFixture {
protected:
    // The match's own check after the first ball (0.02 s after it) clears every predictor: past it.
    GameManage& startQuiet(tw::LevelData level) {
        GameManage& g = startMatch(std::move(level));
        // Three frames are 0.05 s, past the check at 0.02 s; a predictor launched sooner would be
        // taken away in mid-flight.
        frames(3);
        return g;
    }
    // A predictor launched from a world point in a direction.
    BouncePredictor& predictFrom(eng::Vector2 at, eng::Vector2 dir) {
        // The launch takes a transform and not a point, so a bare object is made to mark the
        // start. The direction may have any length, as it is normalized below.
        eng::GameObject& origin = eng::createObject("Origin");
        origin.transform().setPosition({at.x, at.y, 0.f});
        BouncePredictor* p = BouncePredictorPool::current().GetPredictor(gm().transform());
        EXPECT_NE(p, nullptr);
        p->launch(dir.normalized(), origin.transform(), 0.2f);
        return *p;
    }
    float y(const BouncePredictor& p) { return p.transform().position().y; }
    std::vector<eng::GameObject*> labelled(const char* label) {
        std::vector<eng::GameObject*> out;
        engine->findObjectsWithLabel(label, out);
        return out;
    }
};

TEST_F(SkillActorsTest, PredictorBouncesOnceOffAOneHealthBlockAndLaterPassesGoThroughIt) {
    GameManage& g = startQuiet(fixtureLevel({{{0, 6, 0}, HexType::FireBiome}}, 1));
    const float blockY = g.getHexes()[0]->transform().position().y;
    BouncePredictor& first = predictFrom({0.f, -4.f}, {0.f, 1.f});
    frames(30);
    EXPECT_LT(first.rb->velocity().y, 0.f) << "bounced off the block";
    EXPECT_LT(y(first), blockY);
    // A block has an entry here once a trace has hit it, so null would mean the first predictor
    // missed. The value is 1 - 1 = 0, while the block's real health is untouched.
    ASSERT_NE(BouncePredictorPool::current().predictedHealth(g.getHexes()[0]->gameObject()), nullptr);
    EXPECT_EQ(*BouncePredictorPool::current().predictedHealth(g.getHexes()[0]->gameObject()), 0);
    // The next trace of the same set reaches the block and passes it.
    BouncePredictor& second = predictFrom({0.f, -4.f}, {0.f, 1.f});
    frames(25);
    EXPECT_GT(y(second), blockY + 0.5f);
    EXPECT_FALSE(g.getHexes()[0]->isDying()) << "a prediction hurts nothing";
    // A new set starts from the blocks' real health.
    BouncePredictor::RemoveAll();
    EXPECT_EQ(BouncePredictorPool::current().hexesHitCount(), 0u);
    BouncePredictor& third = predictFrom({0.f, -4.f}, {0.f, 1.f});
    // The same object under two names: from here first also describes the third flight.
    EXPECT_EQ(&third, &first) << "pooled, and reused";
    frames(30);
    EXPECT_LT(third.rb->velocity().y, 0.f);
}

TEST_F(SkillActorsTest, PredictorStopsAtAWaterBlockAndAtItsTwentyFirstContact) {
    GameManage& g = startQuiet(fixtureLevel({{{0, 6, 0}, HexType::Water}}, 3));
    BouncePredictor& atWater = predictFrom({0.f, -4.f}, {0.f, 1.f});
    frames(30);
    EXPECT_TRUE(atWater.isStopped());
    EXPECT_EQ(atWater.rb->velocity(), eng::Vector2{});
    // Water ends the flight at the first contact, although the block has 3 health and would
    // otherwise make it bounce.
    EXPECT_EQ(atWater.numCollisions, 1);
    EXPECT_LT(y(atWater), g.getHexes()[0]->transform().position().y);
    // Across the field between the side walls: it stops at the 21st contact.
    BouncePredictor& sideways = predictFrom({0.f, -5.f}, {1.f, 0.f});
    // The limit of 20 s ends the loop if the predictor never stops; the check after it then fails.
    int f = 0;
    while (!sideways.isStopped() && f < 60 * 20) frames(1), ++f;
    EXPECT_TRUE(sideways.isStopped());
    // The contact that stops it is counted too, so it bounces 20 times and ends at the 21st.
    EXPECT_EQ(sideways.numCollisions, 21);
    EXPECT_GT(sideways.trace->dotCount(), 20) << "its path is drawn";
}

TEST_F(SkillActorsTest, WaitingBallsArePredictedOnlyWithTheSkillAndTheLaunchClearsThem) {
    struct Case {
        std::vector<PowerUps> skills;
        size_t traces;
    };
    // Without the predictor skill no trace is shown. With it there is one, and adding ShadowLaunch
    // makes it two.
    const Case cases[] = {{{}, 0}, {{PowerUps::WaterBouncePredictor}, 1}, {{PowerUps::WaterBouncePredictor, PowerUps::ShadowLaunch}, 2}};
    for (const Case& c : cases) {
        restart();
        GameManage& g = startMatch(threeBlocks(), c.skills);
        frames(3);
        size_t shown = 0;
        // Slots may be null, and a predictor back in the pool is marked available, so just those
        // taken and active are counted.
        for (auto& p : BouncePredictorPool::current().predictors()) shown += p && !p->isAvailable && p->gameObject().activeSelf();
        EXPECT_EQ(shown, c.traces);
        g.launchBall();
        // Checked with no frame in between: the launch itself must hand them all back.
        for (auto& p : BouncePredictorPool::current().predictors()) EXPECT_TRUE(p->isAvailable);
    }
}

// Five blocks of 5 health in a column above the paddle.
tw::LevelData column() {
    // Listed from the lowest up, the order in which a blast from below meets them and in which the
    // tests read their health.
    return fixtureLevel({{{0, 0, 0}, HexType::FireBiome},
                         {{0, 2, 0}, HexType::FireBiome},
                         {{0, 4, 0}, HexType::FireBiome},
                         {{0, 6, 0}, HexType::FireBiome},
                         {{0, 8, 0}, HexType::FireBiome}},
                        5);
}

TEST_F(SkillActorsTest, FireBlastHurtsTheFirstBlockAndGoesUnlessItPassesThrough) {
    for (bool passThrough : {false, true}) {
        SCOPED_TRACE(passThrough ? "pass-through" : "plain");
        restart();
        GameManage& g = startMatch(column());
        auto* blast = eng::instantiate(g.scene.fireBlastPrefab)->getComponent<tw::FireBlast>();
        // At 10 units a second the 3 s below carry it 30 units up, well past the whole column.
        blast->launch({0.f, -6.f, 0.f}, 1.f, passThrough, {0.f, 10.f});
        frames(60 * 3);
        int hurt = 0;
        // 4 means hit exactly once: an untouched block still has 5 and one hit twice has 3.
        for (auto& h : g.getHexes()) hurt += h->getHealth() == 4;
        EXPECT_EQ(hurt, passThrough ? 5 : 1);
        EXPECT_EQ(blast->gameObject().activeSelf(), passThrough) << "a plain blast is gone at its first block";
        // Together with the 3 s above this is just over 4 s, the blast's whole life.
        frames(62);
        EXPECT_FALSE(blast->gameObject().activeSelf()) << "every blast is gone 4 s after its launch";
    }
}

TEST_F(SkillActorsTest, APooledBlastLivesItsNextLifeAsItIsLaunchedNotAsItWent) {
    GameManage& g = startMatch(column());
    g.launchMassiveFireball();
    const auto first = labelled("FireBlast");
    ASSERT_EQ(first.size(), 1u);
    eng::GameObject* blast = first[0];
    // The 4 s life and a little more, so the blast is back in the pool before the next launch asks
    // for one.
    frames(60 * 4 + 12);
    EXPECT_FALSE(blast->activeSelf());
    for (auto& h : g.getHexes()) EXPECT_EQ(h->getHealth(), 4) << "the massive fireball burnt through them all";
    // Back in the pool: the next plain blast is the same object, its own size, and stops at the
    // first block.
    g.launchFireBlast();
    const auto second = labelled("FireBlast");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0], blast) << "taken from the pool";
    // Size and pass-through were set for the massive fireball; left in place, they would make the
    // plain blast large and let it burn through the column.
    EXPECT_NEAR(blast->transform().localScale().x, 1.f, 1e-5f);
    EXPECT_FALSE(blast->getComponent<tw::FireBlast>()->hasPassthrough);
    frames(60 * 3);
    std::vector<int> health;
    for (auto& h : g.getHexes()) health.push_back(h->getHealth());
    // The lowest block goes 5, 4, 3 over both blasts. The others lost health to the first alone.
    EXPECT_EQ(health, (std::vector<int>{3, 4, 4, 4, 4}));
    EXPECT_FALSE(blast->activeSelf());
}

TEST_F(SkillActorsTest, PoisonSprayPoisonsTheBlockItHitsStopsAndFadesOut) {
    GameManage& g = startMatch(fixtureLevel({{{0, 2, 0}, HexType::FireBiome}}, 5));
    auto* spray = eng::instantiate(g.scene.poisonSprayPrefab)->getComponent<tw::PoisonSpray>();
    eng::GameObject& drop = spray->gameObject();
    spray->launch({0.f, 0.5f, 0.f});
    // Straight up, whatever the draw: aimed by hand after its own push.
    spray->rb->setVelocity({0.f, 8.f});
    // Half a second at 8 units a second is enough to reach the block from just below it.
    frames(30);
    EXPECT_TRUE(g.getHexes()[0]->getPoisoned());
    EXPECT_TRUE(spray->isFading());
    EXPECT_EQ(spray->rb->velocity(), eng::Vector2{});
    // The 4 s run from the strike, which came during the frames above, so they are over here.
    frames(60 * 4 + 5);
    EXPECT_FALSE(drop.activeSelf()) << "gone once its particles had 4 s";
    // A drop that hits nothing starts fading at 4 s and is gone at 8 s.
    auto* lone = eng::instantiate(g.scene.poisonSprayPrefab)->getComponent<tw::PoisonSpray>();
    lone->launch({-5.5f, -9.f, 0.f});
    // Takes away the push of the launch, so the drop stays where it is, far from the block, and
    // time alone ends it.
    lone->rb->setVelocity({});
    // One frame past 4 s: the fade has begun, but the object has to stay active until its
    // particles are done.
    frames(60 * 4 + 1);
    EXPECT_TRUE(lone->isFading());
    EXPECT_TRUE(lone->gameObject().activeSelf());
    frames(60 * 4 + 5);
    EXPECT_FALSE(lone->gameObject().activeSelf());
}

TEST_F(SkillActorsTest, APooledDropThatStruckABlockFliesAndPoisonsAgainInItsNextLife) {
    GameManage& g = startMatch(fixtureLevel({{{0, 2, 0}, HexType::FireBiome}, {{3, 2, 0}, HexType::FireBiome}}, 5));
    auto* pool = g.gameObject().getComponent<tw::PoolManager>();
    ASSERT_NE(pool, nullptr);
    // Takes a drop from the pool and sends it straight up at the target from 1.5 below, about 0.19
    // s away at speed 8. The velocity is set after launch, which would otherwise replace it with
    // its own push. Gives null if the pool has no drop.
    auto throwAt = [&](const tw::Hex& target) {
        eng::GameObject* d = pool->GetObjectFrom(g.scene.poisonSprayPrefab);
        auto* spray = d ? d->getComponent<tw::PoisonSpray>() : nullptr;
        EXPECT_NE(spray, nullptr);
        if (!spray) return spray;
        const eng::Vector3 at = target.transform().position();
        spray->launch({at.x, at.y - 1.5f, 0.f});
        spray->rb->setVelocity({0.f, 8.f});
        return spray;
    };
    tw::PoisonSpray* first = throwAt(*g.getHexes()[0]);
    ASSERT_NE(first, nullptr);
    frames(30);
    EXPECT_TRUE(g.getHexes()[0]->getPoisoned());
    EXPECT_FALSE(first->collider->enabled()) << "switched off where it struck";
    frames(60 * 4 + 12);
    // The drop must be inactive before the second throw, or the pool would have to hand out
    // another object.
    ASSERT_FALSE(first->gameObject().activeSelf());
    tw::PoisonSpray* second = throwAt(*g.getHexes()[1]);
    ASSERT_EQ(second, first) << "taken from the pool";
    // What the first strike changed has to be undone by now: with the collider still off, the drop
    // would fly through the second block.
    EXPECT_FALSE(second->isFading());
    EXPECT_TRUE(second->collider->enabled());
    EXPECT_TRUE(second->look->enabled());
    frames(30);
    EXPECT_TRUE(g.getHexes()[1]->getPoisoned()) << "it strikes again";
    EXPECT_TRUE(second->isFading());
}

}  // namespace
