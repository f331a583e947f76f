// A named scene: a set of top-level objects that is loaded (built by its registered builder) and
// unloaded as a whole, and the handle of a scene load or unload in progress.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    // True once built and until unloading starts.
    bool isLoaded() const { return loaded_; }
    // The top-level objects of this scene, in creation order.
    std::vector<GameObject*> rootObjects() const;

private:
    friend class Engine;
    std::string name_;
    bool loaded_ = false;
    bool unloading_ = false;
};

// Fills a freshly created scene with its objects.
using SceneBuilder = std::function<void(Scene&)>;

// Progress of an asynchronous scene load or unload. Copies share one state.
class AsyncOperation {
public:
    AsyncOperation() : state_(std::make_shared<State>()) {}
    // True once the scene has been built (or removed), or the request failed.
    bool isDone() const { return state_->done; }
    // True when it finished without error.
    bool succeeded() const { return state_->done && !state_->failed; }
    float progress() const { return state_->done ? 1.f : 0.f; }
    // Runs fn when done (at once if already done).
    void onCompleted(std::function<void()> fn);

private:
    friend class Engine;
    struct State {
        bool done = false;
        bool failed = false;
        std::vector<std::function<void()>> callbacks;
    };
    void complete(bool failed);
    std::shared_ptr<State> state_;
};

}  // namespace eng
