/*
 * Each Draw replaces the copies kept from the frame before; only the frame count accumulates.
 */
#include "engine/Render/NullRenderBackend.h"

namespace Engine
{

void NullRenderBackend::Draw(const FrameDrawData& frame)
{
    items_.clear();
    for (const DrawItem* d : frame.list.Sorted())
        items_.push_back(*d);
    cameras_ = frame.cameras;
    screen_ = frame.screenSize;
    ++frames_;
}

} // namespace Engine
