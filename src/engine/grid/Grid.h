// A hexagon grid in offset rows: pointy-top cells of width x height, rows 0.75 of a cell height
// apart, odd rows shifted half a cell towards +x (a row's parity is its lowest bit, so row -1 is
// odd too). Cell (0, 0, 0) is at the object's origin; cell z is a depth layer, cellSize.z apart.
// Local positions are in the grid object's space; world ones go through its transform.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace eng {

class Grid : public Behaviour {
public:
    // Width, height and layer depth of a cell; (1, 1, 0) until set.
    Vector3 cellSize() const { return cellSize_; }
    void setCellSize(Vector3 size);

    // True for rows shifted half a cell to the right.
    static constexpr bool isOddRow(int32_t y) { return (y & 1) != 0; }

    // Centre of a cell, relative to the grid's origin.
    Vector3 cellToLocal(Vector3Int cell) const;
    // The cell whose hexagon contains a local position (edges go to one side consistently).
    Vector3Int localToCell(Vector3 local) const;
    // Like cellToLocal for fractional cells: the odd-row shift grows linearly between rows, so
    // whole-number cells land exactly on their centres.
    Vector3 cellToLocalInterpolated(Vector3 cell) const;
    // The inverse of cellToLocalInterpolated.
    Vector3 localToCellInterpolated(Vector3 local) const;

    // The same through the grid object's transform.
    Vector3 cellToWorld(Vector3Int cell) const;
    Vector3Int worldToCell(Vector3 world) const;
    Vector3 localToWorld(Vector3 local) const;
    Vector3 worldToLocal(Vector3 world) const;

private:
    Vector3 cellSize_{1.f, 1.f, 0.f};
};

}  // namespace eng
