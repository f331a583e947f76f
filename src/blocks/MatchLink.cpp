#include "blocks/MatchLink.h"

namespace tw {

MatchLink::Handle MatchLink::current_;

void MatchLink::becomeCurrent(eng::Behaviour& self) {
    current_.owner_ = &self;
    current_.link_ = this;
}

MatchLink::EndListeners MatchLink::listenToEnd(std::function<void()> onAutoEnd, std::function<void()> onFailed) {
    return {HexAutoEndEvent.subscribe(std::move(onAutoEnd)), GameFailedEvent.subscribe(std::move(onFailed))};
}

void MatchLink::stopListeningToEnd(const EndListeners& listeners) {
    HexAutoEndEvent.unsubscribe(listeners.autoEnd);
    GameFailedEvent.unsubscribe(listeners.failed);
}

}  // namespace tw
