#pragma once
// The pass of a Step: places the colliders changed since the last one, finds every overlapping pair
// with at least one changed member that the layers and ignore lists let meet, and diffs them
// against the current pairs.
// Contract: Run() appends the Step's Exits, then its Enters, each sorted by (a, b), and leaves no
// collider dirty. Pairs of two unchanged colliders keep their state. It costs a scan of each
// changed collider's cells when few changed, one sweep over every bucket in use when most did, and
// tests colliders too large for the grid against everything.

#include <cstdint>
#include <vector>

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
    TriggerSweep(TriggerColliders& colliders, TriggerBroadPhase& broadPhase, TriggerPairTable& pairs,
                 const TriggerIgnoreLists& ignores, const TriggerLayerMatrix& layers);

    void Run(std::vector<TriggerEvent>& out);

  private:
    using Hot = TriggerColliders::Hot;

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
    TriggerPairTable& pairs_;
    const TriggerIgnoreLists& ignores_;
    const TriggerLayerMatrix& layers_;

    // Scratch, kept for its capacity.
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
