#include "blocks/MatchLink.h"

#include "engine/Assert.h"
#include "engine/Engine.h"

namespace tw {

namespace {
// Each engine has its own live match, so a match of another engine (a test's, a nested one)
// never answers this one's blocks.
struct CurrentMatch {
    MatchLink::Handle handle;
};
}  // namespace

MatchLink::Handle MatchLink::currentHandle() {
    if (!eng::Engine::exists()) return {};
    return eng::Engine::current().state<CurrentMatch>().handle;
}

void MatchLink::becomeCurrent(eng::Behaviour& self) {
    TW_ASSERT(eng::Engine::exists());
    if (!eng::Engine::exists()) return;
    Handle& current = eng::Engine::current().state<CurrentMatch>().handle;
    current.owner_ = &self;
    current.link_ = this;
}

MatchLink::EndListeners MatchLink::listenToEnd(std::function<void()> onAutoEnd, std::function<void()> onFailed) {
    return {HexAutoEndEvent.subscribe(std::move(onAutoEnd)), GameFailedEvent.subscribe(std::move(onFailed))};
}

void MatchLink::stopListeningToEnd(const EndListeners& listeners) {
    HexAutoEndEvent.unsubscribe(listeners.autoEnd);
    GameFailedEvent.unsubscribe(listeners.failed);
}

}  // namespace tw
