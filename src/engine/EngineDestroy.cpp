// Engine: destroying objects and behaviours, now or at the end of the frame.
#include "engine/Engine.h"

#include "engine/Log.h"

#include <algorithm>

namespace eng {

// ---------------------------------------------------------------- destruction

void Engine::destroy(Object* o, float delay) {
    if (!o) return;
    if (delay > 0.f) {
        delayedDestroys_.push_back({Ref<Object>(o), time_.timeAsDouble() + delay});
        return;
    }
    if (auto* g = dynamic_cast<GameObject*>(o)) {
        if (g->destroying_) return;
        g->destroying_ = true;
    } else if (auto* b = dynamic_cast<Behaviour*>(o)) {
        if (b->destroying_) return;
        b->destroying_ = true;
    } else {
        // Objects and behaviours are the only kinds there are.
        TW_ASSERT(!"destroy of an object that is neither a GameObject nor a Behaviour");
        return;
    }
    destroyQueue_.emplace_back(o);
}

void Engine::destroyImmediate(Object* o) {
    if (!o) return;
    if (auto* g = dynamic_cast<GameObject*>(o)) {
        destroyObjectNow(*g);
    } else if (auto* b = dynamic_cast<Behaviour*>(o)) {
        destroyBehaviourNow(*b);
    } else {
        TW_ASSERT(!"destroyImmediate of an object that is neither a GameObject nor a Behaviour");
    }
}

void Engine::collectSubtree(GameObject& g, std::vector<GameObject*>& out) {
    out.push_back(&g);
    for (Transform* c : g.transform_.children_) collectSubtree(c->gameObject(), out);
}

namespace {
// One of the engine's buffers, lent for one destroy and given back at its end, so destroying
// allocates nothing once the buffers have grown. A destroy started from a destroy callback finds
// the buffer lent out and grows one of its own.
template <class T>
class Lent {
public:
    explicit Lent(std::vector<T>& spare) : spare_(spare), v_(std::move(spare)) { v_.clear(); }
    ~Lent() {
        v_.clear();
        if (v_.capacity() >= spare_.capacity()) spare_ = std::move(v_);
    }
    Lent(const Lent&) = delete;
    Lent& operator=(const Lent&) = delete;
    std::vector<T>& get() { return v_; }

private:
    std::vector<T>& spare_;
    std::vector<T> v_;
};
}  // namespace

void Engine::destroyObjectNow(GameObject& root) {
    Lent<GameObject*> lentTree(destroyTreeSpare_);
    Lent<Ref<GameObject>> lentRefs(destroyRefsSpare_);
    std::vector<GameObject*>& tree = lentTree.get();
    std::vector<Ref<GameObject>>& refs = lentRefs.get();
    collectSubtree(root, tree);
    refs.assign(tree.begin(), tree.end());
    for (GameObject* g : tree) g->destroying_ = true;
    // Disable callbacks first for the whole tree, then destroy callbacks, as switching off and
    // then removing would.
    for (auto& r : refs) {
        GameObject* g = r.get();
        if (!g) continue;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Behaviour& b = *g->components_[i];
            if (b.enableCalled_) {
                b.enableCalled_ = false;
                b.onDisable();
            }
        }
    }
    for (auto& r : refs) {
        GameObject* g = r.get();
        if (!g) continue;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Behaviour& b = *g->components_[i];
            b.destroying_ = true;
            routines_.stopAll(&b);
            if (b.awoken_) {
                b.awoken_ = false;
                b.onDestroy();
            }
        }
    }
    GameObject* top = refs.front().get();
    if (!top) return;
    if (Transform* p = top->transform_.parent_) {
        auto& c = p->children_;
        c.erase(std::remove(c.begin(), c.end(), &top->transform_), c.end());
        top->transform_.parent_ = nullptr;
        top->transform_.staleWorld();
    }
    // Callbacks may have added children; take the tree again and delete it leaves first.
    tree.clear();
    collectSubtree(*top, tree);
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* g = *it;
        for (auto& c : g->components_) {
            routines_.stopAll(c.get());
            if (c->listIndex_ < behaviours_.size() && behaviours_[c->listIndex_] == c.get()) {
                behaviours_[c->listIndex_] = nullptr;
                behavioursDirty_ = true;
            }
        }
        g->transform_.children_.clear();
        g->components_.clear();
        g->componentsChanged();
        // Its storage index is kept up to date by compaction; a stale one would delete another object.
        size_t at = g->storageIndex_;
        TW_ASSERT(at < objects_.size() && objects_[at].get() == g);
        if (at >= objects_.size() || objects_[at].get() != g) {
            auto found = std::find_if(objects_.begin(), objects_.end(), [g](const auto& o) { return o.get() == g; });
            if (found == objects_.end()) continue;
            at = static_cast<size_t>(found - objects_.begin());
        }
        objects_[at].reset();
    }
}

void Engine::destroyBehaviourNow(Behaviour& b) {
    Ref<Behaviour> self(b);
    b.destroying_ = true;
    if (b.enableCalled_) {
        b.enableCalled_ = false;
        b.onDisable();
    }
    if (!self) return;
    routines_.stopAll(&b);
    if (b.awoken_) {
        b.awoken_ = false;
        b.onDestroy();
    }
    if (!self) return;
    if (b.listIndex_ < behaviours_.size() && behaviours_[b.listIndex_] == &b) {
        behaviours_[b.listIndex_] = nullptr;
        behavioursDirty_ = true;
    }
    TW_ASSERT(b.owner_);
    if (!b.owner_) return;
    GameObject& owner = *b.owner_;
    auto& comps = owner.components_;
    auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == &b; });
    if (it != comps.end()) {
        comps.erase(it);  // deletes b
        owner.componentsChanged();
    }
}

void Engine::compactBehaviours() {
    if (behavioursDirty_) {
        size_t w = 0;
        for (size_t r = 0; r < behaviours_.size(); ++r) {
            if (Behaviour* b = behaviours_[r]) {
                b->listIndex_ = w;
                skipMask_[w] = skipMask_[r];
                behaviours_[w++] = b;
            }
        }
        behaviours_.resize(w);
        skipMask_.resize(w);
        behavioursDirty_ = false;
    }
    bool holes = false;
    for (auto& g : objects_) {
        if (!g) {
            holes = true;
            break;
        }
    }
    if (holes) {
        size_t w = 0;
        for (size_t r = 0; r < objects_.size(); ++r) {
            if (objects_[r]) {
                objects_[r]->storageIndex_ = w;
                if (w != r) objects_[w] = std::move(objects_[r]);
                ++w;
            }
        }
        objects_.resize(w);
    }
}

}  // namespace eng
