/*
 * Lists a scene's top-level objects through the current engine and runs completion callbacks.
 */
#include "engine/Scene.h"

#include "engine/Engine.h"

namespace eng {

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    Engine::current().rootObjects(*this, out);
    return out;
}

void AsyncOperation::onCompleted(std::function<void()> fn) {
    if (state_->done) {
        fn();
    } else {
        state_->callbacks.push_back(std::move(fn));
    }
}

void AsyncOperation::complete(bool failed) {
    state_->done = true;
    state_->failed = failed;
    // Taken out first: a callback registered while these run fires at once, without growing the
    // list being walked.
    auto cbs = std::move(state_->callbacks);
    state_->callbacks.clear();
    for (auto& cb : cbs) cb();
}

}  // namespace eng
