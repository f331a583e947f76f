/*
 * Keeps switched-off copies of templates under the pool's object and lends them out by name. The
 * name ties it together: preloadObject names each copy after its entry, and PoolObject files it
 * back under the name it then carries, so a copy renamed while out would go to another list.
 * ExtractObject lends a waiting copy; when none waits, GetObjectByName makes a new one from the
 * entry, or gives null if no entry has that name. Copies return through PoolObject, called
 * directly or by their PooledObject shortly after they are switched off.
 */
#include "shell/PoolManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <algorithm>

namespace tw {

using eng::GameObject;
using eng::Ref;

void PoolManager::start() {
    // Effects drawn from the shared random source should differ between runs of the game. The
    // UTC clock is the engine's, which headless simulations pin so that a seed replays exactly.
    const auto ms = static_cast<int64_t>(eng::utcNow() * 1000.0) % 1000;
    // Only the milliseconds within the second are used, giving seeds 0 to 999: a clock at 12.25 s
    // gives 12250, and so 250.
    eng::random().initState(static_cast<uint32_t>(ms));
    for (auto& entry : preloadObjects) {
        if (!entry.objectTemplate) continue;
        if (entry.customName.empty()) entry.customName = entry.objectTemplate.name;
        // Creates the empty list even when the quantity is 0.
        poolDict_[entry.customName];
        for (int i = 0; i < entry.quantity; ++i) preloadObject(entry, true);
    }
}

GameObject* PoolManager::GetObjectByName(const std::string& objectName) {
    auto it = poolDict_.find(objectName);
    if (it != poolDict_.end() && !it->second.empty()) return ExtractObject(objectName);
    return preloadObject(objectName, false);
}

GameObject* PoolManager::GetObjectFrom(const eng::Template& objectTemplate) {
    if (!objectTemplate) return nullptr;
    // A quantity of 0 makes no copy; it only ensures an entry exists, without which the lookup by
    // name would give null for a new template.
    preload(objectTemplate, 0);
    return GetObjectByName(objectTemplate.name);
}

void PoolManager::preload(const eng::Template& objectTemplate, int quantity) {
    if (!objectTemplate) return;
    PoolingObjects* entry = entryNamed(objectTemplate.name);
    if (!entry) {
        preloadObjects.push_back({objectTemplate.name, objectTemplate, 0, true});
        // Taken after the push, which may move the entries.
        entry = &preloadObjects.back();
    }
    // Tops up the copies waiting now, not those lent out: with 3 waiting and a quantity of 5, two
    // are made. The return on failure keeps the loop from running forever.
    while (pooledCount(objectTemplate.name) < quantity) {
        if (!preloadObject(*entry, true)) return;
    }
}

PoolManager::PoolingObjects* PoolManager::entryNamed(const std::string& name) {
    for (PoolingObjects& entry : preloadObjects) {
        if (!entry.objectTemplate) continue;
        // customName may still be empty before start or the entry's first copy fills it in, hence
        // the fall back to the template's name.
        if ((entry.customName.empty() ? entry.objectTemplate.name : entry.customName) == name) return &entry;
    }
    return nullptr;
}

GameObject* PoolManager::ExtractObject(const std::string& objectName) {
    auto it = poolDict_.find(objectName);
    if (it == poolDict_.end() || it->second.empty()) return nullptr;
    Ref<GameObject> r = it->second.front();
    // Removed before the check, so a reference to a destroyed copy also leaves the list.
    it->second.erase(it->second.begin());
    GameObject* g = r.get();
    if (!g || g->isDestroying()) return nullptr;
    // Detached first, so the copy is no longer under the pool's object when it switches on.
    g->transform().setParent(nullptr);
    g->setActive(true);
    return g;
}

bool PoolManager::listHolds(const PoolList& list, const GameObject* object) const {
    return std::any_of(list.begin(), list.end(), [&](const Ref<GameObject>& r) { return r.get() == object; });
}

void PoolManager::poolInto(GameObject& object) {
    ResetObjectTransform(&object);
    // Listed before switching off, so the copy's PooledObject sees it is home already.
    poolDict_[object.name].push_back(Ref<GameObject>(object));
    object.setActive(false);
}

void PoolManager::PoolObject(GameObject* object, bool PreloadedTypeOnly) {
    if (!object || object->isDestroying()) return;
    auto it = poolDict_.find(object->name);
    // Pooling twice is harmless to the list: a copy listed twice could be lent to two callers at
    // once.
    if (it != poolDict_.end() && listHolds(it->second, object)) return;
    if (!PreloadedTypeOnly) {
        poolInto(*object);
        return;
    }
    // Only an object named like an entry is taken here; others are left as they are.
    for (auto& entry : preloadObjects) {
        if (!entry.objectTemplate) continue;
        const std::string& poolName = entry.customName.empty() ? entry.objectTemplate.name : entry.customName;
        if (poolName != object->name) continue;
        auto again = poolDict_.find(object->name);
        // Two entries may share a name: the second match finds the object already listed and
        // stops.
        if (again != poolDict_.end() && listHolds(again->second, object)) return;
        poolInto(*object);
    }
}

GameObject* PoolManager::preloadObject(PoolingObjects& entry, bool pool) {
    if (!entry.objectTemplate) return nullptr;
    if (entry.customName.empty()) entry.customName = entry.objectTemplate.name;
    GameObject* copy = eng::instantiate(entry.objectTemplate);
    if (!copy) return nullptr;
    copy->name = entry.customName;
    // parentPool must be set before pooling, which switches the copy off: its onDisable searches
    // that pool to learn that it is already home.
    if (entry.addAutoPoolScript) copy->addComponent<PooledObject>().parentPool = Ref<PoolManager>(this);
    if (pool) PoolObject(copy, false);
    return copy;
}

GameObject* PoolManager::preloadObject(const std::string& name, bool pool) {
    PoolingObjects* entry = entryNamed(name);
    return entry ? preloadObject(*entry, pool) : nullptr;
}

GameObject* PoolManager::ResetObjectTransform(GameObject* object) {
    if (!object) return nullptr;
    object->transform().setParent(&gameObject().transform(), false);
    object->transform().setLocalPosition({0.f, 0.f, 0.f});
    // The copy takes the pool's own local rotation, dropping whatever turn it had while out.
    object->transform().setLocalRotation(transform().localRotation());
    return object;
}

int PoolManager::pooledCount(const std::string& name) const {
    auto it = poolDict_.find(name);
    return it == poolDict_.end() ? 0 : static_cast<int>(it->second.size());
}

void PooledObject::onDisable() {
    // The pool itself switches copies off while pooling them: only a copy that is out returns.
    if (!poolOnDisable) return;
    if (PoolManager* p = parentPool.get()) {
        auto& dict = p->poolDict();
        auto it = dict.find(gameObject().name);
        if (it != dict.end()) {
            for (auto& r : it->second) {
                if (r.get() == &gameObject()) return;
            }
        }
    }
    // The return comes 0.1 s after the switch-off. If the copy is pooled by other means meanwhile,
    // PoolObject finds it listed and does nothing.
    invoke([this] { Pool(); }, 0.1f);
}

void PooledObject::Pool() {
    if (PoolManager* p = parentPool.get()) {
        p->PoolObject(&gameObject(), false);
    } else if (enableWarnings) {
        eng::log::warning("parentPool is missing in PooledObject component of {}", gameObject().name);
    }
}

void PooledObject::PoolTo(PoolManager* poolManager) {
    if (poolManager) {
        // The given pool needs no entry for this object: with false, a list is made under its name
        // if there is none.
        poolManager->PoolObject(&gameObject(), false);
    } else if (enableWarnings) {
        eng::log::warning("PoolTo void have called with missing (or wrong) PoolManager parameter. For gameObject {}",
                          gameObject().name);
    }
}

}  // namespace tw
