#pragma once
// The pass for small worlds: every enabled collider's span on x, kept sorted from one Step to the
// next, is swept for the pairs with at least one changed member. For a few hundred colliders this
// costs less than keeping them in the grid's cells, since the order barely changes between Steps.
// Contract: Run() takes in the dirty colliders that are enabled, drops those no longer enabled, and
// appends to `hits` every pair with a dirty member whose layers collide, whose bounds (widened as
// the grid's are) meet on x and whose circles (a box's bounding circle) overlap, each pair once:
// every pair that overlaps among them. The exact test and the ignore lists are the caller's.
// Clear() forgets every collider. Crowded() says whether the last Run() met so many spans per
// collider that the grid would do better.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Physics/TriggerColliders.h"
#include "engine/Physics/TriggerLayerMatrix.h"
#include "engine/Physics/TriggerWorld.h"

namespace Engine
{

class TriggerAxisSweep
{
  public:
    using Hits = std::vector<std::pair<ColliderId, ColliderId>>;

    TriggerAxisSweep(const TriggerColliders& colliders, const TriggerLayerMatrix& layers);

    void Resize(std::size_t slots) { listed_.resize(slots, 0); }
    void Run(Hits& hits);
    void Clear();
    bool Crowded() const { return crowded_; }

  private:
    static constexpr std::size_t Lanes = 4;
    static constexpr std::size_t Padding = 2 * Lanes; // spans past the end, which meet nothing

    void Refresh();
    void MoveBack(std::size_t k);
    void Move(std::size_t from, std::size_t to);
    void Sweep(Hits& hits);
    void Emit(std::size_t a, std::size_t b, Hits& hits) const;

    const TriggerColliders& colliders_;
    const TriggerLayerMatrix& layers_;
    // The spans in ascending lo, one array per field so that the sweep reads four at once, and
    // `Padding` more past the end.
    std::vector<float> lo_, hi_; // bounds on x, widened as the grid's are
    std::vector<float> x_, y_, r_;
    std::vector<ColliderId> id_;
    std::size_t count_ = 0;
    std::vector<std::uint8_t> listed_; // per id: among the spans
    std::uint64_t enables_ = 0;        // the colliders' counts when last looked at
    std::uint64_t disables_ = 0;
    bool crowded_ = false;
};

} // namespace Engine
