/*
 * Finds the nearest drawn triangle by testing those of each eligible renderer in turn. Raycast
 * takes the ray into the mesh's own space, so no vertex has to be transformed. IntersectTriangle
 * tests it there, and the meeting point goes back to world space, where distances compare across
 * renderers.
 */
#include "engine/Render/MeshRaycast.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"

namespace Engine
{

bool MeshRaycast::IntersectTriangle(const Ray& ray, const Vector3& a, const Vector3& b, const Vector3& c,
                                    float& distance)
{
    const Vector3 e1 = b - a;
    const Vector3 e2 = c - a;
    const Vector3 p = glm::cross(ray.direction, e2);
    const float det = glm::dot(e1, p);
    if (std::fabs(det) < 1e-12f)
        return false; // parallel to the triangle's plane
    const float inv = 1.0f / det;
    const Vector3 s = ray.origin - a;
    // u and v weigh b and c. With a (0,0,0), b (1,0,0), c (0,1,0) and a ray from (0.25,0.25,-2)
    // along +z, det is -1, u and v are 0.25 and t is 2.
    const float u = glm::dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f)
        return false;
    const Vector3 q = glm::cross(s, e1);
    const float v = glm::dot(ray.direction, q) * inv;
    if (v < 0.0f || u + v > 1.0f)
        return false;
    const float t = glm::dot(e2, q) * inv;
    if (t < 0.0f)
        return false;
    distance = t;
    return true;
}

bool MeshRaycast::Raycast(World& world, const Ray& ray, MeshRaycastHit& hit, float maxDistance)
{
    hit = MeshRaycastHit{};
    // A zero direction stays zero, which makes det 0 for every triangle, so the cast misses.
    const Vector3 dir = glm::length(ray.direction) > 0.0f ? glm::normalize(ray.direction) : ray.direction;
    for (MeshRenderer* renderer : world.FindObjectsOfType<MeshRenderer>(false))
    {
        const std::shared_ptr<Mesh>& mesh = renderer->GetMesh();
        if (!renderer->IsActiveAndEnabled() || !mesh || !mesh->IsValid())
            continue;
        // The ray in the mesh's own space; distances are measured back in world units.
        const Matrix4& toWorld = renderer->transform().LocalToWorld();
        // A renderer scaled to nothing (a closed mouth) covers no point and has no inverse.
        if (std::fabs(glm::determinant(glm::mat3(toWorld))) < 1e-12f)
            continue;
        const Matrix4 toLocal = glm::inverse(toWorld);
        Ray local;
        local.origin = Vector3(toLocal * Vector4(ray.origin, 1.0f));
        // Not normalised again: under a uniform scale of 2 its length is 0.5, so a step of `along`
        // still covers one world unit.
        local.direction = Vector3(toLocal * Vector4(dir, 0.0f));
        const std::vector<std::uint32_t>& idx = mesh->indices;
        for (std::size_t t = 0; t + 2 < idx.size(); t += 3)
        {
            float along = 0.0f;
            if (!IntersectTriangle(local, mesh->positions[idx[t]], mesh->positions[idx[t + 1]],
                                   mesh->positions[idx[t + 2]], along))
                continue;
            const Vector3 point = Vector3(toWorld * Vector4(local.origin + local.direction * along, 1.0f));
            const float distance = glm::dot(point - ray.origin, dir);
            // Negated as a whole so that a NaN distance is refused too; on a tie the triangle
            // found first stays.
            if (!(distance >= 0.0f && distance <= maxDistance && distance < hit.distance))
                continue;
            hit.distance = distance;
            hit.point = point;
            hit.renderer = renderer;
            hit.gameObject = &renderer->gameObject();
        }
    }
    return hit.gameObject != nullptr;
}

} // namespace Engine
