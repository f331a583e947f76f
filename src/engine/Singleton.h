// The game's singleton rule: the first instance of T to wake becomes T::instance(); a second one
// destroys its own object. The instance reads as null once its object is gone. Each engine has
// its own instance: an engine made inside another starts with none and leaves the outer one's be.
#pragma once

#include "engine/Behaviour.h"
#include "engine/EngineRef.h"

namespace eng {

void destroySingletonDuplicate(Behaviour& b);

template <class T>
class Singleton : public Behaviour {
public:
    // The live instance, or null.
    static T* instance() { return instance_.get(); }

protected:
    // Call first in awake(); false means this is a duplicate whose object is being destroyed, and
    // awake should return at once.
    bool claimInstance() {
        T* current = instance_.get();
        if (current && current != static_cast<T*>(this)) {
            destroySingletonDuplicate(*this);
            return false;
        }
        instance_ = static_cast<T*>(this);
        return true;
    }
    void awake() override { claimInstance(); }

private:
    static inline EngineRef<T> instance_;
};

}  // namespace eng
