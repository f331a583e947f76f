#include "engine/render/Renderer.h"

#include "engine/Engine.h"

#include <algorithm>

namespace eng {

namespace {
// The engine's enabled renderers, and the count that orders renderers by creation.
struct Registry {
    std::vector<Renderer*> enabled;
    uint64_t nextSeq = 1;
};
Registry& registry() { return Engine::current().state<Registry>(); }
}  // namespace

Renderer::Renderer() : seq_(registry().nextSeq++) {}

void Renderer::onEnable() {
    if (registered_) return;
    registry().enabled.push_back(this);
    registered_ = true;
}

void Renderer::onDisable() {
    if (!registered_) return;
    auto& r = registry().enabled;
    auto it = std::find(r.begin(), r.end(), this);
    if (it != r.end()) {
        *it = r.back();
        r.pop_back();
    }
    registered_ = false;
    // Seen again only once it is drawn again.
    visible_ = false;
}

const std::vector<Renderer*>& Renderer::enabledRenderers() { return registry().enabled; }

}  // namespace eng
