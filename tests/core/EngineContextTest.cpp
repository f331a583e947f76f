// Two engines in one process share nothing: what one sets (an object, a sprite, a preference, the
// match grid, a camera, a canvas, a renderer, a singleton, an event listener, the folders, the UTC
// clock) is not seen from the other, whether the second comes after the first or inside it, and
// the outer engine carries on once the inner one is gone. Only a cache store handed to both is
// shared, as sim --runs does with its art.
#include "core/MatchGrid.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Singleton.h"
#include "engine/grid/Grid.h"
#include "engine/platform/SdlEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace eng;

namespace {

class ProbeSingleton : public Singleton<ProbeSingleton> {};

class FrameCounter : public Behaviour {
public:
    int frames = 0;
    Routine count() {
        for (;;) {
            co_await nextFrame();
            ++frames;
        }
    }
};

// One kind of per-engine state: how an engine sets it, and whether the current engine has it.
struct Probe {
    const char* name;
    std::function<void()> set;
    std::function<bool()> seen;
};

// Every probe, with what it keeps between set and seen. One set per engine: handles and counts
// belong to the engine that set them.
class Probes {
public:
    explicit Probes(std::string dataDir) : dataDir_(std::move(dataDir)) {}

    std::vector<Probe> all() {
        return {
            {"object", [this] { object_ = &createObject("ContextProbe"); },
             [this] { return object_.get() != nullptr || engine().find("ContextProbe") != nullptr; }},
            {"sprite", [] { SpriteLibrary::instance().add("probe/context", Image(2, 2)); },
             [] {
                 LogCapture quiet;  // a sprite that is not there is reported
                 return !SpriteLibrary::instance().get("probe/context").missing();
             }},
            {"preference", [] { prefs::setInt("contextProbe", 1); }, [] { return prefs::hasKey("contextProbe"); }},
            {"match grid", [] { tw::MatchGrid::setCurrent(&createObject("Grid").addComponent<Grid>()); },
             [] { return tw::MatchGrid::current() != nullptr; }},
            {"camera", [] { createObject("Camera").addComponent<Camera>(); }, [] { return Camera::main() != nullptr; }},
            {"canvas", [] { createObject("Canvas").addComponent<ui::Canvas>(); },
             [] {
                 std::vector<ui::Canvas*> canvases;
                 ui::Canvas::activeCanvases(canvases);
                 return !canvases.empty();
             }},
            {"renderer", [] { createObject("Sprite").addComponent<SpriteRenderer>(); },
             [] { return !Renderer::enabledRenderers().empty(); }},
            {"singleton", [] { createObject("Single").addComponent<ProbeSingleton>(); },
             [] { return ProbeSingleton::instance() != nullptr; }},
            {"event listener", [this] { SdlEvents::addListener([this](const SDL_Event&) { ++heard_; }); },
             [this] {
                 const int before = heard_;
                 SDL_Event e{};
                 e.type = SDL_USEREVENT;
                 SdlEvents::dispatch(e);
                 return heard_ > before;
             }},
            {"data folder", [this] { files::setDataPath(dataDir_); }, [this] { return files::dataPath() == dataDir_; }},
            {"utc clock", [] { engine().time().setUtcOverride(12345.0); }, [] { return utcNow() == 12345.0; }},
        };
    }

private:
    std::string dataDir_;
    Ref<GameObject> object_;
    int heard_ = 0;
};

class EngineContextTest : public ::testing::Test {
protected:
    // A new engine with a save folder of its own, so that preferences written at its shutdown
    // stay its own too.
    std::unique_ptr<Engine> makeEngine(const twtest::TempDir& saveDir) {
        auto e = std::make_unique<Engine>();
        files::setPersistentDataPath(saveDir.str());
        return e;
    }
    static void setAll(Probes& p) {
        for (auto& probe : p.all()) probe.set();
    }
    static void expectSeen(Probes& p, bool seen, const char* where) {
        for (auto& probe : p.all()) EXPECT_EQ(probe.seen(), seen) << probe.name << " " << where;
    }

    twtest::TempDir firstSave, secondSave, firstData, secondData;
};

TEST_F(EngineContextTest, AnEngineAfterAnotherStartsFromNothing) {
    Probes first(firstData.str()), second(secondData.str());
    {
        auto a = makeEngine(firstSave);
        setAll(first);
        expectSeen(first, true, "in the engine that set it");
    }
    auto b = makeEngine(secondSave);
    expectSeen(first, false, "in the next engine");
    setAll(second);
    expectSeen(second, true, "in the next engine, set there");
}

TEST_F(EngineContextTest, AnEngineInsideAnotherSharesNothingAndTheOuterOneCarriesOn) {
    Probes outerProbes(firstData.str()), innerProbes(secondData.str());
    auto outer = makeEngine(firstSave);
    setAll(outerProbes);
    auto& counter = createObject("Counter").addComponent<FrameCounter>();
    counter.startCoroutine(counter.count());
    outer->stepFrames(2);
    {
        auto inner = makeEngine(secondSave);
        EXPECT_EQ(&Engine::current(), inner.get());
        expectSeen(outerProbes, false, "from the inner engine");
        setAll(innerProbes);
        expectSeen(innerProbes, true, "in the inner engine");
        inner->stepFrames(3);
    }
    EXPECT_EQ(&Engine::current(), outer.get());
    expectSeen(outerProbes, true, "in the outer engine after the inner one went");
    EXPECT_EQ(files::persistentDataPath(), firstSave.str());
    // Its routines kept their place and run on.
    EXPECT_EQ(counter.frames, 2);
    outer->stepFrames(3);
    EXPECT_EQ(counter.frames, 5);
}

TEST_F(EngineContextTest, AnEngineGoingOutOfTurnLeavesTheNewerOneCurrent) {
    auto a = makeEngine(firstSave);
    auto b = makeEngine(secondSave);
    a.reset();
    EXPECT_EQ(&Engine::current(), b.get());
    createObject("still works");
    b->stepFrames(1);
    b.reset();
    EXPECT_FALSE(Engine::exists());
}

TEST_F(EngineContextTest, OnlyACacheStoreHandedToBothIsShared) {
    auto caches = std::make_shared<ContextStore>();
    auto spriteSeen = [] {
        LogCapture quiet;
        return !SpriteLibrary::instance().get("probe/context").missing();
    };
    {
        Engine a(caches);
        SpriteLibrary::instance().add("probe/context", Image(2, 2));
        createObject("Single").addComponent<ProbeSingleton>();
        tw::MatchGrid::setCurrent(&createObject("Grid").addComponent<Grid>());
    }
    {
        Engine b(caches);
        EXPECT_TRUE(spriteSeen()) << "the shared store keeps its art";
        EXPECT_EQ(ProbeSingleton::instance(), nullptr) << "but nothing else";
        EXPECT_EQ(tw::MatchGrid::current(), nullptr);
    }
    Engine c;
    EXPECT_FALSE(spriteSeen()) << "an engine of its own has a store of its own";
}

}  // namespace
