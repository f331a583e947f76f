// A widget's event (a button's click, a slider's new value): listeners added and removed by
// token, all removed at once, called in the order added. Safe to change while it is being raised.
#pragma once

#include "engine/Event.h"

namespace eng::ui {

template <class... Args>
class UiEvent : public Event<Args...> {
public:
    using Token = typename Event<Args...>::Token;
    Token addListener(typename Event<Args...>::Handler h) { return this->subscribe(std::move(h)); }
    void removeListener(Token t) { this->unsubscribe(t); }
    void removeAllListeners() { this->clear(); }
    void invoke(Args... args) { this->raise(args...); }
    size_t listenerCount() const { return this->size(); }
};

}  // namespace eng::ui
