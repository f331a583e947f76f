#include "blocks/BlockInField.h"

#include "blocks/Hex.h"
#include "core/FieldBounds.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

namespace tw {

namespace {
// A block flush with a wall is inside, whatever the rounding of its corners.
constexpr float kTolerance = 1e-3f;

bool finite(eng::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

const char* blockOutsideField(const Hex& hex) {
    const eng::Vector2 centre = hex.transform().position().xy();
    if (!finite(centre)) return "a position that is not a number";
    // The corners of its outline where it stands now (turned and scaled with it; the physics
    // world catches up with a moved block only at its next step), else its centre alone.
    eng::Vector2 lo = centre, hi = centre;
    if (const auto* c = hex.gameObject().getComponent<eng::PolygonCollider2D>()) {
        for (eng::Vector2 p : c->points()) {
            const eng::Vector2 w = hex.transform().transformPoint({p.x + c->offset().x, p.y + c->offset().y, 0.f}).xy();
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
        }
    }
    if (!finite(lo) || !finite(hi)) return "a position that is not a number";
    if (lo.x < -FieldBounds::kWallInnerX - kTolerance) return "the left wall";
    if (hi.x > FieldBounds::kWallInnerX + kTolerance) return "the right wall";
    if (hi.y > FieldBounds::kTopInnerY + kTolerance) return "the top wall";
    if (centre.y < FieldBounds::kDeathLineY) return "the death line";
    return nullptr;
}

}  // namespace tw
