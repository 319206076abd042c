#pragma once
// The headless back end: draws nothing, keeps a copy of the last frame's items (in drawing order)
// and camera views for tests to inspect, and counts frames.

#include <cstdint>
#include <vector>

#include "engine/Render/RenderBackend.h"

namespace Engine
{

class NullRenderBackend final : public RenderBackend
{
public:
    void Draw(const FrameDrawData& frame) override;

    const std::vector<DrawItem>& LastItems() const { return items_; }
    const std::vector<CameraView>& LastCameras() const { return cameras_; }
    Vector2 LastScreenSize() const { return screen_; }
    std::uint64_t Frames() const { return frames_; }

private:
    std::vector<DrawItem> items_;
    std::vector<CameraView> cameras_;
    Vector2 screen_{0.0f};
    std::uint64_t frames_ = 0;
};

} // namespace Engine
