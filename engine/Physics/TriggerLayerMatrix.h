#pragma once
// Which layers' colliders may meet: a symmetric matrix of MaxLayers bits per layer, all off at
// first.
// Contract: layers are in [0, MaxLayers); the caller checks them. Mask(l) has bit m set exactly when
// layers l and m collide.

#include <cstdint>

#include "engine/Physics/TriggerWorld.h"

namespace Engine
{

class TriggerLayerMatrix
{
  public:
    std::uint32_t Mask(int layer) const { return rows_[layer]; }
    bool On(int a, int b) const { return (rows_[a] >> b) & 1u; }
    void Set(int a, int b, bool collide);

  private:
    std::uint32_t rows_[MaxLayers] = {};
};

} // namespace Engine
