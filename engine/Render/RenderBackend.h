#pragma once
// Where a frame's sorted draw list goes. The RenderSystem calls Draw once per rendered frame with
// the list, the camera views (ascending depth) and the screen size; presenting the frame is the
// window's business, not the back end's.

#include <vector>

#include "engine/Render/CameraView.h"
#include "engine/Render/DrawList.h"

namespace Engine
{

class FontLibrary;

struct FrameDrawData
{
    const DrawList& list;
    const std::vector<CameraView>& cameras;
    Vector2 screenSize;
    FontLibrary& fonts;
};

class RenderBackend
{
public:
    virtual ~RenderBackend() = default;
    virtual void Draw(const FrameDrawData& frame) = 0;
};

} // namespace Engine
