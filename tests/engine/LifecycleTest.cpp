// Lifecycle order, destroy timing, handles, hierarchy activation, templates and singletons.
#include "engine/Engine.h"
#include "engine/Singleton.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

std::vector<std::string> g_calls;

class Recorder : public Behaviour {
public:
    // The tag comes in through the constructor: outside a template build, awake runs inside
    // addComponent, before any field could be set afterwards.
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    std::string tag;
    int setting = 0;
    int settingSeenInAwake = -1;
    void awake() override { settingSeenInAwake = setting; g_calls.push_back(tag + ".awake"); }
    void onEnable() override { g_calls.push_back(tag + ".enable"); }
    void start() override { g_calls.push_back(tag + ".start"); }
    void fixedUpdate() override { g_calls.push_back(tag + ".fixed"); }
    void update() override { g_calls.push_back(tag + ".update"); }
    void lateUpdate() override { g_calls.push_back(tag + ".late"); }
    void onDisable() override { g_calls.push_back(tag + ".disable"); }
    void onDestroy() override { g_calls.push_back(tag + ".destroy"); }
};

class LifecycleTest : public twtest::EngineFixture {
protected:
    LifecycleTest() { g_calls.clear(); }
    Recorder& make(const std::string& tag, GameObject* parent = nullptr) {
        return createObject(tag, parent).addComponent<Recorder>(tag);
    }
    static int countOf(const std::string& s) {
        int n = 0;
        for (auto& c : g_calls) n += c == s;
        return n;
    }
};

TEST_F(LifecycleTest, AwakeAndEnableAtCreationStartBeforeFirstUpdateFixedBeforeUpdate) {
    make("a");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.awake", "a.enable"}));
    g_calls.clear();
    // 0.04 s: two fixed steps, both before the frame's update.
    engine->step(0.04);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.start", "a.fixed", "a.fixed", "a.update", "a.late"}));
    g_calls.clear();
    engine->step(1.0 / 60.0);
    EXPECT_EQ(countOf("a.start"), 0);
    EXPECT_EQ(countOf("a.update"), 1);
}

TEST_F(LifecycleTest, NoFixedStepsAtTimeScaleZero) {
    make("a");
    engine->time().setTimeScale(0.f);
    g_calls.clear();
    frames(30);
    EXPECT_EQ(countOf("a.fixed"), 0);
    EXPECT_EQ(countOf("a.update"), 30);
    engine->time().setTimeScale(1.f);
    frames(60);  // one second: fifty steps of 0.02 s
    EXPECT_NEAR(countOf("a.fixed"), 50, 1);
}

TEST_F(LifecycleTest, DestroyHappensAtEndOfFrameAndObjectAnswersUntilThen) {
    auto& r = make("a");
    Ref<GameObject> handle(r.gameObject());
    Ref<Recorder> comp(r);
    destroy(r.gameObject());
    EXPECT_TRUE(handle);  // still there this frame
    EXPECT_EQ(handle->name, "a");
    EXPECT_TRUE(handle->isDestroying());
    g_calls.clear();
    frames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(comp);
    // It was already started-eligible, so it got the frame's callbacks, then went away.
    EXPECT_EQ(g_calls.back(), "a.destroy");
    EXPECT_EQ(countOf("a.disable"), 1);
}

TEST_F(LifecycleTest, DestroyImmediateAndDelayed) {
    auto& a = make("a");
    Ref<GameObject> ha(a.gameObject());
    destroyImmediate(a.gameObject());
    EXPECT_FALSE(ha);

    auto& b = make("b");
    Ref<GameObject> hb(b.gameObject());
    destroy(&b.gameObject(), 0.5f);
    frames(29);
    EXPECT_TRUE(hb);
    frames(2);
    EXPECT_FALSE(hb);
}

TEST_F(LifecycleTest, DestroyingParentTakesChildrenAndHandlesNeverAliasNewObjects) {
    auto& p = make("p");
    auto& c = make("c", &p.gameObject());
    Ref<GameObject> hc(c.gameObject());
    destroy(p.gameObject());
    frames(1);
    EXPECT_FALSE(hc);
    // New objects reuse storage slots; the old handle must stay null.
    for (int i = 0; i < 10; ++i) createObject("n");
    EXPECT_FALSE(hc);
}

TEST_F(LifecycleTest, SetActiveCascadesEnableAndDisable) {
    auto& p = make("p");
    make("c", &p.gameObject());
    g_calls.clear();
    p.gameObject().setActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.disable", "c.disable"}));
    g_calls.clear();
    p.gameObject().setActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.enable", "c.enable"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    auto& g = createObject("x");
    g.setActive(false);
    g.addComponent<Recorder>("x");
    EXPECT_TRUE(g_calls.empty());
    frames(2);
    EXPECT_TRUE(g_calls.empty());
    g.setActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"x.awake", "x.enable"}));
}

TEST_F(LifecycleTest, TemplateSettingsAreVisibleInAwakeAndPlacementApplies) {
    Template t{"Thing", [](GameObject& root) {
                   auto& r = root.addComponent<Recorder>();
                   r.tag = "t";
                   r.setting = 42;
                   createObject("child", &root).transform().setLocalPosition({1, 0, 0});
               }};
    auto& parent = createObject("parent");
    parent.transform().setPosition({10, 0, 0});
    GameObject* g = instantiate(t, {2, 3, 0}, 90.f, &parent);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->name, "Thing");
    EXPECT_EQ(g->getComponent<Recorder>()->settingSeenInAwake, 42);
    EXPECT_EQ(g->transform().parent(), &parent.transform());
    EXPECT_FLOAT_EQ(g->transform().position().x, 2.f);
    EXPECT_FLOAT_EQ(g->transform().position().y, 3.f);
    // The child at local (1, 0) of a root turned 90 degrees sits above it.
    Vector3 cw = g->transform().getChild(0)->position();
    EXPECT_NEAR(cw.x, 2.f, 1e-5f);
    EXPECT_NEAR(cw.y, 4.f, 1e-5f);
}

TEST_F(LifecycleTest, TransformHierarchyWorldAndLocal) {
    auto& p = createObject("p");
    p.transform().setLocalPosition({1, 2, 0});
    p.transform().setLocalScale({2, 2, 1});
    auto& c = createObject("c", &p);
    c.transform().setLocalPosition({1, 0, 0});
    EXPECT_EQ(c.transform().position(), (Vector3{3, 2, 0}));
    c.transform().setPosition({5, 2, 0});
    EXPECT_EQ(c.transform().localPosition(), (Vector3{2, 0, 0}));
    // Re-parenting to the top keeps the world pose.
    c.transform().setParent(nullptr);
    EXPECT_EQ(c.transform().position(), (Vector3{5, 2, 0}));
    EXPECT_EQ(c.transform().localScale(), (Vector3{2, 2, 1}));
    EXPECT_EQ(p.transform().childCount(), 0);
}

int g_managerStarts = 0;

class Manager : public Singleton<Manager> {
public:
    void awake() override {
        if (!claimInstance()) return;
        woke = true;
    }
    void start() override { ++g_managerStarts; }
    bool woke = false;
};

TEST_F(LifecycleTest, SecondSingletonDestroysItsOwnObject) {
    auto& a = createObject("first").addComponent<Manager>();
    auto& bObj = createObject("second");
    auto& b = bObj.addComponent<Manager>();
    Ref<GameObject> hb(bObj);
    EXPECT_EQ(Manager::instance(), &a);
    EXPECT_FALSE(b.woke);
    frames(1);
    EXPECT_FALSE(hb);
    EXPECT_EQ(Manager::instance(), &a);
    destroyImmediate(a.gameObject());
    EXPECT_EQ(Manager::instance(), nullptr);
    auto& c = createObject("third").addComponent<Manager>();
    EXPECT_EQ(Manager::instance(), &c);
}

TEST_F(LifecycleTest, SecondSingletonInALoadedSceneGoesBeforeItStarts) {
    // Scenes are built at the end of a frame; a duplicate found there must not live on through
    // the next frame and set itself up (a second match controller building a second field).
    g_managerStarts = 0;
    createObject("first").addComponent<Manager>();
    Ref<GameObject> second;
    engine->registerScene("Screen", [&second](Scene&) {
        GameObject& g = createObject("second");
        second = Ref<GameObject>(g);
        g.addComponent<Manager>();
    });
    engine->loadSceneAsync("Screen");
    frames(1);
    EXPECT_TRUE(second == nullptr);
    frames(1);
    EXPECT_EQ(g_managerStarts, 1);
}

class Spawner : public Behaviour {
public:
    void update() override {
        if (spawned) return;
        spawned = true;
        createObject("late").addComponent<Recorder>("late");
    }
    bool spawned = false;
};

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    createObject("s").addComponent<Spawner>();
    frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.awake", "late.enable"}));
    g_calls.clear();
    engine->step(1.0 / 60.0);
    EXPECT_EQ(g_calls.front(), "late.start");
}

class SelfDestroyer : public Behaviour {
public:
    void update() override { destroyImmediate(gameObject()); }
};

TEST_F(LifecycleTest, DestroyImmediateDuringUpdateIsSafe) {
    for (int i = 0; i < 5; ++i) {
        createObject("d").addComponent<SelfDestroyer>();
        make("r" + std::to_string(i));
    }
    frames(2);
    EXPECT_EQ(countOf("r4.update"), 2);
    EXPECT_EQ(engine->find("d"), nullptr);
}

// A system added while the frame walks the systems (a button's handler asking for the tween
// system the first time) joins at the next frame: sorted in at once it shifted the list under the
// walk, and the system after it (the UI, pressing the button) had its phase twice.
struct CountingSystem : eng::EngineSystem {
    explicit CountingSystem(int o) : order_(o) {}
    int order() const override { return order_; }
    void beginFrame() override {
        ++begins;
        if (addEarlier) eng::Engine::current().addSystem<EarlierSystem>();
        addEarlier = false;
    }
    struct EarlierSystem : eng::EngineSystem {
        int order() const override { return -100; }
        void beginFrame() override { ++begins; }
        int begins = 0;
    };
    int order_;
    int begins = 0;
    bool addEarlier = false;
};

TEST_F(LifecycleTest, ASystemAddedDuringAFrameJoinsTheNextAndGivesNoPhaseTwice) {
    auto& s = engine->addSystem<CountingSystem>(0);
    frames(1);
    s.addEarlier = true;
    frames(1);
    EXPECT_EQ(s.begins, 2);
    auto* added = engine->getSystem<CountingSystem::EarlierSystem>();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->begins, 0);
    frames(1);
    EXPECT_EQ(s.begins, 3);
    EXPECT_EQ(added->begins, 1);
}

// The frame skips the callbacks a class leaves to the base, and only those: one inherited from a
// class between still runs, and skipping one kind skips no other.
struct UpdateCounts : Behaviour {
    int* updates;
    int* lateUpdates;
    UpdateCounts(int* u, int* l) : updates(u), lateUpdates(l) {}
};
struct OwnUpdate : UpdateCounts {
    using UpdateCounts::UpdateCounts;
    void update() override { ++*updates; }
};
struct InheritedUpdate : OwnUpdate {
    using OwnUpdate::OwnUpdate;
};
struct OnlyLateUpdate : UpdateCounts {
    using UpdateCounts::UpdateCounts;
    void lateUpdate() override { ++*lateUpdates; }
};

TEST_F(LifecycleTest, CallbacksLeftToTheBaseAreSkippedAndOverriddenOnesAlwaysRun) {
    int u[3] = {}, l[3] = {};
    GameObject& g = engine->createObject("counted");
    g.addComponent<OwnUpdate>(&u[0], &l[0]);
    g.addComponent<InheritedUpdate>(&u[1], &l[1]);
    auto& late = g.addComponent<OnlyLateUpdate>(&u[2], &l[2]);
    frames(5);
    EXPECT_EQ(u[0], 5);
    EXPECT_EQ(u[1], 5);
    EXPECT_EQ(l[2], 5);
    // Switched off and on again, it is still called: skipping is about the class, not the state.
    late.setEnabled(false);
    frames(2);
    late.setEnabled(true);
    frames(3);
    EXPECT_EQ(l[2], 8);
    EXPECT_EQ(u[0], 10);
}

}  // namespace
