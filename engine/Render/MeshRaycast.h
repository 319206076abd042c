#pragma once
// The three-dimensional ray cast the pointer needs to pick a drawn object: a ray against the
// triangles of every mesh renderer that is enabled on an active object, both faces counted, in
// world units. The nearest hit wins; its object is the renderer's. There are no 3D colliders: what
// is drawn is what can be hit; a renderer scaled to nothing covers nothing. Main thread only.

#include <limits>

#include "engine/Render/Ray.h"

namespace Engine
{

class GameObject;
class MeshRenderer;
class World;

struct MeshRaycastHit
{
    GameObject* gameObject = nullptr;
    MeshRenderer* renderer = nullptr;
    Vector3 point{0.0f};
    float distance = std::numeric_limits<float>::infinity();
};

class MeshRaycast
{
public:
    // Whether the ray meets any drawn triangle within maxDistance; the nearest one in hit.
    static bool Raycast(World& world, const Ray& ray, MeshRaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity());
    // The distance along the ray to the triangle (a, b, c), either face; none when it misses.
    static bool IntersectTriangle(const Ray& ray, const Vector3& a, const Vector3& b, const Vector3& c,
                                  float& distance);
};

} // namespace Engine
