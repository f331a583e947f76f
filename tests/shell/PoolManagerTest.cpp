// The object pool's rules: names, on-demand copies joining the pool, double returns, warnings.
#include "shell/PoolManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace eng;
using tw::PooledObject;
using tw::PoolManager;

namespace {

class PoolTest : public twtest::EngineFixture {
protected:
    Template hitTemplate{"Ball hit", [](GameObject&) {}};

    // The preload list is filled between beginBuild() and endBuild(), so it is complete before the
    // frame in which start() reads it. A quantity of 2 leaves two copies waiting in the pool.
    PoolManager& makePool(std::string customName, int quantity) {
        auto& g = createObject("pool");
        engine->beginBuild();
        auto& p = g.addComponent<PoolManager>();
        p.preloadObjects.push_back({std::move(customName), hitTemplate, quantity, true});
        p.preloadObjects.push_back({"", Template{}, 3, true});  // an empty slot is skipped
        engine->endBuild();
        frames(1);  // start() preloads
        return p;
    }
};

TEST_F(PoolTest, EmptyCustomNameUsesTheTemplateName) {
    auto& p = makePool("", 2);
    // The resolved name is written back into the entry, so the dictionary key, the entry and the
    // copy's own name all agree.
    EXPECT_EQ(p.preloadObjects[0].customName, "Ball hit");
    EXPECT_EQ(p.pooledCount("Ball hit"), 2);
    GameObject* g = p.GetObjectByName("Ball hit");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->name, "Ball hit");
    EXPECT_TRUE(g->activeInHierarchy());
    // A copy that is handed out has no parent, while one that has returned hangs under the pool's
    // own transform.
    EXPECT_EQ(g->transform().parent(), nullptr);
    EXPECT_EQ(p.GetObjectByName("Nothing"), nullptr);
}

TEST_F(PoolTest, ThreeRequestsFromAPoolOfOneAllReturnAfterATenthOfASecond) {
    auto& p = makePool("Ball hit", 1);
    GameObject* a = p.GetObjectByName("Ball hit");
    GameObject* b = p.GetObjectByName("Ball hit");
    GameObject* c = p.GetObjectByName("Ball hit");
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    // The count covers only copies waiting in the pool. One came from the preload and two were
    // made on demand, and all three are out.
    EXPECT_EQ(p.pooledCount("Ball hit"), 0);
    for (GameObject* g : {a, b, c}) g->setActive(false);
    // Frames last 1/60 s. After 3 frames the 0.1 s delay is still running, and after 7 frames
    // (about 0.117 s) it is over and all three copies are back, so the pool has grown from one to
    // three.
    frames(3);  // 0.05 s
    EXPECT_EQ(p.pooledCount("Ball hit"), 0);
    frames(4);
    EXPECT_EQ(p.pooledCount("Ball hit"), 3);
    EXPECT_EQ(a->transform().parent(), &p.transform());
    EXPECT_EQ(a->transform().localPosition(), (Vector3{}));
}

TEST_F(PoolTest, ReturningAPooledObjectTwiceChangesNothing) {
    auto& p = makePool("Ball hit", 1);
    // This copy never left the pool. Returning it must not add a second entry with either value of
    // the flag, or two callers could be given the same object.
    GameObject* g = p.poolDict().at("Ball hit").front().get();
    p.PoolObject(g, false);
    p.PoolObject(g, true);
    EXPECT_EQ(p.pooledCount("Ball hit"), 1);
}

TEST_F(PoolTest, PreloadedTypeOnlyIgnoresNamesWithoutAnEntryAndDestroyedCopiesAreDropped) {
    auto& p = makePool("Ball hit", 2);
    auto& stranger = createObject("Spark");
    // With the flag set, an object whose name has no preload entry is left alone: it is not stored
    // and stays active.
    p.PoolObject(&stranger, true);
    EXPECT_EQ(p.pooledCount("Spark"), 0);
    EXPECT_TRUE(stranger.activeSelf());

    // The dictionary still holds an entry for the destroyed copy. The first extraction meets it,
    // drops it and returns null, and the second reaches the surviving copy. A null result
    // therefore does not prove that the pool is empty.
    destroyImmediate(p.poolDict().at("Ball hit").front().get());
    EXPECT_EQ(p.ExtractObject("Ball hit"), nullptr);  // the destroyed one is dropped
    EXPECT_NE(p.ExtractObject("Ball hit"), nullptr);
}

TEST_F(PoolTest, MissingParentPoolWarnsUntilQuit) {
    LogCapture cap;
    auto& g = createObject("orphan");
    auto& po = g.addComponent<PooledObject>();
    po.Pool();
    po.PoolTo(nullptr);
    EXPECT_TRUE(cap.contains("parentPool is missing in PooledObject component of orphan"));
    EXPECT_TRUE(cap.contains("PoolTo void have called with missing (or wrong) PoolManager parameter. For gameObject orphan"));
    // The log is emptied here so that the last check sees only what is written after the quit
    // notice.
    cap.clear();
    po.onApplicationQuit();
    po.Pool();
    EXPECT_TRUE(cap.lines().empty());
}

}  // namespace
