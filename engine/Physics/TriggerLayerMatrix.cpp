/*
 * Writes a layer pair's bit in both rows, keeping the matrix symmetric; equal layers touch a
 * single bit.
 */
#include "engine/Physics/TriggerLayerMatrix.h"

namespace Engine
{

void TriggerLayerMatrix::Set(int a, int b, bool collide)
{
    const std::uint32_t bitA = 1u << a;
    const std::uint32_t bitB = 1u << b;
    if (collide)
    {
        rows_[a] |= bitB;
        rows_[b] |= bitA;
    }
    else
    {
        rows_[a] &= ~bitB;
        rows_[b] &= ~bitA;
    }
}

} // namespace Engine
