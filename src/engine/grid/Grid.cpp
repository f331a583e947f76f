#include "engine/grid/Grid.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

#include <cmath>

namespace eng {

namespace {
constexpr float kRowStep = 0.75f;
constexpr float kSqrt3 = 1.7320508075688772f;

// 0 on even rows, 1 on odd ones, linear in between (period 2).
float rowShift(float y) {
    float m = std::fmod(y, 2.f);
    if (m < 0.f) m += 2.f;
    return 1.f - std::fabs(m - 1.f);
}

float safeDiv(float a, float b) { return std::fabs(b) < 1e-12f ? 0.f : a / b; }
}  // namespace

void Grid::setCellSize(Vector3 size) {
    // No assert: the size comes from the level file, whose bad values are caught here.
    if (!(size.x > 0.f) || !(size.y > 0.f)) {
        log::error("Grid cell size must be positive, got ({}, {}); keeping ({}, {})", size.x, size.y, cellSize_.x, cellSize_.y);
        return;
    }
    cellSize_ = size;
}

Vector3 Grid::cellToLocal(Vector3Int cell) const {
    const float shift = isOddRow(cell.y) ? 0.5f : 0.f;
    return {(static_cast<float>(cell.x) + shift) * cellSize_.x, kRowStep * static_cast<float>(cell.y) * cellSize_.y,
            static_cast<float>(cell.z) * cellSize_.z};
}

Vector3Int Grid::localToCell(Vector3 local) const {
    // Stretch the grid into one of regular hexagons of circumradius 1 (width sqrt 3, height 2):
    // the stretch maps each cell's hexagon onto a regular one, so the usual cube rounding finds
    // the hexagon that holds the point, whatever the cell's proportions.
    const float X = local.x * kSqrt3 / cellSize_.x;
    const float Y = local.y * 2.f / cellSize_.y;
    const float q = kSqrt3 / 3.f * X - Y / 3.f;
    const float r = 2.f / 3.f * Y;
    const float s = -q - r;
    float rq = std::round(q), rr = std::round(r), rs = std::round(s);
    const float dq = std::fabs(rq - q), dr = std::fabs(rr - r), ds = std::fabs(rs - s);
    if (dq > dr && dq > ds) {
        rq = -rr - rs;
    } else if (dr > ds) {
        rr = -rq - rs;
    }
    const auto row = static_cast<int32_t>(rr);
    const auto axialQ = static_cast<int32_t>(rq);
    // Axial to offset rows: the column shifts back by half the rows below, rounded towards -x.
    const int32_t col = axialQ + (row - (row & 1)) / 2;
    const int32_t z = cellSize_.z != 0.f ? static_cast<int32_t>(std::round(local.z / cellSize_.z)) : 0;
    return {col, row, z};
}

Vector3 Grid::cellToLocalInterpolated(Vector3 cell) const {
    return {(cell.x + 0.5f * rowShift(cell.y)) * cellSize_.x, kRowStep * cell.y * cellSize_.y, cell.z * cellSize_.z};
}

Vector3 Grid::localToCellInterpolated(Vector3 local) const {
    const float y = safeDiv(local.y, kRowStep * cellSize_.y);
    return {safeDiv(local.x, cellSize_.x) - 0.5f * rowShift(y), y, safeDiv(local.z, cellSize_.z)};
}

Vector3 Grid::cellToWorld(Vector3Int cell) const { return localToWorld(cellToLocal(cell)); }

Vector3Int Grid::worldToCell(Vector3 world) const { return localToCell(worldToLocal(world)); }

Vector3 Grid::localToWorld(Vector3 local) const { return transform().transformPoint(local); }

Vector3 Grid::worldToLocal(Vector3 world) const { return transform().inverseTransformPoint(world); }

}  // namespace eng
