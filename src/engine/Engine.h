// The one engine context: objects and their behaviours, scenes, the clock, routines, the random
// source, the pluggable systems (physics, drawing, input, audio, animation) that hook into the
// frame, and the typed state and caches that other pieces keep per engine. Nothing of one engine
// is seen from another: the tests and sim --runs make many, one after another and nested, and
// Engine::current() (the most recently made live one) is the single root they are all reached by.
// A frame runs, in order:
//   systems' beginFrame (input, audio) -> start() of new behaviours -> fixed steps
//   (fixedUpdate, then systems' fixedStep: physics and its contact callbacks) -> update ->
//   routines -> invokes -> systems' afterUpdate (animation) -> lateUpdate -> systems' render ->
//   end of frame (delayed and pending destroys, scene loads and unloads) -> systems' endFrame.
#pragma once

#include "engine/ContextStore.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/RoutineFrames.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Time.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A subsystem that runs at fixed points of every frame. Hooks run in ascending order().
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int order() const { return 0; }
    virtual void beginFrame() {}
    virtual void fixedStep() {}
    virtual void afterUpdate() {}
    virtual void render() {}
    virtual void endFrame() {}
    // The earliest unscaled time at which this system has work that a resting window must not
    // miss (the loop may wait for input until then instead of stepping); no later than now when
    // it works every frame, infinity while it rests.
    virtual double nextDue() const { return kNeverDue; }
    static constexpr double kNeverDue = std::numeric_limits<double>::infinity();
};

class Engine {
public:
    // caches: a cache store to share with other engines (see cache()); null for one of its own.
    explicit Engine(std::shared_ptr<ContextStore> caches = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run (the most recently created live one); aborts when there is none.
    static Engine& current();
    // The same, or null.
    static Engine* currentOrNull() { return current_; }
    static bool exists() { return current_ != nullptr; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }
    // The recycled memory of this engine's coroutine frames.
    detail::RoutineFramePool& routineFrames() { return routineFrames_.pool(); }
    const RoutineScheduler& routines() const { return routines_; }

    // ---- Objects
    // A new empty object, in the scene being built, else under parent, else in the active scene.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Builds a copy of the template under parent; null for an empty template.
    GameObject* instantiate(const Template& t, GameObject* parent = nullptr);
    // The same, placed at a world position and rotation (degrees about z).
    GameObject* instantiate(const Template& t, Vector3 position, float rotation, GameObject* parent = nullptr);
    // Destroys an object (with its children) or a behaviour at the end of this frame, or after
    // delay game seconds. It keeps answering calls until then.
    void destroy(Object* o, float delay = 0.f);
    // Destroys at once, with onDisable and onDestroy callbacks.
    void destroyImmediate(Object* o);
    // Moves a top-level object to the scene that is never unloaded.
    void dontDestroyOnLoad(GameObject& g);
    // An active object of that name, or null.
    GameObject* find(std::string_view name) const;
    // An active object with that label, or null.
    GameObject* findWithLabel(std::string_view label) const;
    // Every active object with that label, in creation order of their storage.
    void findObjectsWithLabel(std::string_view label, std::vector<GameObject*>& out) const;
    // The first live behaviour of type T (on an active object unless includeInactive), in creation order.
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (Behaviour* b : behaviours_) {
            if (!b || (!includeInactive && !b->isActiveAndEnabled())) continue;
            if (auto* t = dynamic_cast<T*>(b)) return t;
        }
        return nullptr;
    }
    template <class T>
    void findObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (Behaviour* b : behaviours_) {
            if (!b || (!includeInactive && !b->isActiveAndEnabled())) continue;
            if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
        }
    }
    size_t objectCount() const { return objects_.size(); }

    // Object builds: inside a build, new behaviours wait to be woken until the outermost build
    // ends. instantiate and scene loading use this; so can code that assembles several objects.
    void beginBuild();
    void endBuild();

    // ---- Scenes
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    // Adds the scene on top of the loaded ones; it is built at the end of this frame.
    AsyncOperation loadSceneAsync(std::string name);
    // Removes a loaded scene and its objects at the end of this frame.
    AsyncOperation unloadSceneAsync(std::string name);
    // Builds a scene right now (tools and tests).
    Scene* loadSceneNow(const std::string& name);
    Scene* getSceneByName(std::string_view name) const;
    Scene* activeScene() const { return activeScene_; }
    void setActiveScene(Scene* s);
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    Scene* getSceneAt(int i) const;
    // Appends the scene's top-level objects in creation order.
    void rootObjects(const Scene& s, std::vector<GameObject*>& out) const;

    // ---- Systems
    // Adds a system of type S. Systems are one per type: getSystem finds the first added.
    template <class S, class... Args>
    S& addSystem(Args&&... args) {
        auto s = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *s;
        addSystemImpl(ContextStore::slotOf<S>(), std::move(s));
        return ref;
    }
    // The system of type S, or null.
    template <class S>
    S* getSystem() const {
        const uint32_t slot = ContextStore::slotOf<S>();
        return slot < systemsBySlot_.size() ? static_cast<S*>(systemsBySlot_[slot]) : nullptr;
    }

    // ---- State and caches
    // This engine's value of type T (a registry, a scratch list, the game's own per-engine
    // values), made on first use. Values go after every object and system, newest first.
    template <class T>
    T& state() { return state_.get<T>(); }
    template <class T>
    T* findState() const { return state_.find<T>(); }
    ContextStore& stateStore() { return state_; }
    // A cached value of type T: loaded or computed assets that depend only on the files they come
    // from (sprites, fonts, synthesised sounds, parsed catalogues) and hold no object of an
    // engine. They live in the cache store, the engine's own unless its creator shares one with
    // other engines so that a run of many (sim --runs) loads them once.
    template <class T>
    T& cache() { return caches_->get<T>(); }
    const std::shared_ptr<ContextStore>& cacheStore() const { return caches_; }

    // ---- Frame loop
    // Runs one frame that lasted realDelta seconds of real time.
    void step(double realDelta);
    // Runs n frames of dt real seconds each (headless runs and tests use 1/60).
    void stepFrames(int n, double dt = 1.0 / 60.0);
    // The earliest unscaled time at which the next frame has something to do: a routine, invoke or
    // delayed destroy coming due (game times read at the current time scale), a system's own
    // nextDue(), or now while objects, destroys or scene loads wait for a frame. A window's loop
    // may wait for input until then; headless runs step every frame regardless.
    double nextDue() const;
    // Asks the loop to end after this frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Tells every behaviour the application was hidden (true) or shown again (false).
    void setApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }
    // Sends onApplicationQuit and destroys every object; the destructor does it if not done.
    void shutdown();

    // Internal: used by Object, GameObject, Behaviour and Transform.
    detail::ObjectRegistry& objectRegistry() { return objectRegistry_; }
    const detail::ObjectRegistry& objectRegistry() const { return objectRegistry_; }
    void attachBehaviour(GameObject& g, Behaviour& b);
    void refreshBehaviour(Behaviour& b);
    // A base per-frame callback of b ran: the frame's walks skip that callback of b from now on.
    void noteSkips(const Behaviour& b);
    void setObjectActive(GameObject& g, bool active);
    void reparent(GameObject& g, GameObject* parent, bool worldPositionStays);
    void addInvoke(Behaviour& owner, std::function<void()> fn, float delay);
    void cancelInvokes(const Behaviour& owner);
    bool hasInvokes(const Behaviour& owner) const;

private:
    struct Invoke {
        Ref<Behaviour> owner;
        const Behaviour* ownerPtr;
        std::function<void()> fn;
        double at;
    };
    struct DelayedDestroy {
        Ref<Object> target;
        double at;
    };
    struct SceneOp {
        bool load;
        std::string name;
        AsyncOperation op;
    };

    GameObject& newObject(std::string name);
    Scene& defaultScene();
    void runStarts();
    // Calls call(b) for every started, active and enabled behaviour that does not skip it, in
    // creation order; behaviours added meanwhile wait for the next walk.
    template <class F>
    void walkBehaviours(uint8_t skip, F call) {
        const size_t n = behaviours_.size();
        for (size_t i = 0; i < n; ++i) {
            if ((skipMask_[i] & (skip | kStartedMask)) != kStartedMask) continue;
            Behaviour* b = behaviours_[i];
            if (b && b->isActiveAndEnabled()) call(*b);
        }
    }
    void propagateActive(GameObject& g);
    void destroyObjectNow(GameObject& g);
    void destroyBehaviourNow(Behaviour& b);
    void collectSubtree(GameObject& g, std::vector<GameObject*>& out);
    void endOfFrame();
    void drainDestroyQueue();
    void processSceneOps();
    void buildScene(Scene& s, const SceneBuilder& b);
    void compactBehaviours();
    void runInvokes();
    void addSystemImpl(uint32_t slot, std::unique_ptr<EngineSystem> s);
    void joinSystems();
    void unlink();

    // Makes an engine current for a call that runs callbacks, and restores what was current.
    class CurrentScope {
    public:
        explicit CurrentScope(Engine* e) : saved_(current_) { current_ = e; }
        ~CurrentScope() { current_ = saved_; }
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;

    private:
        Engine* saved_;
    };

    static inline Engine* current_ = nullptr;

    // Declared first, so that they outlive everything below that refers to them (the frame memory
    // outlives even the routines that the state and the objects still hold).
    detail::RoutineFrames routineFrames_;
    detail::ObjectRegistry objectRegistry_;
    ContextStore state_;
    std::shared_ptr<ContextStore> caches_;

    Time time_;
    Random random_;
    RoutineScheduler routines_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;  // creation order; null where removed until compacted
    // Beside behaviours_, each one's Behaviour::kSkips... flags and kStartedMask once it started:
    // read without touching the behaviour itself, so what a frame walk skips costs no memory access.
    std::vector<uint8_t> skipMask_;
    static constexpr uint8_t kStartedMask = 0x80;
    // A behaviour was enabled before it started: the next start pass has work.
    bool startsDue_ = false;
    bool behavioursDirty_ = false;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Invoke> invokes_;
    bool invokesDirty_ = false;

    int buildDepth_ = 0;
    std::vector<Ref<Behaviour>> pendingWake_;

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::pair<std::string, SceneBuilder>> builders_;
    std::vector<SceneOp> sceneOps_;
    Scene* activeScene_ = nullptr;
    Scene* buildingScene_ = nullptr;
    Scene* persistentScene_ = nullptr;

    std::vector<std::unique_ptr<EngineSystem>> systems_;  // in order of adding
    std::vector<EngineSystem*> systemsBySlot_;  // by ContextStore::slotOf<S>()
    std::vector<EngineSystem*> systemOrder_;
    // Systems added during a frame join the walk at the next one: sorted in at once, they would
    // shift the list under the walk and give one system a phase twice.
    std::vector<EngineSystem*> joiningSystems_;
    bool inStep_ = false;

    std::vector<GameObject*> scratchObjects_;
    // Buffers the destroys reuse (see EngineDestroy.cpp).
    std::vector<Ref<Object>> drainSpare_;
    std::vector<GameObject*> destroyTreeSpare_;
    std::vector<Ref<GameObject>> destroyRefsSpare_;
    Engine* previous_ = nullptr;
    bool quitRequested_ = false;
    bool paused_ = false;
    bool shutDown_ = false;
};

// Shorthands for the current engine.
inline Engine& engine() { return Engine::current(); }
inline Time& time() { return Engine::current().time(); }
inline Random& random() { return Engine::current().random(); }
// The current engine's UTC clock (pinned in headless runs), or the system's when there is none.
inline double utcNow() {
    const Engine* e = Engine::currentOrNull();
    return e ? e->time().utcNow() : Time::systemUtc();
}
inline GameObject& createObject(std::string name, GameObject* parent = nullptr) {
    return Engine::current().createObject(std::move(name), parent);
}
inline GameObject* instantiate(const Template& t, GameObject* parent = nullptr) {
    return Engine::current().instantiate(t, parent);
}
inline GameObject* instantiate(const Template& t, Vector3 pos, float rot, GameObject* parent = nullptr) {
    return Engine::current().instantiate(t, pos, rot, parent);
}
inline void destroy(Object* o, float delay = 0.f) { Engine::current().destroy(o, delay); }
inline void destroy(Object& o, float delay = 0.f) { Engine::current().destroy(&o, delay); }
inline void destroyImmediate(Object* o) { Engine::current().destroyImmediate(o); }
inline void destroyImmediate(Object& o) { Engine::current().destroyImmediate(&o); }

}  // namespace eng
