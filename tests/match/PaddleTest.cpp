// The paddle: following the finger, stuns, sticky zones, widening; and the fall-out barrier.
#include "engine/input/Input.h"
#include "match/FallOutBarrier.h"
#include "match/MatchArena.h"

namespace {

using namespace twtest;
using tw::Paddle;

// Moves, stuns and widens the arena's paddle by direct calls and reads the result from its
// transform, its collider and its stun flag. Time passes only through frames(), at 60 frames a
// second, so the stun's three seconds are checked by counting frames. Contacts are built by hand
// and passed to the collision handlers, which lets a test choose the label, the layer and the part
// of the paddle that was hit.
class PaddleTest : public MatchArena {
protected:
    // No release is sent, so the finger stays down for the rest of the test. Where it presses does
    // not matter here: the target comes from the arguments of checkForTouchMove().
    void holdFinger() {
        eng::Input::get().pointerDown(1, {270.f, 300.f});
        frames(1);
    }
};

TEST_F(PaddleTest, FollowsTheFingerOnlyWhileItIsDown) {
    arena();
    Paddle& p = paddle();
    // With no finger down this call must leave the paddle at 0.
    p.checkForTouchMove(0.f, 3.f);
    frames(2);
    EXPECT_NEAR(paddleObj->transform().position().x, 0.f, 1e-5f);
    holdFinger();
    // The two arguments add up to the target: -2 + 3 puts the paddle at x = 1.
    p.checkForTouchMove(-2.f, 3.f);
    frames(2);
    EXPECT_NEAR(paddleObj->transform().position().x, 1.f, 1e-4f);
    EXPECT_NEAR(paddleObj->transform().position().y, -8.5f, 1e-4f);
}

TEST_F(PaddleTest, StunnedPaddleCreepsAndTheStunEndsAfterThreeSeconds) {
    arena();
    Paddle& p = paddle();
    holdFinger();
    p.stunThePaddle();
    EXPECT_TRUE(p.isStunned);
    p.checkForTouchMove(0.f, 3.f);
    frames(2);
    // 2 x 1/60 s x the 3 units to go.
    EXPECT_NEAR(paddleObj->transform().position().x, 0.1f, 1e-3f);
    // Moving on keeps creeping; after 3 s the stun is over.
    for (int i = 0; i < 170; ++i) {
        p.checkForTouchMove(0.f, 3.f);
        frames(1);
    }
    // 2 + 170 frames have passed since the stun, about 2.87 s, so it still holds. The next 12 make
    // 184 frames, about 3.07 s, and it is over.
    EXPECT_TRUE(p.isStunned);
    frames(12);
    EXPECT_FALSE(p.isStunned);
    p.checkForTouchMove(0.f, 3.f);
    frames(2);
    // Free again, the paddle covers the whole way in the two frames that took it just 0.1 while
    // stunned.
    EXPECT_NEAR(paddleObj->transform().position().x, 3.f, 1e-3f);
}

TEST_F(PaddleTest, SecondStunDuringTheBlinkDoesNotRestartIt) {
    arena();
    Paddle& p = paddle();
    p.stunThePaddle();
    frames(30);
    // Kept to compare with the field later: a restarted blink would be another sequence or have a
    // smaller elapsed time.
    const eng::Sequence first = p.paddleBlink;
    ASSERT_TRUE(first.isPlaying());
    const float elapsed = first.elapsed();
    p.stunThePaddle();
    EXPECT_EQ(p.paddleBlink, first);
    EXPECT_FLOAT_EQ(p.paddleBlink.elapsed(), elapsed);
    // The first stun's end clears it, 3 s after it began.
    frames(160);
    // 190 frames are 3.17 s after the first stun but 2.67 s after the second, so a stun prolonged
    // by the second call would still be on.
    EXPECT_FALSE(p.isStunned);
}

TEST_F(PaddleTest, FallingEarthStunsUnlessTheSkillPrevents) {
    struct Case {
        const char* name;
        const char* label;
        int layer;
        bool noStunSkill;
        bool stunned;
    };
    const Case cases[] = {
        {"earth chunk", "Chunk", tw::MatchLayers::EarthChunk, false, true},
        {"earth chunk, no-stun skill", "Chunk", tw::MatchLayers::EarthChunk, true, false},
        {"a ball on the chunks' layer", "Ball", tw::MatchLayers::EarthChunk, false, false},
        {"something else", "Chunk", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartArena(c.noStunSkill ? std::vector<PowerUps>{PowerUps::EarthNoPaddleStun} : std::vector<PowerUps>{});
        eng::Collision2D hit = contactWith(labelled(c.label, "x", c.layer));
        // The handler tells the paddle's body from its sticky zones by the contact's own collider,
        // so it has to be filled in.
        hit.ownCollider = paddle().box.get();
        paddle().onCollisionEnter2D(hit);
        EXPECT_EQ(paddle().isStunned, c.stunned);
    }
    // A chunk landing on a sticky zone does not stun either.
    restartArena();
    eng::Collision2D onZone = contactWith(labelled("Chunk", "x", tw::MatchLayers::EarthChunk));
    // Child 1 is the right zone. The group is switched off in the template, which does not matter
    // for a contact handed over directly.
    onZone.ownCollider = paddleObj->transform().find("StickyOuters")->getChild(1)->gameObject().getComponent<eng::Collider2D>();
    paddle().onCollisionEnter2D(onZone);
    EXPECT_FALSE(paddle().isStunned);
    // The boss's stun shot stuns through the no-stun skill.
    restartArena({PowerUps::EarthNoPaddleStun});
    paddle().stunThePaddle();
    EXPECT_TRUE(paddle().isStunned);
}

TEST_F(PaddleTest, WideningKeepsTheZonesFlushWithTheEnds) {
    arena();
    Paddle& p = paddle();
    p.setStickyZones(true);
    eng::Transform& zones = *paddleObj->transform().find("StickyOuters");
    EXPECT_TRUE(zones.gameObject().activeSelf());
    p.changeSize(1.3f);
    EXPECT_FLOAT_EQ(p.box->size().x, 2.6f);
    EXPECT_FLOAT_EQ(p.box->size().y, 0.4f);
    EXPECT_FLOAT_EQ(paddleObj->transform().find("Sprite")->localScale().x, 1.3f);
    // The box is now 2.6 wide, so its end is at 1.3. A zone is 2 x 0.2 = 0.4 wide, and half of
    // that puts its centre at 1.5; before widening it was 1.0 + 0.2 = 1.2.
    EXPECT_FLOAT_EQ(zones.getChild(0)->localPosition().x, -1.5f);
    EXPECT_FLOAT_EQ(zones.getChild(1)->localPosition().x, 1.5f);
    EXPECT_FLOAT_EQ(zones.localScale().x, 1.f) << "the group itself is not widened";
    p.setStickyZones(false);
    EXPECT_FALSE(zones.gameObject().activeSelf());
}

TEST_F(PaddleTest, BarrierGoesAtItsFirstBallOrBlock) {
    arena();
    for (const char* label : {"Ball", "Hex", "Border"}) {
        SCOPED_TRACE(label);
        eng::GameObject& b = eng::createObject("Barrier");
        b.addComponent<tw::FallOutBarrier>().onCollisionEnter2D(contactWith(labelled(label)));
        // Read straight after the contact, without a frame, so it is the mark for destruction that
        // counts and not the object's removal.
        EXPECT_EQ(b.isDestroying(), std::string(label) != "Border");
    }
}

}  // namespace
