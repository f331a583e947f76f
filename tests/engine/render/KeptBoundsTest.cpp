// A sprite renderer keeps its world bounds between frames; they must follow every change that
// moves or resizes what it draws, exactly as a renderer asked for the first time would give.
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace eng;

namespace {

class KeptBoundsTest : public twtest::EngineFixture {};

// Every pixel is the same opaque colour, since only the size and density of the picture matter
// here. The runs are built after the pixels are filled, because they describe those pixels.
Sprite picture(const char* name, int w, int h, float pixelsPerUnit = kSpritePixelsPerUnit) {
    Image img(w, h);
    std::fill(img.pixels(), img.pixels() + static_cast<size_t>(w) * static_cast<size_t>(h), 0xff8040c0u);
    img.buildRuns();
    return SpriteLibrary::instance().add(name, std::move(img), pixelsPerUnit);
}

// Plain pointers that own nothing: the engine holds the objects, and a Scene is used only within
// the round that built them.
struct Scene {
    GameObject* top;
    GameObject* leaf;
    GameObject* elsewhere;
    SpriteRenderer* sprite;
};

// Bounds of a second renderer on the same object, made afresh on its first call.
Rect freshBounds(const Scene& s) {
    // The probe takes over the sprite but not flipX or flipY, so the "flipped" case also demands
    // that flipping leaves the bounds as they are for an unflipped renderer. It is destroyed
    // before returning, so the leaf keeps a single renderer.
    auto& probe = s.leaf->addComponent<SpriteRenderer>(s.sprite->sprite);
    Rect r;
    EXPECT_TRUE(probe.worldBounds(r));
    Engine::current().destroyImmediate(&probe);
    return r;
}

TEST_F(KeptBoundsTest, BoundsFollowEveryChangeToTheObjectItsParentsOrItsSprite) {
    const std::vector<std::pair<const char*, std::function<void(Scene&)>>> cases = {
        {"moved", [](Scene& s) { s.leaf->transform().setLocalPosition({3.f, -1.f, 0.f}); }},
        {"turned", [](Scene& s) { s.leaf->transform().setLocalRotation(30.f); }},
        {"scaled", [](Scene& s) { s.leaf->transform().setLocalScale({2.f, 0.5f, 1.f}); }},
        {"parent moved", [](Scene& s) { s.top->transform().setLocalPosition({-4.f, 2.f, 0.f}); }},
        {"parent turned", [](Scene& s) { s.top->transform().setLocalRotation(-45.f); }},
        {"reparented, world pose kept", [](Scene& s) { s.leaf->transform().setParent(&s.elsewhere->transform()); }},
        {"reparented, local pose kept", [](Scene& s) { s.leaf->transform().setParent(&s.elsewhere->transform(), false); }},
        {"parent reparented", [](Scene& s) { s.top->transform().setParent(&s.elsewhere->transform(), false); }},
        {"another sprite", [](Scene& s) { s.sprite->sprite = picture("t/wide", 300, 50); }},
        {"same picture, other density", [](Scene& s) { s.sprite->sprite = picture("t/dense", 100, 60, 25.f); }},
        {"replaced under its name", [](Scene& s) { s.sprite->sprite = picture("t/block", 240, 120); }},
        {"flipped", [](Scene& s) { s.sprite->flipX = true; s.sprite->flipY = true; }},
        {"disabled, moved, enabled", [](Scene& s) {
             // The move happens while the renderer is off, so bounds kept from before the
             // disabling must not come back with the enabling.
             s.sprite->setEnabled(false);
             s.leaf->transform().setLocalPosition({0.f, 5.f, 0.f});
             s.sprite->setEnabled(true);
         }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        GameObject& top = engine->createObject("top");
        GameObject& leaf = engine->createObject("leaf", &top);
        GameObject& elsewhere = engine->createObject("elsewhere");
        // The starting poses are uneven on purpose. The parent's offset and turn enter into the
        // leaf's world pose, and the 1.5 scale of the other parent makes a reparenting with the
        // local pose kept change the size as well as the place.
        top.transform().setLocalPosition({1.f, 2.f, 0.f});
        top.transform().setLocalRotation(10.f);
        leaf.transform().setLocalPosition({0.5f, 0.25f, 0.f});
        elsewhere.transform().setLocalPosition({-6.f, 3.f, 0.f});
        elsewhere.transform().setLocalScale({1.5f, 1.5f, 1.f});
        // Adding "t/block" again each round puts the 100 by 60 picture back under that name,
        // whatever an earlier case such as "replaced under its name" left there.
        auto& sr = leaf.addComponent<SpriteRenderer>(picture("t/block", 100, 60));
        Scene s{&top, &leaf, &elsewhere, &sr};
        Rect before;
        // This first call is what gives the renderer bounds to keep. Without it the call after the
        // change would itself be a first call, and stale bounds could not show.
        ASSERT_TRUE(sr.worldBounds(before));
        change(s);
        Rect after;
        ASSERT_TRUE(sr.worldBounds(after));
        const Rect fresh = freshBounds(s);
        // Compared exactly, not nearly: kept and fresh bounds must come from the same arithmetic
        // on the same values.
        EXPECT_EQ(after.x, fresh.x);
        EXPECT_EQ(after.y, fresh.y);
        EXPECT_EQ(after.width, fresh.width);
        EXPECT_EQ(after.height, fresh.height);
        // A case may have moved the leaf under the other root, or the top itself, so both roots
        // are destroyed, the top first.
        engine->destroyImmediate(&top);
        engine->destroyImmediate(&elsewhere);
    }
}

TEST_F(KeptBoundsTest, VisibilityFollowsAParentLeavingAndReenteringTheView) {
    RenderSystem::addVisibilityOnly(*engine, 100, 100);
    auto& cam = engine->createObject("camera").addComponent<Camera>();
    cam.orthographicSize = 5.f;
    GameObject& top = engine->createObject("top");
    GameObject& leaf = engine->createObject("leaf", &top);
    auto& sr = leaf.addComponent<SpriteRenderer>(picture("t/block", 100, 100));
    frames();
    EXPECT_TRUE(sr.isVisible());
    // Only the parent moves; the leaf's own local position stays untouched, so the change has to
    // reach the renderer through its parent.
    top.transform().setLocalPosition({40.f, 0.f, 0.f});
    frames();
    EXPECT_FALSE(sr.isVisible());
    // Back by the camera coming to it: the renderer's own map is unchanged.
    cam.transform().setLocalPosition({40.f, 0.f, cam.transform().localPosition().z});
    frames();
    EXPECT_TRUE(sr.isVisible());
    // The camera still faces the object, so it is the empty sprite alone that makes the renderer
    // invisible.
    sr.sprite = Sprite();
    frames();
    EXPECT_FALSE(sr.isVisible());
}

}  // namespace
