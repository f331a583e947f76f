// A transform keeps its local and world maps between changes; world values must follow every
// change to it or to any parent, exactly as maps made afresh from the local values would give.
#include "engine/Engine.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace eng;

namespace {

class TransformMapTest : public twtest::EngineFixture {};

// The world map made from scratch, leaf first, as the engine composes it.
Affine2 freshWorld(const Transform& t) {
    // Reads local values only, so a stale world map kept by the engine cannot leak into the
    // expected result.
    Affine2 m = Affine2::trs(t.localPosition(), t.localRotation(), t.localScale());
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        // Each parent multiplies from the left, giving top * (middle * leaf). The grouping matters
        // because float products are not associative: (top * middle) * leaf could differ in the
        // last bits and fail the exact comparison.
        m = Affine2::trs(p->localPosition(), p->localRotation(), p->localScale()) * m;
    }
    return m;
}

// Compares with exact equality, not a tolerance, so kept maps must come from the same operations
// in the same order as fresh ones.
void expectSame(const Affine2& a, const Affine2& b) {
    EXPECT_EQ(a.a, b.a);
    EXPECT_EQ(a.b, b.b);
    EXPECT_EQ(a.c, b.c);
    EXPECT_EQ(a.d, b.d);
    EXPECT_EQ(a.tx, b.tx);
    EXPECT_EQ(a.ty, b.ty);
    EXPECT_EQ(a.zScale, b.zScale);
    EXPECT_EQ(a.tz, b.tz);
}

// The transforms of one round. The pointers are good only until the objects are destroyed at the
// end of that round; elsewhere is a separate root that serves as a new parent.
struct Chain {
    Transform* top;
    Transform* middle;
    Transform* leaf;
    Transform* elsewhere;
};

TEST_F(TransformMapTest, WorldValuesFollowEveryChangeToTheObjectOrItsParents) {
    // Each entry makes one change, and its name labels any failure. They touch the leaf itself, a
    // parent one or two levels up, or the parent links.
    const std::vector<std::pair<const char*, std::function<void(Chain&)>>> cases = {
        {"own position", [](Chain& c) { c.leaf->setLocalPosition({0.25f, -3.f, 1.f}); }},
        {"own rotation", [](Chain& c) { c.leaf->setLocalRotation(33.f); }},
        {"own scale", [](Chain& c) { c.leaf->setLocalScale({2.f, 0.5f, 1.f}); }},
        {"world position", [](Chain& c) { c.leaf->setPosition({4.f, 4.f, 0.f}); }},
        {"rotated by", [](Chain& c) { c.leaf->rotate(-12.5f); }},
        {"moved parent", [](Chain& c) { c.middle->setLocalPosition({-1.f, 7.f, 0.f}); }},
        {"turned top", [](Chain& c) { c.top->setLocalRotation(90.f); }},
        {"scaled top", [](Chain& c) { c.top->setLocalScale({3.f, 3.f, 1.f}); }},
        {"reparented, world pose kept", [](Chain& c) { c.leaf->setParent(c.elsewhere); }},
        {"reparented, local pose kept", [](Chain& c) { c.leaf->setParent(c.elsewhere, false); }},
        {"parent reparented", [](Chain& c) { c.middle->setParent(c.elsewhere); }},
        {"to the top level", [](Chain& c) { c.leaf->setParent(nullptr); }},
    };
    // Asked before the change: the leaf's map alone (the chain above it never made), or every map.
    for (const bool askedAll : {false, true}) {
        for (const auto& [name, change] : cases) {
            SCOPED_TRACE(name);
            SCOPED_TRACE(askedAll ? "every map asked before" : "the leaf's map asked before");
            // Built anew for every case, so no change or kept map carries over from the one
            // before.
            GameObject& top = engine->createObject("top");
            GameObject& middle = engine->createObject("middle", &top);
            GameObject& leaf = engine->createObject("leaf", &middle);
            GameObject& elsewhere = engine->createObject("elsewhere");
            // Offsets, rotation and scale are spread over the levels so that a skipped parent
            // shows in the result. Before any change the leaf sits at (3.5, 1.5) in top's space: 2
            // * 1.5 + 0.5 and 1 * 1.5.
            top.transform().setLocalPosition({1.f, 2.f, 0.f});
            top.transform().setLocalRotation(10.f);
            middle.transform().setLocalPosition({0.5f, 0.f, 0.f});
            middle.transform().setLocalScale({1.5f, 1.5f, 1.f});
            leaf.transform().setLocalPosition({2.f, 1.f, 0.f});
            elsewhere.transform().setLocalPosition({-6.f, 3.f, 0.f});
            elsewhere.transform().setLocalRotation(-45.f);
            Chain c{&top.transform(), &middle.transform(), &leaf.transform(), &elsewhere.transform()};
            (void)c.leaf->localToWorld();
            if (askedAll) {
                for (Transform* t : {c.top, c.middle, c.elsewhere}) (void)t->localToWorld();
            }
            change(c);
            // The leaf is asked before the middle, so it has to notice a change higher up by
            // itself; asking the middle first could refresh the chain and hide a stale leaf.
            const Affine2 after = c.leaf->localToWorld();
            expectSame(after, freshWorld(*c.leaf));
            expectSame(c.middle->localToWorld(), freshWorld(*c.middle));
            // The position must agree with the map's translation, but only within a small
            // tolerance, unlike the exact comparison of the maps.
            const Vector3 p = c.leaf->position();
            EXPECT_NEAR(p.x, after.tx, 1e-4f);
            EXPECT_NEAR(p.y, after.ty, 1e-4f);
            engine->destroyImmediate(&top);
            // A case may have moved the leaf or the middle under elsewhere, so destroying top
            // alone would leave them behind for the next round.
            engine->destroyImmediate(&elsewhere);
        }
    }
}

}  // namespace
