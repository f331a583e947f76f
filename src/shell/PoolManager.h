// Recycles short-lived effect objects (the ball's "Ball hit"): per name, a list of switched-off
// copies made from a template. Callers ask by name; a copy carrying a PooledObject goes back to
// its pool 0.1 s after it is switched off.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Template.h"

#include <map>
#include <string>
#include <vector>

namespace eng {
class GameObject;
}

namespace tw {

class PoolManager : public eng::Behaviour {
public:
    // The pooled copies of one name, oldest first. A vector rather than a deque: lists are short,
    // and once grown a vector never allocates again, which keeps the match loop allocation-free.
    using PoolList = std::vector<eng::Ref<eng::GameObject>>;

    // One preload entry (scene setting).
    struct PoolingObjects {
        std::string customName;
        eng::Template objectTemplate;
        int quantity = 1;
        bool addAutoPoolScript = true;
    };

    // Scene settings: the entries; those without a template are skipped.
    std::vector<PoolingObjects> preloadObjects;

    void start() override;

    // An active copy of that name (from the pool, or made on demand), or null.
    eng::GameObject* GetObjectByName(const std::string& objectName);
    // An active copy of the template, pooled under the template's name: the first request adds
    // an entry that preloads nothing, so copies are made as play first needs them.
    eng::GameObject* GetObjectFrom(const eng::Template& objectTemplate);
    // Makes copies of the template until its pool holds at least quantity.
    void preload(const eng::Template& objectTemplate, int quantity);
    // Takes the oldest pooled copy out; null if there is none or it was destroyed meanwhile.
    eng::GameObject* ExtractObject(const std::string& objectName);
    // Puts an object into the pool (see the rules in the source).
    void PoolObject(eng::GameObject* object, bool PreloadedTypeOnly);
    // Makes one copy from an entry, pooled when `pool` is true.
    eng::GameObject* preloadObject(PoolingObjects& entry, bool pool);
    // The same, finding the entry by pool name; null when no entry has that name.
    eng::GameObject* preloadObject(const std::string& name, bool pool);
    // Puts the object back under the pool with a zero local position and the pool's rotation.
    eng::GameObject* ResetObjectTransform(eng::GameObject* object);

    // Pooled copies per name (oldest first).
    const std::map<std::string, PoolList>& poolDict() const { return poolDict_; }
    // Pooled copies of a name.
    int pooledCount(const std::string& name) const;

private:
    bool listHolds(const PoolList& list, const eng::GameObject* object) const;
    PoolingObjects* entryNamed(const std::string& name);
    void poolInto(eng::GameObject& object);

    std::map<std::string, PoolList> poolDict_;
};

class PooledObject : public eng::Behaviour {
public:
    eng::Ref<PoolManager> parentPool;
    bool poolOnDisable = true;
    bool enableWarnings = true;

    void onDisable() override;
    void onApplicationQuit() override { enableWarnings = false; }

    // Returns this object to parentPool.
    void Pool();
    // Puts this object into the given pool.
    void PoolTo(PoolManager* poolManager);
};

}  // namespace tw
