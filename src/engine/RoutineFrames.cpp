/*
 * Gets coroutine frame memory from the current engine's pool or the heap, with a header in front
 * that records which. Release reads that header, so a frame goes back where it came from whichever
 * engine is current by then. A retired pool lives on until its last frame returns.
 */
#include "engine/RoutineFrames.h"

#include "engine/Engine.h"

#include <new>

namespace eng::detail {

namespace {
// Written in front of every frame: where it goes back to (null: the heap) and its size class.
struct alignas(__STDCPP_DEFAULT_NEW_ALIGNMENT__) FrameHeader {
    RoutineFramePool* pool;
    std::size_t sizeClass;
};
}  // namespace

RoutineFramePool::RoutineFramePool() : thread_(std::this_thread::get_id()) {}

RoutineFramePool::~RoutineFramePool() { freeKept(); }

void RoutineFramePool::freeKept() noexcept {
    for (Kept*& head : kept_) {
        while (head) {
            Kept* next = head->next;
            ::operator delete(static_cast<void*>(head));
            head = next;
        }
    }
}

void* RoutineFramePool::allocate(std::size_t n) {
    const std::size_t total = n + sizeof(FrameHeader);
    // Rounds header plus frame up to whole steps: with a 16-byte header, n = 100 makes 116 bytes,
    // so class 2 and a 128-byte block.
    const std::size_t sizeClass = (total + kStep - 1) / kStep;
    Engine* e = Engine::currentOrNull();
    RoutineFramePool* pool = e ? &e->routineFrames() : nullptr;
    if (pool && (pool->thread_ != std::this_thread::get_id() || sizeClass >= kClasses)) pool = nullptr;
    void* raw = nullptr;
    if (!pool) {
        raw = ::operator new(total);
    } else if (Kept* k = pool->kept_[sizeClass]) {
        pool->kept_[sizeClass] = k->next;
        raw = k;
    } else {
        raw = ::operator new(sizeClass * kStep);
    }
    // Overwrites the free-list link stored at the same address, so the list head has to be
    // advanced before this.
    auto* h = ::new (raw) FrameHeader{pool, sizeClass};
    if (pool) ++pool->out_;
    return h + 1;
}

void RoutineFramePool::release(void* frame) noexcept {
    if (!frame) return;
    FrameHeader* h = static_cast<FrameHeader*>(frame) - 1;
    RoutineFramePool* pool = h->pool;
    if (!pool) {
        ::operator delete(static_cast<void*>(h));
        return;
    }
    TW_ASSERT(pool->out_ > 0);
    --pool->out_;
    if (pool->retired_) {
        ::operator delete(static_cast<void*>(h));
        if (pool->out_ == 0) delete pool;
        return;
    }
    // Read before the link below is built over the header.
    const std::size_t c = h->sizeClass;
    auto* k = ::new (static_cast<void*>(h)) Kept{pool->kept_[c]};
    pool->kept_[c] = k;
}

void RoutineFramePool::retire() noexcept {
    retired_ = true;
    freeKept();
    if (out_ == 0) delete this;
}

}  // namespace eng::detail
