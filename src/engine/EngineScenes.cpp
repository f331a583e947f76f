// Engine: named scenes, built by their registered builders, loaded and unloaded at the end of a frame.
#include "engine/Engine.h"

#include "engine/Log.h"
#include "engine/platform/Memory.h"

#include <algorithm>

namespace eng {

// ---------------------------------------------------------------- scenes

void Engine::registerScene(std::string name, SceneBuilder builder) {
    // A second registration under the same name replaces the builder in place, so a name has one
    // entry. Scenes already built by the old builder stay as they are.
    for (auto& [n, b] : builders_) {
        if (n == name) {
            b = std::move(builder);
            return;
        }
    }
    builders_.emplace_back(std::move(name), std::move(builder));
}

bool Engine::hasScene(std::string_view name) const {
    return std::any_of(builders_.begin(), builders_.end(), [&](auto& p) { return p.first == name; });
}

// Queues the load; processSceneOps does the work and completes the queued copy of the operation.
// The name is not checked here, so an unregistered one fails only then.
AsyncOperation Engine::loadSceneAsync(std::string name) {
    AsyncOperation op;
    sceneOps_.push_back({true, std::move(name), op});
    return op;
}

AsyncOperation Engine::unloadSceneAsync(std::string name) {
    AsyncOperation op;
    sceneOps_.push_back({false, std::move(name), op});
    return op;
}

void Engine::buildScene(Scene& s, const SceneBuilder& b) {
    // Kept and put back afterwards, so that if a builder loads another scene, the outer build goes
    // on with its own scene as buildingScene_.
    Scene* before = buildingScene_;
    buildingScene_ = &s;
    beginBuild();
    b(s);
    buildingScene_ = before;
    s.loaded_ = true;
    endBuild();
}

Scene* Engine::loadSceneNow(const std::string& name) {
    CurrentScope scope(this);
    auto it = std::find_if(builders_.begin(), builders_.end(), [&](auto& p) { return p.first == name; });
    if (it == builders_.end()) {
        log::error("Scene '{}' is not registered", name);
        return nullptr;
    }
    // Added before it is built, so getSceneByName finds it while its builder runs. The Scene has
    // its own allocation, so s stays valid if scenes_ grows meanwhile.
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene& s = *scenes_.back();
    // With "Untitled" active, loading "Menu" makes "Menu" active; loading "Level" after that
    // leaves "Menu" active.
    if (!activeScene_ || activeScene_->name_ == "Untitled") activeScene_ = &s;
    SceneBuilder builder = it->second;  // the builder may register scenes
    buildScene(s, builder);
    return &s;
}

Scene* Engine::getSceneByName(std::string_view name) const {
    for (auto& s : scenes_) {
        if (s->name_ == name && !s->unloading_) return s.get();
    }
    return nullptr;
}

void Engine::setActiveScene(Scene* s) {
    if (s) activeScene_ = s;
}

Scene* Engine::getSceneAt(int i) const {
    if (i < 0 || i >= sceneCount()) return nullptr;
    return scenes_[static_cast<size_t>(i)].get();
}

// Appends to out without clearing it. Destroyed objects leave null slots in objects_ until
// compactBehaviours closes them, hence the test of g.
void Engine::rootObjects(const Scene& s, std::vector<GameObject*>& out) const {
    for (auto& g : objects_) {
        if (g && !g->transform_.parent_ && g->scene_ == &s) out.push_back(g.get());
    }
}

void Engine::processSceneOps() {
    if (sceneOps_.empty()) return;
    std::vector<SceneOp> ops;
    // Taken out first: operations queued by a builder or callback wait in sceneOps_ for the next
    // call and do not grow the list being walked.
    ops.swap(sceneOps_);
    // What the scenes left or built let go of goes back to the system.
    struct GiveBack {
        ~GiveBack() { memory::returnFreed(); }
    } giveBack;
    for (auto& op : ops) {
        if (op.load) {
            Scene* s = loadSceneNow(op.name);
            op.op.complete(s == nullptr);
            continue;
        }
        Scene* s = getSceneByName(op.name);
        if (!s || s == persistentScene_) {
            log::error("Cannot unload scene '{}': it is not loaded", op.name);
            op.op.complete(true);
            continue;
        }
        // From here getSceneByName passes the scene over, so callbacks run by the unload cannot
        // find it by name.
        s->unloading_ = true;
        s->loaded_ = false;
        std::vector<GameObject*> roots;
        rootObjects(*s, roots);
        // Destroying one root may run a callback that destroys another; its handle then gives null
        // and it is skipped.
        std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
        for (auto& r : refs) {
            if (GameObject* g = r.get()) destroyObjectNow(*g);
        }
        // Objects created by onDestroy callbacks in this scene go with it too.
        roots.clear();
        rootObjects(*s, roots);
        refs.assign(roots.begin(), roots.end());
        for (auto& r : refs) {
            if (GameObject* g = r.get()) destroyObjectNow(*g);
        }
        auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == s; });
        // Keeps the Scene alive to the end of this pass, while activeScene_ is still compared with
        // it and replaced.
        std::unique_ptr<Scene> dead = std::move(*it);
        scenes_.erase(it);
        if (activeScene_ == s) {
            activeScene_ = nullptr;
            for (auto& other : scenes_) {
                if (other.get() != persistentScene_) {
                    activeScene_ = other.get();
                    break;
                }
            }
        }
        op.op.complete(false);
    }
}

}  // namespace eng
