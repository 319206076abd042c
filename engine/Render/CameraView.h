#pragma once
// What a back end needs of one camera for one frame, computed by the RenderSystem: the matrices,
// the pixel rectangle it draws into (origin bottom-left), how it clears, which object layers it
// sees. Cameras draw in ascending depth; only world-space items pass through cameras.

#include <cstdint>

#include "engine/Render/Color.h"
#include "engine/Render/Rect.h"

namespace Engine
{

struct CameraView
{
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Matrix4 viewProjection{1.0f};
    Rect pixelRect;            // screen pixels, origin bottom-left
    bool orthographic = true;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Vector3 position{0.0f};
    Vector3 forward{0.0f, 0.0f, 1.0f};
    bool clearColor = true;
    Color background{0.0f, 0.0f, 0.0f, 1.0f};
    std::uint32_t cullingMask = ~0u; // bit n: object layer n is drawn
    int depth = 0;

    // Screen pixels per world unit at a distance from the camera (orthographic: any distance).
    float PixelsPerUnit(float distance) const;
    // World point to screen: x, y pixels (origin bottom-left), z distance along the view direction.
    Vector3 WorldToScreen(const Vector3& world) const;
    // Screen x, y and a distance along the view direction back to the world.
    Vector3 ScreenToWorld(const Vector3& screen) const;
    bool Sees(int objectLayer) const
    {
        return objectLayer >= 0 && objectLayer < 32 && (cullingMask & (1u << objectLayer)) != 0;
    }
};

} // namespace Engine
