#include "engine/render/Renderer.h"

#include <algorithm>

namespace eng {

namespace {
std::vector<Renderer*>& registry() {
    static std::vector<Renderer*> r;
    return r;
}
uint64_t g_nextSeq = 1;
}  // namespace

Renderer::Renderer() : seq_(g_nextSeq++) {}

void Renderer::onEnable() {
    if (registered_) return;
    registry().push_back(this);
    registered_ = true;
}

void Renderer::onDisable() {
    if (!registered_) return;
    auto& r = registry();
    auto it = std::find(r.begin(), r.end(), this);
    if (it != r.end()) {
        *it = r.back();
        r.pop_back();
    }
    registered_ = false;
    // Seen again only once it is drawn again.
    visible_ = false;
}

const std::vector<Renderer*>& Renderer::enabledRenderers() { return registry(); }

}  // namespace eng
