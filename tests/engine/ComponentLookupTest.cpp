// Component lookups remember their answers: every change to an object's behaviours must show in
// the next lookup, whatever was asked before it.
#include "engine/Engine.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace eng;

namespace {

// Round and Square both answer to a lookup for Shape, which is how one change can affect several
// remembered answers. Other stands outside that family and serves as the control.
class Shape : public Behaviour {};
class Round : public Shape {};
class Square : public Shape {};
class Other : public Behaviour {};
// More types than an object remembers answers for.
template <int N>
class Many : public Behaviour {};

class ComponentLookupTest : public twtest::EngineFixture {};

// What an object holds after a change, asked both before and after it.
struct LookupCase {
    const char* name;
    std::function<void(GameObject&)> before;
    std::function<void(GameObject&, Engine&)> change;
    // The expected answers after the change. With a Round and a Square, destroying the Round
    // leaves true, false and 1: the Square still counts as a Shape.
    bool hasShape;
    bool hasRound;
    size_t shapes;
};

TEST_F(ComponentLookupTest, EveryChangeToAnObjectsBehavioursShowsInTheNextLookup) {
    const std::vector<LookupCase> cases = {
        {"added after a miss", [](GameObject&) {},
         [](GameObject& g, Engine&) { g.addComponent<Round>(); }, true, true, 1},
        {"a second one added after a hit", [](GameObject& g) { g.addComponent<Square>(); },
         [](GameObject& g, Engine&) { g.addComponent<Round>(); }, true, true, 2},
        {"destroyed at once", [](GameObject& g) { g.addComponent<Round>(); },
         [](GameObject& g, Engine& e) { e.destroyImmediate(g.getComponent<Round>()); }, false, false, 0},
        {"destroyed at the end of the frame", [](GameObject& g) { g.addComponent<Round>(); },
         [](GameObject& g, Engine& e) {
             // This kind of destruction waits for the end of the frame, so one frame has to pass
             // before the lookups are checked. The immediate kind needs none.
             e.destroy(g.getComponent<Round>());
             e.stepFrames(1);
         },
         false, false, 0},
        {"the first of two destroyed", [](GameObject& g) { g.addComponent<Round>(); g.addComponent<Square>(); },
         [](GameObject& g, Engine& e) { e.destroyImmediate(g.getComponent<Round>()); }, true, false, 1},
        {"added from inside another's awake", [](GameObject&) {},
         [](GameObject& g, Engine&) {
             // The Round is added while the Adder's own addComponent call is still running. No
             // frame is stepped before the check, so awake has to run within that call.
             struct Adder : Behaviour {
                 void awake() override { gameObject().addComponent<Round>(); }
             };
             g.addComponent<Adder>();
         },
         true, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& g = engine->createObject("g");
        // Present in each case and never touched by the change, so the last lookup shows that
        // dropping old answers does not lose a behaviour that stayed.
        g.addComponent<Other>();
        c.before(g);
        // Ask first, so that a stale answer would be remembered.
        (void)g.getComponent<Shape>();
        (void)g.getComponent<Round>();
        std::vector<Shape*> seen;
        g.getComponents<Shape>(seen);
        c.change(g, *engine);
        EXPECT_EQ(g.getComponent<Shape>() != nullptr, c.hasShape);
        EXPECT_EQ(g.getComponent<Round>() != nullptr, c.hasRound);
        // The list still holds pointers from before the change, some perhaps to destroyed
        // behaviours. It is emptied so that the size counts the new lookup alone.
        seen.clear();
        g.getComponents<Shape>(seen);
        EXPECT_EQ(seen.size(), c.shapes);
        EXPECT_NE(g.getComponent<Other>(), nullptr);
        // The next case starts from a fresh object with nothing remembered.
        engine->destroyImmediate(&g);
    }
}

TEST_F(ComponentLookupTest, ADerivedBehaviourAnswersForItsBaseAndTheFirstOneWins) {
    GameObject& g = engine->createObject("g");
    // The order of adding matters: the Square comes first, so it is the answer for Shape, while
    // each exact type still finds its own object.
    auto& sq = g.addComponent<Square>();
    auto& rd = g.addComponent<Round>();
    EXPECT_EQ(g.getComponent<Shape>(), &sq);
    EXPECT_EQ(g.getComponent<Round>(), &rd);
    EXPECT_EQ(g.getComponent<Square>(), &sq);
    // The const object is asked for a const type and must give the same behaviour.
    EXPECT_EQ(std::as_const(g).getComponent<const Round>(), &rd);
    EXPECT_EQ(g.getComponent<Other>(), nullptr);
    std::vector<Shape*> shapes;
    g.getComponents<Shape>(shapes);
    // The list keeps the order in which the behaviours were added, not only the right members.
    EXPECT_EQ(shapes, (std::vector<Shape*>{&sq, &rd}));
    std::vector<Round*> rounds;
    g.getComponents<Round>(rounds);
    EXPECT_EQ(rounds, std::vector<Round*>{&rd});
}

TEST_F(ComponentLookupTest, AnswersStayRightWhenMoreTypesAreAskedThanAreRemembered) {
    GameObject& g = engine->createObject("g");
    // Three of the twelve types asked for are present, at the start, middle and end of the
    // sequence, so hits lie among misses that are remembered too.
    auto& a = g.addComponent<Many<0>>();
    auto& b = g.addComponent<Many<5>>();
    auto& c = g.addComponent<Many<11>>();
    // One pass asks for twelve types, so early answers are pushed out by later ones. The second
    // and third passes ask for them again and must find the same objects, not an answer left by
    // another type.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(g.getComponent<Many<0>>(), &a);
        EXPECT_EQ(g.getComponent<Many<1>>(), nullptr);
        EXPECT_EQ(g.getComponent<Many<2>>(), nullptr);
        EXPECT_EQ(g.getComponent<Many<3>>(), nullptr);
        EXPECT_EQ(g.getComponent<Many<4>>(), nullptr);
        EXPECT_EQ(g.getComponent<Many<5>>(), &b);
        EXPECT_EQ(g.getComponent<Many<6>>(), nullptr);
        EXPECT_EQ(g.getComponent<Many<7>>(), nullptr);
        EXPECT_EQ(g.getComponent<Many<8>>(), nullptr);
        EXPECT_EQ(g.getComponent<Many<9>>(), nullptr);
        EXPECT_EQ(g.getComponent<Many<10>>(), nullptr);
        EXPECT_EQ(g.getComponent<Many<11>>(), &c);
    }
}

TEST_F(ComponentLookupTest, LookupsAboveAndBelowFollowAReparentedChild) {
    GameObject& a = engine->createObject("a");
    a.addComponent<Round>();
    GameObject& b = engine->createObject("b");
    b.addComponent<Square>();
    GameObject& child = engine->createObject("child", &a);
    // The child has no Shape of its own, so the answer comes from the object above it.
    EXPECT_EQ(child.getComponentInParent<Shape>(), a.getComponent<Shape>());
    // Asked while it is still a miss. The Other is then added to the child and not to the object
    // asked, so a remembered null up here would be wrong.
    EXPECT_EQ(a.getComponentInChildren<Other>(), nullptr);
    child.addComponent<Other>();
    EXPECT_NE(a.getComponentInChildren<Other>(), nullptr);
    // No behaviour is added or removed here; only the tree changes. The child's answer must still
    // move from a's Round to b's Square, and the Other must vanish from a's lookup and appear in
    // b's.
    child.transform().setParent(&b.transform());
    EXPECT_EQ(child.getComponentInParent<Shape>(), b.getComponent<Shape>());
    EXPECT_EQ(a.getComponentInChildren<Other>(), nullptr);
    EXPECT_NE(b.getComponentInChildren<Other>(), nullptr);
}

}  // namespace
