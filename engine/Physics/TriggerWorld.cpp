#include "engine/Physics/TriggerWorld.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/Core/Log.h"
#include "engine/Physics/TriggerAxisSweep.h"
#include "engine/Physics/TriggerBroadPhase.h"
#include "engine/Physics/TriggerColliders.h"
#include "engine/Physics/TriggerIgnoreLists.h"
#include "engine/Physics/TriggerLayerMatrix.h"
#include "engine/Physics/TriggerPairTable.h"
#include "engine/Physics/TriggerSolid.h"
#include "engine/Physics/TriggerSweep.h"

// How it is laid out: a compact record per collider for the pair tests (TriggerColliders), a
// power-of-two torus of grid buckets holding ids (TriggerGrid, placed into by TriggerBroadPhase), the
// spans on x kept sorted for small worlds (TriggerAxisSweep), an open-addressing table for the
// current pairs (TriggerPairTable), and per collider the sorted list of the colliders it ignores
// (TriggerIgnoreLists). A Step (TriggerSweep) finds the overlapping pairs of the changed ("dirty")
// colliders: in a small world by sweeping the sorted spans, in a large one by re-bucketing the dirty
// colliders, touching only the cells that changed, and then looking collider by collider when few
// changed or in one sweep over the shared buckets when most did; last it ends the pairs of dirty
// colliders that were not found again.

namespace Engine
{
namespace
{

float CheckedCellSize(float cell)
{
    if (!(cell > 0.0f) || !std::isfinite(cell))
    {
        Log::Errorf("TriggerWorld: invalid cell size {}, using 2", cell);
        return 2.0f;
    }
    return cell;
}

bool LayerInRange(int layer)
{
    return layer >= 0 && layer < MaxLayers;
}

std::uint8_t CheckedLayer(int layer, const char* what)
{
    if (LayerInRange(layer))
        return static_cast<std::uint8_t>(layer);
    Log::Errorf("TriggerWorld::{}: layer {} out of range, using 0", what, layer);
    return 0;
}

TriggerShape FieldByField(const TriggerShape& in)
{
    const volatile TriggerShape& v = in;
    TriggerShape s;
    TriggerColliders::CopyFields(s, v);
    return s;
}

bool SameShape(const TriggerShape& a, const TriggerShape& b)
{
    return a.kind == b.kind && a.center == b.center && a.radius == b.radius &&
           a.halfExtents == b.halfExtents && a.angle == b.angle;
}

bool Finite(const TriggerShape& s)
{
    return std::isfinite(s.center.x) && std::isfinite(s.center.y) && std::isfinite(s.radius) &&
           std::isfinite(s.halfExtents.x) && std::isfinite(s.halfExtents.y) && std::isfinite(s.angle);
}

TriggerShape Repaired(const TriggerShape& in, const char* what)
{
    TriggerShape s = in;
    if (!Finite(s))
        Log::Errorf("TriggerWorld::{}: non-finite shape", what);
    if (s.radius < 0.0f || s.halfExtents.x < 0.0f || s.halfExtents.y < 0.0f)
    {
        Log::Errorf("TriggerWorld::{}: negative size, using its magnitude", what);
        s.radius = std::fabs(s.radius);
        s.halfExtents = glm::abs(s.halfExtents);
    }
    return s;
}

// Nearly every shape is fine as it is and is stored straight from the caller's; the rare one is
// logged and repaired out of the way. One test instead of nine: x - x is 0 exactly when x is finite,
// and the sizes are all non-negative when their minimum is.
bool Sane(const TriggerShape& s)
{
    const float finite = (s.center.x - s.center.x) + (s.center.y - s.center.y) + (s.radius - s.radius) +
                         (s.halfExtents.x - s.halfExtents.x) + (s.halfExtents.y - s.halfExtents.y) +
                         (s.angle - s.angle);
    return finite == 0.0f && std::min(s.radius, std::min(s.halfExtents.x, s.halfExtents.y)) >= 0.0f;
}

} // namespace

TriggerWorld::TriggerWorld(float cellSize)
    : colliders_(std::make_unique<TriggerColliders>()), layers_(std::make_unique<TriggerLayerMatrix>()),
      ignores_(std::make_unique<TriggerIgnoreLists>()), pairs_(std::make_unique<TriggerPairTable>()),
      broadPhase_(std::make_unique<TriggerBroadPhase>(*colliders_, CheckedCellSize(cellSize))),
      axisSweep_(std::make_unique<TriggerAxisSweep>(*colliders_, *layers_)),
      sweep_(std::make_unique<TriggerSweep>(*colliders_, *broadPhase_, *axisSweep_, *pairs_, *ignores_,
                                            *layers_))
{
}

TriggerWorld::~TriggerWorld() = default;

bool TriggerWorld::Check(ColliderId id, const char* what) const
{
    if (colliders_->Valid(id))
        return true;
    Log::Errorf("TriggerWorld::{}: unknown collider id {}", what, id);
    return false;
}

ColliderId TriggerWorld::Add(int layer, const TriggerShape& shape, bool enabled)
{
    const std::uint8_t checked = CheckedLayer(layer, "Add");
    const ColliderId id = colliders_->Add(checked, Sane(shape) ? shape : Repaired(shape, "Add"), enabled);
    // A new id grows every part's records by one; a reused one finds them in place.
    const std::size_t slots = colliders_->Slots();
    ignores_->Resize(slots);
    pairs_->Resize(slots);
    broadPhase_->Resize(slots);
    axisSweep_->Resize(slots);
    return id;
}

void TriggerWorld::Remove(ColliderId id, std::vector<TriggerEvent>& exits)
{
    if (!Check(id, "Remove"))
        return;
    pairs_->EndPairsOf(id, exits, [](ColliderId, ColliderId) { return true; });
    broadPhase_->Unplace(id);
    for (const ColliderId other : ignores_->Of(id))
    {
        ignores_->Set(other, id, false);
        colliders_->HotOf(other).ignores = ignores_->Any(other);
    }
    ignores_->Clear(id);
    colliders_->Remove(id);
}

void TriggerWorld::SetShape(ColliderId id, const TriggerShape& given)
{
    if (!colliders_->Valid(id)) [[unlikely]]
        return SetShapeSlow(id, given);
    // Read field by field: see TriggerColliders::CopyFields.
    const TriggerShape shape = FieldByField(given);
    if (SameShape(colliders_->Shape(id), shape))
        return;
    if (!Sane(shape)) [[unlikely]]
        return SetShapeSlow(id, given);
    colliders_->StoreShape(id, shape);
    colliders_->MarkDirty(id);
}

void TriggerWorld::SetShapeSlow(ColliderId id, const TriggerShape& shape)
{
    if (!Check(id, "SetShape"))
        return;
    colliders_->StoreShape(id, Repaired(shape, "SetShape"));
    colliders_->MarkDirty(id);
}

const TriggerShape& TriggerWorld::Shape(ColliderId id) const
{
    static const TriggerShape none{};
    if (!Check(id, "Shape"))
        return none;
    return colliders_->Shape(id);
}

void TriggerWorld::SetEnabled(ColliderId id, bool enabled, std::vector<TriggerEvent>& exits)
{
    if (!Check(id, "SetEnabled") || colliders_->Enabled(id) == enabled)
        return;
    colliders_->SetEnabled(id, enabled);
    if (enabled)
    {
        colliders_->MarkDirty(id);
        return;
    }
    pairs_->EndPairsOf(id, exits, [](ColliderId, ColliderId) { return true; });
    broadPhase_->Unplace(id);
}

bool TriggerWorld::IsEnabled(ColliderId id) const
{
    return colliders_->Valid(id) && colliders_->Enabled(id);
}

void TriggerWorld::SetLayer(ColliderId id, int layer, std::vector<TriggerEvent>& exits)
{
    if (!Check(id, "SetLayer"))
        return;
    if (!LayerInRange(layer))
    {
        Log::Errorf("TriggerWorld::SetLayer: layer {} out of range", layer);
        return;
    }
    if (colliders_->HotOf(id).layer == layer)
        return;
    // The grid's entries name the layer, so the collider leaves the grid under its old one and
    // comes back under the new one with the next Step.
    if (broadPhase_->PlacementOf(id) == TriggerBroadPhase::Placement::Grid)
        broadPhase_->Unplace(id);
    colliders_->HotOf(id).layer = static_cast<std::uint8_t>(layer);
    pairs_->EndPairsOf(id, exits,
                       [this](ColliderId a, ColliderId b)
                       { return !layers_->On(colliders_->HotOf(a).layer, colliders_->HotOf(b).layer); });
    if (colliders_->Enabled(id))
        colliders_->MarkDirty(id);
}

int TriggerWorld::Layer(ColliderId id) const
{
    return colliders_->Valid(id) ? colliders_->HotOf(id).layer : -1;
}

void TriggerWorld::SetLayerCollision(int layerA, int layerB, bool collide)
{
    if (!LayerInRange(layerA) || !LayerInRange(layerB))
    {
        Log::Errorf("TriggerWorld::SetLayerCollision: layer pair ({}, {}) out of range", layerA, layerB);
        return;
    }
    if (layers_->On(layerA, layerB) == collide)
        return;
    layers_->Set(layerA, layerB, collide);
    // Pairs of unmoved colliders may start or stop here; the next Step looks at everything once.
    colliders_->MarkAllDirtyLater();
}

bool TriggerWorld::LayersCollide(int layerA, int layerB) const
{
    if (!LayerInRange(layerA) || !LayerInRange(layerB))
        return false;
    return layers_->On(layerA, layerB);
}

void TriggerWorld::IgnorePair(ColliderId a, ColliderId b, bool ignore, std::vector<TriggerEvent>& exits)
{
    if (!Check(a, "IgnorePair") || !Check(b, "IgnorePair") || a == b)
        return;
    if (!ignores_->Set(a, b, ignore))
        return;
    ignores_->Set(b, a, ignore);
    colliders_->HotOf(a).ignores = ignores_->Any(a);
    colliders_->HotOf(b).ignores = ignores_->Any(b);
    if (ignore)
    {
        if (pairs_->Drop(a, b))
            exits.push_back({std::min(a, b), std::max(a, b), false});
        return;
    }
    if (colliders_->Enabled(a) && colliders_->Enabled(b))
        colliders_->MarkDirty(a);
}

bool TriggerWorld::IsIgnored(ColliderId a, ColliderId b) const
{
    return colliders_->Valid(a) && colliders_->Valid(b) && a != b && ignores_->Ignored(a, b);
}

void TriggerWorld::Step(std::vector<TriggerEvent>& out)
{
    sweep_->Run(out);
}

void TriggerWorld::ForgetPair(ColliderId a, ColliderId b)
{
    if (!colliders_->Valid(a) || !colliders_->Valid(b))
        return;
    if (!pairs_->Drop(a, b))
        return;
    // Neither collider may move again, so the next Step must look at the pair explicitly.
    colliders_->MarkDirty(a);
}

bool TriggerWorld::IsTouching(ColliderId a, ColliderId b) const
{
    return colliders_->Valid(a) && colliders_->Valid(b) && pairs_->Contains(a, b);
}

void TriggerWorld::Query(const TriggerShape& shape, int layer, std::vector<ColliderId>& out) const
{
    if (layer >= MaxLayers)
    {
        Log::Errorf("TriggerWorld::Query: layer {} out of range", layer);
        return;
    }
    const std::uint32_t mask = layer < 0 ? 0xFFFFFFFFu : layers_->Mask(layer);
    broadPhase_->Query(TriggerSolid::Of(shape), mask, out);
}

std::size_t TriggerWorld::ColliderCount() const
{
    return colliders_->Count();
}

std::size_t TriggerWorld::CurrentPairCount() const
{
    return pairs_->Size();
}

bool TriggerWorld::Overlaps(const TriggerShape& a, const TriggerShape& b)
{
    return TriggerSolid::Overlaps(TriggerSolid::Of(a), TriggerSolid::Of(b));
}

} // namespace Engine
