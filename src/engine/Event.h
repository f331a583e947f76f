// A broadcast event: subscribers are called in subscription order when it is raised. Subscribing
// or unsubscribing from inside a handler is safe: a handler added during a raise is first called
// by the next raise, one removed during a raise is not called again, even in that raise.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class Event {
public:
    using Token = uint64_t;
    using Handler = std::function<void(Args...)>;

    // Adds a handler; the token removes it again.
    Token subscribe(Handler h) {
        const Token t = next_++;
        if (raising_ > 0) {
            pending_.push_back({t, std::move(h)});
        } else {
            subs_.push_back({t, std::move(h)});
        }
        return t;
    }
    // Removes a handler; unknown tokens are ignored.
    void unsubscribe(Token t) {
        for (auto& s : subs_) {
            if (s.token == t) {
                s.token = 0;
                dirty_ = true;
            }
        }
        for (auto& s : pending_) {
            if (s.token == t) s.token = 0;
        }
        if (raising_ == 0) compact();
    }
    // Calls every handler subscribed before this raise began and still subscribed.
    void raise(Args... args) {
        ++raising_;
        const size_t n = subs_.size();
        for (size_t i = 0; i < n; ++i) {
            // Re-index every time: a nested raise cannot reallocate subs_, but stay defensive.
            if (subs_[i].token != 0) subs_[i].handler(args...);
        }
        if (--raising_ == 0) {
            for (auto& p : pending_) {
                if (p.token != 0) subs_.push_back(std::move(p));
            }
            pending_.clear();
            compact();
        }
    }
    // Number of live handlers.
    size_t size() const {
        size_t n = 0;
        for (auto& s : subs_) n += s.token != 0;
        for (auto& s : pending_) n += s.token != 0;
        return n;
    }
    void clear() {
        for (auto& s : subs_) s.token = 0;
        pending_.clear();
        dirty_ = true;
        if (raising_ == 0) compact();
    }

private:
    struct Sub {
        Token token;
        Handler handler;
    };
    void compact() {
        if (!dirty_) return;
        std::erase_if(subs_, [](const Sub& s) { return s.token == 0; });
        dirty_ = false;
    }
    std::vector<Sub> subs_;
    std::vector<Sub> pending_;
    Token next_ = 1;
    int raising_ = 0;
    bool dirty_ = false;
};

}  // namespace eng
