/*
 * Drives an engine through its life: objects and behaviours are made, woken, started, walked once
 * per phase of a frame, and destroyed at its end. Everything a callback can disturb is held in
 * lists that are walked by index up to a size taken beforehand, or marked dead and erased later,
 * because callbacks may add, cancel or destroy at any moment. Attaching a behaviour leads through
 * refreshBehaviour to awake and onEnable, which flag a start pass; step() then runs that pass and
 * the update phases. Engines are chained through previous_, and calls that run callbacks make
 * their own engine current first.
 */
#include "engine/Engine.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SaveWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {
constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
}  // namespace

// previous_ takes current_ before the body replaces it, which links the engines from newest to
// oldest. time_ is declared ahead of routines_, so it is already constructed when routines_
// receives it.
Engine::Engine(std::shared_ptr<ContextStore> caches)
    : caches_(caches ? std::move(caches) : std::make_shared<ContextStore>()), routines_(time_), previous_(current_) {
    current_ = this;
}

Engine::~Engine() {
    {
        // Current while it goes, whichever engine was: its objects, systems and state reach it.
        CurrentScope scope(this);
        shutdown();
        // Systems go next, in reverse order of registration, after every object that used them;
        // then the state and this engine's hold on the caches.
        while (!systems_.empty()) systems_.pop_back();
        // These lists hold plain pointers to the systems just destroyed. Once they are empty, a
        // state value that calls getSystem from its destructor gets null.
        systemsBySlot_.clear();
        systemOrder_.clear();
        joiningSystems_.clear();
        // Cleared by hand while this engine is still current; left to the member destructors, the
        // values would go after unlink() and reach another engine or none.
        state_.clear();
        caches_.reset();
    }
    // Must follow the block: the scope's end puts back whatever was current, which may be this
    // engine, and would undo an unlink made inside it.
    unlink();
}

// Takes this engine out of the chain wherever it stands. With A, B and C made in that order,
// destroying B finds that C follows B and makes C follow A; destroying C simply makes B current.
void Engine::unlink() {
    if (current_ == this) {
        current_ = previous_;
        return;
    }
    // Not the newest: the engine made after it now follows the one before it.
    for (Engine* e = current_; e; e = e->previous_) {
        if (e->previous_ == this) {
            e->previous_ = previous_;
            return;
        }
    }
}

Engine& Engine::current() {
    if (!current_) {
        std::fputs("tarnwick: no engine context exists (create an eng::Engine first)\n", stderr);
        std::abort();
    }
    return *current_;
}

// ---------------------------------------------------------------- objects

Scene& Engine::defaultScene() {
    // A top-level object needs a scene even when none was loaded, so the first one made without an
    // active scene brings an "Untitled" scene into being, and later ones share it.
    if (!activeScene_) {
        scenes_.push_back(std::make_unique<Scene>("Untitled"));
        activeScene_ = scenes_.back().get();
        activeScene_->loaded_ = true;
    }
    return *activeScene_;
}

GameObject& Engine::newObject(std::string name) {
    auto g = std::make_unique<GameObject>(std::move(name));
    // Read before the push, when the size is still the index the object is about to take.
    g->storageIndex_ = objects_.size();
    GameObject& ref = *g;
    objects_.push_back(std::move(g));
    return ref;
}

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    GameObject& g = newObject(std::move(name));
    if (parent) {
        g.transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&g.transform_);
        // Under an inactive parent the object starts inactive, so behaviours attached to it are
        // not woken until propagateActive switches it on.
        g.activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        g.scene_ = buildingScene_ ? buildingScene_ : &defaultScene();
    }
    return g;
}

GameObject* Engine::instantiate(const Template& t, GameObject* parent) {
    if (!t) {
        log::error("Cannot instantiate an empty template '{}'", t.name);
        return nullptr;
    }
    // Behaviours the template adds are queued instead of woken, so the first awake already finds
    // the whole tree built.
    beginBuild();
    GameObject& root = createObject(t.name, parent);
    t.build(root);
    // endBuild may run awake and onEnable, and these may destroy the new object. The reference
    // then gives null where a plain pointer would dangle.
    Ref<GameObject> keep(root);
    endBuild();
    return keep.get();
}

GameObject* Engine::instantiate(const Template& t, Vector3 position, float rotation, GameObject* parent) {
    if (!t) {
        log::error("Cannot instantiate an empty template '{}'", t.name);
        return nullptr;
    }
    // The build stays open until the pose is set, so awake and onEnable see the object where it
    // was asked for, not where the template put it.
    beginBuild();
    GameObject& root = createObject(t.name, parent);
    t.build(root);
    // The requested pose overrides whatever the template gave its root, as a placement should.
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    Ref<GameObject> keep(root);
    endBuild();
    return keep.get();
}

void Engine::beginBuild() { ++buildDepth_; }

void Engine::endBuild() {
    TW_ASSERT(buildDepth_ > 0);
    if (buildDepth_ <= 0) return;
    // Only the outermost build wakes anything: a template instantiated while another is being
    // built takes the depth from 2 to 1 and leaves its behaviours queued.
    if (--buildDepth_ > 0) return;
    // Wake in creation order. Builds started by these callbacks use a fresh list.
    std::vector<Ref<Behaviour>> wake;
    wake.swap(pendingWake_);
    // Every flag is cleared before anything wakes. If the first awake activates an object whose
    // behaviour is later in the list, refreshBehaviour can then act on it at once, and the later
    // visit finds nothing left to do.
    for (auto& r : wake) {
        if (Behaviour* b = r.get()) b->pendingBatch_ = false;
    }
    for (auto& r : wake) {
        if (Behaviour* b = r.get()) refreshBehaviour(*b);
    }
}

void Engine::attachBehaviour(GameObject&, Behaviour& b) {
    // The index serves both lists, so behaviours_ and skipMask_ must grow and shrink together.
    b.listIndex_ = behaviours_.size();
    behaviours_.push_back(&b);
    skipMask_.push_back(b.skips_);
    if (buildDepth_ > 0) {
        b.pendingBatch_ = true;
        pendingWake_.emplace_back(&b);
        return;
    }
    refreshBehaviour(b);
}

void Engine::noteSkips(const Behaviour& b) {
    // The pointer is compared because the entry at that index may no longer be b's. The flags are
    // added with an or, which leaves kStartedMask as it was.
    if (b.listIndex_ < behaviours_.size() && behaviours_[b.listIndex_] == &b) skipMask_[b.listIndex_] |= b.skips_;
}

// Brings the callbacks a behaviour has had into line with its present state, and can be called at
// any time: with nothing changed it does nothing. Each flag is set before its callback, so a
// callback that leads back here does not run twice.
void Engine::refreshBehaviour(Behaviour& b) {
    if (b.pendingBatch_ || b.destroying_ || !b.owner_) return;
    GameObject& g = *b.owner_;
    if (!b.awoken_ && g.activeInHierarchy_) {
        b.awoken_ = true;
        b.awake();
        // awake may have destroyed the behaviour or taken it off its object. It may also have
        // disabled it, which is why the wanted state is worked out only after this.
        if (b.destroying_ || !b.owner_) return;
    }
    const bool want = b.awoken_ && b.enabled_ && g.activeInHierarchy_ && !b.destroying_;
    if (want && !b.enableCalled_) {
        b.enableCalled_ = true;
        // Enabling is the only way a behaviour becomes one to start.
        if (!b.started_) startsDue_ = true;
        b.onEnable();
    } else if (!want && b.enableCalled_) {
        b.enableCalled_ = false;
        b.onDisable();
    }
}

void Engine::setObjectActive(GameObject& g, bool active) {
    if (g.activeSelf_ == active) return;
    g.activeSelf_ = active;
    propagateActive(g);
}

void Engine::propagateActive(GameObject& g) {
    const Transform* p = g.transform_.parent_;
    const bool now = g.activeSelf_ && (!p || p->owner_->activeInHierarchy_);
    // Descendants depend on this object's state alone, so an unchanged state ends the descent. A
    // child switched off by itself stays off when its parent comes back on, and nothing below it
    // is visited.
    if (now == g.activeInHierarchy_) return;
    g.activeInHierarchy_ = now;
    Ref<GameObject> self(g);
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < g.components_.size(); ++i) {
        Behaviour& b = *g.components_[i];
        refreshBehaviour(b);
        // The callback may have destroyed the object, and g would then refer to freed memory.
        if (!self) return;
        // Switching an object off ends its routines (but not its invokes).
        if (!now) routines_.stopAll(&b);
    }
    for (size_t i = 0; i < g.transform_.children_.size(); ++i) {
        propagateActive(g.transform_.children_[i]->gameObject());
        if (!self) return;
    }
}

void Engine::reparent(GameObject& g, GameObject* parent, bool worldPositionStays) {
    Transform& t = g.transform_;
    // The world pose and the scene are read before the links change, since they are worked out
    // through the old parent.
    const Vector3 worldPos = t.position();
    const float worldRot = t.rotation();
    const Vector3 worldScale = t.lossyScale();
    Scene* oldScene = g.scene();
    if (t.parent_) {
        auto& c = t.parent_->children_;
        c.erase(std::remove(c.begin(), c.end(), &t), c.end());
    }
    if (parent) {
        t.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&t);
        g.scene_ = nullptr;
    } else {
        t.parent_ = nullptr;
        g.scene_ = oldScene ? oldScene : &defaultScene();
    }
    if (worldPositionStays) {
        t.setPosition(worldPos);
        t.setRotation(worldRot);
        // The local scale is the world scale divided by the new parent's: 2 under a parent of 4
        // becomes 0.5. Under a parent scale of practically zero the world value is kept, which
        // avoids an infinite result.
        const Vector3 ps = t.parent_ ? t.parent_->lossyScale() : Vector3::one();
        auto safeDiv = [](float a, float b) { return std::abs(b) < 1e-12f ? a : a / b; };
        t.setLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
    }
    // Needed even when the local values stay the same, because a new parent changes the world pose
    // they lead to.
    ++t.version_;
    t.staleWorld();
    // The new parent may differ in activity from the old one, so moving an object can enable or
    // disable its behaviours.
    propagateActive(g);
}

void Engine::dontDestroyOnLoad(GameObject& g) {
    GameObject& root = g.transform_.root().gameObject();
    if (&root != &g) log::warning("dontDestroyOnLoad only works for top-level objects; keeping '{}' instead", root.name);
    if (!persistentScene_) {
        scenes_.push_back(std::make_unique<Scene>(kPersistentSceneName));
        persistentScene_ = scenes_.back().get();
        persistentScene_->loaded_ = true;
    }
    root.scene_ = persistentScene_;
}

GameObject* Engine::find(std::string_view name) const {
    for (auto& g : objects_) {
        if (g && g->activeInHierarchy_ && !g->destroying_ && g->name == name) return g.get();
    }
    return nullptr;
}

GameObject* Engine::findWithLabel(std::string_view label) const {
    for (auto& g : objects_) {
        if (g && g->activeInHierarchy_ && !g->destroying_ && g->label == label) return g.get();
    }
    return nullptr;
}

void Engine::findObjectsWithLabel(std::string_view label, std::vector<GameObject*>& out) const {
    for (auto& g : objects_) {
        if (g && g->activeInHierarchy_ && !g->destroying_ && g->label == label) out.push_back(g.get());
    }
}

// ---------------------------------------------------------------- invokes

void Engine::addInvoke(Behaviour& owner, std::function<void()> fn, float delay) {
    // A negative delay counts as zero: at game time 10, a delay of 2.5 comes due at 12.5 and one
    // of -1 at 10. The plain pointer beside the reference identifies the owner, and null there
    // marks a dead entry.
    invokes_.push_back({Ref<Behaviour>(owner), &owner, std::move(fn), time_.timeAsDouble() + std::max(0.f, delay)});
}

void Engine::cancelInvokes(const Behaviour& owner) {
    for (auto& i : invokes_) {
        if (i.ownerPtr == &owner) {
            // Only marked here, not erased: the call may come from a callback inside runInvokes,
            // whose loop counts on entries keeping their places.
            i.owner.reset();
            i.ownerPtr = nullptr;
            invokesDirty_ = true;
        }
    }
}

bool Engine::hasInvokes(const Behaviour& owner) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invoke& i) { return i.ownerPtr == &owner && i.owner; });
}

void Engine::runInvokes() {
    const double now = time_.timeAsDouble();
    // Invokes added by the callbacks lie beyond n and wait for the next frame, even with no delay,
    // so one that keeps re-adding itself cannot hold up the frame.
    const size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        Invoke& inv = invokes_[i];
        if (!inv.ownerPtr) continue;
        if (!inv.owner) {
            inv.ownerPtr = nullptr;
            invokesDirty_ = true;
            continue;
        }
        if (inv.at > now + 1e-9) continue;
        // Move the callable out first: it may add invokes, which can reallocate the list.
        std::function<void()> fn = std::move(inv.fn);
        // The entry is dead before its callable runs, so hasInvokes asked from inside no longer
        // counts it, and inv is not touched after the call, when it may have moved.
        inv.owner.reset();
        inv.ownerPtr = nullptr;
        invokesDirty_ = true;
        if (fn) fn();
    }
    if (invokesDirty_) {
        std::erase_if(invokes_, [](const Invoke& i) { return !i.ownerPtr; });
        invokesDirty_ = false;
    }
}

// ---------------------------------------------------------------- systems

void Engine::addSystemImpl(uint32_t slot, std::unique_ptr<EngineSystem> s) {
    if (slot >= systemsBySlot_.size()) systemsBySlot_.resize(slot + 1, nullptr);
    // The first system of a type keeps the slot; a second one still runs its hooks but getSystem
    // does not return it.
    if (!systemsBySlot_[slot]) systemsBySlot_[slot] = s.get();
    joiningSystems_.push_back(s.get());
    systems_.push_back(std::move(s));
    if (!inStep_) joinSystems();
}

void Engine::joinSystems() {
    if (joiningSystems_.empty()) return;
    systemOrder_.insert(systemOrder_.end(), joiningSystems_.begin(), joiningSystems_.end());
    joiningSystems_.clear();
    // Stable, so systems of equal order run in the order they were added: orders 0 and 10 joined
    // by another 0 give the old 0, the new 0, then 10.
    std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                     [](EngineSystem* a, EngineSystem* b) { return a->order() < b->order(); });
}

// ---------------------------------------------------------------- frame loop

void Engine::runStarts() {
    if (!startsDue_) return;
    // Lowered before the loop, so that a behaviour enabled by some start() raises it again and
    // gets its own start in the next frame.
    startsDue_ = false;
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        if (skipMask_[i] & kStartedMask) continue;
        Behaviour* b = behaviours_[i];
        if (!b || b->started_ || !b->awoken_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        // The walks pass over entries without this bit, which is what keeps fixedUpdate, update
        // and lateUpdate from running before start. It is set before the call, like started_, so
        // start() is not repeated.
        skipMask_[i] |= kStartedMask;
        b->start();
    }
}

void Engine::step(double realDelta) {
    CurrentScope scope(this);
    joinSystems();
    inStep_ = true;
    time_.beginFrame(realDelta);
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->beginFrame();

    runStarts();

    // Runs as often as the clock asks, possibly not at all in a short frame. Starts are not
    // repeated between the steps, so a behaviour made in fixedUpdate waits for the next frame.
    while (time_.nextFixedStep()) {
        walkBehaviours(Behaviour::kSkipsFixedUpdate, [](Behaviour& b) { b.fixedUpdate(); });
        for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->fixedStep();
    }
    time_.endFixedSteps();

    {
        walkBehaviours(Behaviour::kSkipsUpdate, [](Behaviour& b) { b.update(); });
    }
    routines_.tick(time_.timeAsDouble(), time_.unscaledTimeAsDouble(), time_.frameCount());
    runInvokes();
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->afterUpdate();
    {
        walkBehaviours(Behaviour::kSkipsLateUpdate, [](Behaviour& b) { b.lateUpdate(); });
    }
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->render();
    endOfFrame();
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->endFrame();
    inStep_ = false;
}

double Engine::nextDue() const {
    const double now = time_.unscaledTimeAsDouble();
    if (startsDue_ || !destroyQueue_.empty() || !sceneOps_.empty() || !pendingWake_.empty() || !joiningSystems_.empty())
        return now;
    const float scale = time_.timeScale();
    // Game seconds from now, in unscaled seconds at the current scale; never while it is 0.
    const auto gameDue = [&](double at) {
        // At half speed, an invoke due at game time 12 when it is now 10 lies 2 / 0.5 = 4 unscaled
        // seconds ahead. Overdue times count as now.
        return scale > 0.f ? now + std::max(0.0, at - time_.timeAsDouble()) / scale : EngineSystem::kNeverDue;
    };
    double due = routines_.nextDue(time_);
    for (const Invoke& i : invokes_) {
        if (i.ownerPtr) due = std::min(due, gameDue(i.at));
    }
    for (const DelayedDestroy& d : delayedDestroys_) due = std::min(due, gameDue(d.at));
    for (const EngineSystem* s : systemOrder_) due = std::min(due, s->nextDue());
    return due;
}

void Engine::stepFrames(int n, double dt) {
    for (int i = 0; i < n; ++i) step(dt);
}

void Engine::endOfFrame() {
    if (!delayedDestroys_.empty()) {
        const double now = time_.timeAsDouble();
        const size_t n = delayedDestroys_.size();
        for (size_t i = 0; i < n; ++i) {
            auto& d = delayedDestroys_[i];
            if (d.at <= now + 1e-9) {
                Ref<Object> target = d.target;
                // Emptied before destroy() is called, so d is not used afterwards, and the erase
                // below drops the entry along with those whose target has already gone.
                d.target.reset();
                destroy(target.get());
            }
        }
        std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });
    }
    drainDestroyQueue();
    processSceneOps();
    // Destroys asked for by the scenes just built (a singleton's duplicate) belong to this frame
    // too: left for the next one, that object would start and run a whole frame first.
    drainDestroyQueue();
    // Left until the walks are over, because they address behaviours_ and skipMask_ by position.
    compactBehaviours();
    // Preferences changed this frame are written here, but a slider being dragged changes them
    // every frame: at most once a second then, and at once when the game is about to quit.
    prefs::saveIfDue(time_.unscaledTimeAsDouble(), quitRequested_);
    files::reportSaves();
}

void Engine::drainDestroyQueue() {
    // Destroy callbacks may queue more destroys: keep going until the queue is empty.
    // The two lists trade places, so neither is ever given up and grown again.
    while (!destroyQueue_.empty()) {
        // Callbacks add to destroyQueue_, which holds the emptied spare while this list is walked.
        // If destroying A asks for B, B goes in the second round.
        std::vector<Ref<Object>> queue = std::move(drainSpare_);
        queue.clear();
        queue.swap(destroyQueue_);
        for (auto& r : queue) destroyImmediate(r.get());
        queue.clear();
        drainSpare_ = std::move(queue);
    }
}

void Engine::setApplicationPaused(bool paused) {
    // Behaviours hear of changes only; a repeated report of the same state is dropped.
    if (paused == paused_) return;
    CurrentScope scope(this);
    paused_ = paused;
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        if (Behaviour* b = behaviours_[i]) b->onApplicationPause(paused);
    }
    // A hidden game may be closed without another frame: what was set must be on disk now.
    if (paused) {
        prefs::saveIfDue(time_.unscaledTimeAsDouble(), true);
        files::finishSaves();
    }
}

void Engine::shutdown() {
    if (shutDown_) return;
    CurrentScope scope(this);
    // Set before any callback, so a shutdown asked for from onApplicationQuit, or the later one
    // from the destructor, returns at once.
    shutDown_ = true;
    {
        const size_t n = behaviours_.size();
        for (size_t i = 0; i < n; ++i) {
            if (Behaviour* b = behaviours_[i]) b->onApplicationQuit();
        }
    }
    // Pending work is dropped, as every object is about to go and no further frame will carry it
    // out.
    destroyQueue_.clear();
    delayedDestroys_.clear();
    invokes_.clear();
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* g = objects_[i].get();
        if (g && !g->transform_.parent_) destroyObjectNow(*g);
    }
    // Anything created by destroy callbacks.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* g = objects_[i].get();
        if (g && !g->transform_.parent_) destroyObjectNow(*g);
    }
    objects_.clear();
    behaviours_.clear();
    skipMask_.clear();
    // Comes after the destroys, so preferences set by their callbacks are saved too.
    prefs::saveIfDue(time_.unscaledTimeAsDouble(), true);
    // The last saves reach the disk before the game ends.
    files::finishSaves();
    scenes_.clear();
    activeScene_ = persistentScene_ = buildingScene_ = nullptr;
}

}  // namespace eng

namespace eng::detail {

Ref<Object>* engineRef(uint32_t& slot) {
    Engine* e = Engine::currentOrNull();
    if (!e) return nullptr;
    // The caller keeps the number in slot, so it is drawn once and then serves every engine, while
    // the reference stored under it is separate in each.
    if (slot == kNoSlot) slot = ContextStore::newSlot();
    return &e->stateStore().get<Ref<Object>>(slot);
}

}  // namespace eng::detail
