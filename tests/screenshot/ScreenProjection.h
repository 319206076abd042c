#pragma once
// Where the replayed world's meshes fall on the screen, for the screenshot checkers of 3D scenes.
#include "engine/Core/GameObject.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/Rect.h"

namespace ScreenProjection
{

// The screen rect that a mesh's vertices span.
inline Engine::Rect Projected(const Engine::Camera& cam, const Engine::MeshRenderer& r)
{
    Engine::Vector2 lo(1e9f), hi(-1e9f);
    const Engine::Matrix4& toWorld = r.transform().LocalToWorld();
    for (const Engine::Vector3& p : r.GetMesh()->positions)
    {
        const Engine::Vector3 s = cam.WorldToScreenPoint(Engine::Vector3(toWorld * Engine::Vector4(p, 1.0f)));
        lo = glm::min(lo, Engine::Vector2(s));
        hi = glm::max(hi, Engine::Vector2(s));
    }
    return Engine::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace ScreenProjection
