#pragma once
// Where each collider sits in the broad phase: bucketed in the grid's cells, or, when it spans too
// many cells, in the list of large colliders that are tested against everything.
// Contract: PlaceAll() brings colliders' placements in line with their stored shapes and layers,
// touching only the cells that change, and may then re-bucket everything into a larger torus; a
// collider must be unplaced before its layer changes (the grid's entries name it). Clear() unplaces
// every collider and leaves the grid unused until the next PlaceAll(). Query() sees the shapes as
// last stored, even of colliders not yet re-placed or of an unused grid, and appends ascending ids.

#include <cstdint>
#include <vector>

#include "engine/Physics/TriggerColliders.h"
#include "engine/Physics/TriggerGrid.h"
#include "engine/Physics/TriggerSolid.h"
#include "engine/Physics/TriggerWorld.h"

namespace Engine
{

class TriggerBroadPhase
{
  public:
    enum class Placement : std::uint8_t
    {
        None, // disabled, removed, or enabled but not yet placed by a Step
        Grid,
        Large // too many cells for the grid: tested against everything instead
    };

    // `cellSize` must be positive and finite.
    TriggerBroadPhase(TriggerColliders& colliders, float cellSize);

    void Resize(std::size_t slots);

    Placement PlacementOf(ColliderId id) const { return placement_[id]; }
    // Places every collider of `work` (alive and enabled ones), then grows the grid if it got
    // crowded.
    void PlaceAll(const std::vector<ColliderId>& work);
    void Unplace(ColliderId id);
    void Clear();

    const TriggerGrid& Grid() const { return grid_; }
    const std::vector<ColliderId>& Large() const { return large_; }
    // Colliders placed in the grid.
    std::size_t GridCount() const { return gridCount_; }

    // Enabled colliders on a layer in `layers` (a mask) whose shapes overlap `q`.
    void Query(const TriggerSolid& q, std::uint32_t layers, std::vector<ColliderId>& out) const;

  private:
    void Place(ColliderId id);
    // `moved` spans the cells of the colliders just placed.
    void GrowIfCrowded(const TriggerGrid::CellRange& moved);
    TriggerGrid::CellRange RangeOf(ColliderId id) const;
    void AddCells(ColliderId id, const TriggerGrid::CellRange& r, const TriggerGrid::CellRange* skip);
    void RemoveCells(ColliderId id, const TriggerGrid::CellRange& r, const TriggerGrid::CellRange* keep);
    void AddLarge(ColliderId id);
    void RemoveLarge(ColliderId id);
    bool Crowded(const TriggerGrid::CellRange& moved) const;

    TriggerColliders& colliders_;
    TriggerGrid grid_;
    std::vector<Placement> placement_;
    std::vector<ColliderId> large_;
    std::vector<std::uint32_t> largeSlot_; // position in large_
    std::size_t gridCount_ = 0;
    bool inUse_ = false;
};

} // namespace Engine
