#pragma once
// The pass of a Step: finds every overlapping pair with at least one member changed since the last
// Step that the layers and ignore lists let meet, and diffs them against the current pairs. A small
// world is swept on x (TriggerAxisSweep); a large one is placed in the grid, where the colliders
// changed are re-bucketed and then scanned cell by cell when few changed, or every bucket holding
// two ids or more is swept when most did, and colliders too large for the grid are tested against
// everything.
// Contract: Run() appends the Step's Exits, then its Enters, each sorted by (a, b), and leaves no
// collider dirty. Pairs of two unchanged colliders keep their state. Which pass runs never changes
// what is found.

#include <cstdint>
#include <vector>

#include "engine/Physics/TriggerAxisSweep.h"
#include "engine/Physics/TriggerBroadPhase.h"
#include "engine/Physics/TriggerColliders.h"
#include "engine/Physics/TriggerIgnoreLists.h"
#include "engine/Physics/TriggerLayerMatrix.h"
#include "engine/Physics/TriggerPairTable.h"
#include "engine/Physics/TriggerWorld.h"

namespace Engine
{

class TriggerSweep
{
  public:
    TriggerSweep(TriggerColliders& colliders, TriggerBroadPhase& broadPhase, TriggerAxisSweep& axisSweep,
                 TriggerPairTable& pairs, const TriggerIgnoreLists& ignores,
                 const TriggerLayerMatrix& layers);

    void Run(std::vector<TriggerEvent>& out);

  private:
    using Hot = TriggerColliders::Hot;

    void ChoosePass();
    void RunGrid();
    void RunAxis();
    const std::vector<ColliderId>& WorkOrder();
    bool Collides(ColliderId a, ColliderId b) const;
    void ScanGridCollider(ColliderId i);
    void ScanAgainstLarge(ColliderId i);
    void ScanLargeCollider(ColliderId i);
    void Candidate(ColliderId i, const Hot& hi, std::uint32_t mask, std::int32_t cx, std::int32_t cy,
                   bool firstCol, bool firstRow, ColliderId j);
    static bool RoughHit(const Hot& a, std::uint32_t maskOfA, const Hot& b);
    void Confirm(ColliderId a, const Hot& ha, ColliderId b, const Hot& hb);
    void SweepGrid();
    void SweepPair(std::uint32_t bucket, ColliderId a, const Hot& ha, std::uint32_t mask, ColliderId b);
    void ConfirmHits();

    TriggerColliders& colliders_;
    TriggerBroadPhase& broadPhase_;
    TriggerAxisSweep& axisSweep_;
    TriggerPairTable& pairs_;
    const TriggerIgnoreLists& ignores_;
    const TriggerLayerMatrix& layers_;

    // Which pass pairs the colliders: the axis sweep while the world is small, the grid once it
    // has grown past SmallWorld colliders or crowded the axis, until it has shrunk to half of that.
    // On the trigger benchmark the axis sweep takes 38 against the grid's 59 us a frame at 2,000
    // moving circles and crowds from about 3,000, where the two cost the same.
    static constexpr std::size_t SmallWorld = 2048;
    bool small_ = true;
    std::size_t crowdedAt_ = 0; // the count at which the axis last crowded, 0 when it has not

    // Scratch, kept for its capacity.
    TriggerAxisSweep::Hits axisHits_;
    std::vector<ColliderId> order_;
    std::vector<std::uint32_t> sweepIds_; // a bucket's entries
    std::vector<ColliderId> groupIds_;
    std::vector<std::uint8_t> groupLayer_;
    std::vector<std::uint32_t> groupStart_;
    struct SweepHit
    {
        ColliderId a, b;
    };
    static constexpr std::size_t HitBatch = 64;
    SweepHit hits_[HitBatch] = {};
    std::size_t hitCount_ = 0;
};

} // namespace Engine
