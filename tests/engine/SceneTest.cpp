// Scenes: additive loading over a frame, asynchronous unloading, objects that survive.
#include "engine/Engine.h"
#include "engine/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// The counters are static, so one total covers every Marker in every scene, and a test can still
// read them after the objects are gone.
class Marker : public Behaviour {
public:
    static inline int awakes = 0;
    static inline int destroys = 0;
    void awake() override { ++awakes; }
    void onDestroy() override { ++destroys; }
};

class SceneTest : public twtest::EngineFixture {
protected:
    SceneTest() {
        // The counts outlive a fixture, so without this reset the exact totals expected below
        // would depend on which tests ran before.
        Marker::awakes = Marker::destroys = 0;
        engine->registerScene("Master", [](Scene&) {
            auto& g = createObject("master");
            g.addComponent<Marker>();
            eng::engine().dontDestroyOnLoad(g);
        });
        engine->registerScene("Menu", [](Scene&) {
            auto& root = createObject("menuRoot");
            root.addComponent<Marker>();
            createObject("button", &root).addComponent<Marker>();
        });
    }
};

TEST_F(SceneTest, LoadsAdditivelyOverAFrameAndUnloadsWithItsObjects) {
    AsyncOperation master = engine->loadSceneAsync("Master");
    EXPECT_FALSE(master.isDone());
    frames(1);
    EXPECT_TRUE(master.isDone());
    AsyncOperation menu = engine->loadSceneAsync("Menu");
    frames(1);
    ASSERT_TRUE(menu.succeeded());
    // One Marker from "Master" plus two from "Menu", on menuRoot and on its child button.
    EXPECT_EQ(Marker::awakes, 3);
    Scene* s = engine->getSceneByName("Menu");
    ASSERT_NE(s, nullptr);
    // The button hangs under menuRoot, so only one of the two objects counts as a root.
    EXPECT_EQ(s->rootObjects().size(), 1u);
    EXPECT_NE(engine->find("button"), nullptr);

    AsyncOperation un = engine->unloadSceneAsync("Menu");
    EXPECT_FALSE(un.isDone());
    frames(1);
    EXPECT_TRUE(un.isDone());
    EXPECT_EQ(engine->find("button"), nullptr);
    EXPECT_EQ(engine->getSceneByName("Menu"), nullptr);
    // Only menuRoot and button go. The master object belongs to another scene and was marked to
    // survive, so its Marker adds nothing here.
    EXPECT_EQ(Marker::destroys, 2);
    EXPECT_NE(engine->find("master"), nullptr);
}

// Removes another object at once when it goes.
class TakesAlong : public Behaviour {
public:
    Ref<GameObject> other;
    void onDestroy() override {
        // The other object may already be gone by the time this runs, so an empty reference is
        // skipped.
        if (GameObject* g = other.get()) destroyImmediate(g);
    }
};

// Leaves two objects behind in its scene when it goes; the first takes the second along.
class LeavesLitter : public Behaviour {
public:
    void onDestroy() override {
        auto& first = createObject("litter1");
        auto& second = createObject("litter2");
        // Destroying litter1 removes litter2 at once, in the middle of the scene's own clean-up,
        // so that clean-up must cope with its set of objects shrinking under it.
        first.addComponent<TakesAlong>().other = Ref<GameObject>(second);
    }
};

TEST_F(SceneTest, ObjectsLeftByDestroyCallbacksGoWithTheSceneEvenIfOneRemovesAnother) {
    engine->registerScene("Litter", [](Scene&) { createObject("root").addComponent<LeavesLitter>(); });
    engine->loadSceneAsync("Litter");
    frames(1);
    ASSERT_NE(engine->getSceneByName("Litter"), nullptr);
    engine->unloadSceneAsync("Litter");
    // A single frame has to cover the root, the litter its callback creates and the removal nested
    // inside that.
    frames(1);
    EXPECT_EQ(engine->getSceneByName("Litter"), nullptr);
    EXPECT_EQ(engine->find("litter1"), nullptr);
    EXPECT_EQ(engine->find("litter2"), nullptr);
}

TEST_F(SceneTest, UnknownSceneFailsWithALogLine) {
    LogCapture cap;
    AsyncOperation op = engine->loadSceneAsync("Nowhere");
    frames(1);
    EXPECT_TRUE(op.isDone());
    // A failed load still counts as done, so waiting code does not hang; success has to be asked
    // for separately.
    EXPECT_FALSE(op.succeeded());
    EXPECT_TRUE(cap.contains(LogLevel::Error, "Nowhere"));
}

}  // namespace
