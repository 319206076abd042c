/*
 * Checks meshes, derives smooth normals and builds two stock shapes. The builders fill positions,
 * normals, uvs and indices together, one attribute per position, so their results meet the rules
 * IsValid tests.
 */
#include "engine/Render/Mesh.h"

#include <cmath>

namespace Engine
{

bool Mesh::IsValid() const
{
    const std::size_t n = positions.size();
    if (indices.size() % 3 != 0)
        return false;
    for (std::uint32_t i : indices)
        if (i >= n)
            return false;
    // Attributes are optional as a whole but never partial, so code can look them up with a
    // position's index.
    auto fits = [n](std::size_t s) { return s == 0 || s == n; };
    return fits(normals.size()) && fits(uvs.size()) && fits(colors.size());
}

void Mesh::RecalculateNormals()
{
    normals.assign(positions.size(), Vector3(0.0f));
    // The bound skips one or two leftover indices at the end.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
    {
        const std::uint32_t i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (i0 >= positions.size() || i1 >= positions.size() || i2 >= positions.size())
            continue;
        // The unnormalised cross product weights each face by its area.
        const Vector3 n = glm::cross(positions[i1] - positions[i0], positions[i2] - positions[i0]);
        normals[i0] += n;
        normals[i1] += n;
        normals[i2] += n;
    }
    for (Vector3& n : normals)
    {
        const float len = glm::length(n);
        // Points with no triangle, or whose faces cancel out, have no direction to normalise and
        // get -z instead of a division by zero.
        n = len > Math::Epsilon ? n / len : Vector3(0.0f, 0.0f, -1.0f);
    }
    // The new version tells holders of derived data, such as the boxes in MeshProjector, that the
    // mesh was edited.
    MarkChanged();
}

std::shared_ptr<Mesh> Mesh::UvSphere(float radius, int rings, int sectors)
{
    // Fewer than two rings or three sectors would enclose no volume.
    rings = rings < 2 ? 2 : rings;
    sectors = sectors < 3 ? 3 : sectors;
    auto m = std::make_shared<Mesh>();
    m->name = "UvSphere";
    for (int r = 0; r <= rings; ++r)
    {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float polar = v * Math::Pi; // 0 at the top
        // Runs to sectors inclusive: the seam column is stored twice, once with u = 0 and once
        // with u = 1, so the texture does not run backwards across the last quad. 8 rings by 12
        // sectors give 9 * 13 = 117 points.
        for (int s = 0; s <= sectors; ++s)
        {
            const float u = static_cast<float>(s) / static_cast<float>(sectors);
            // u = 0.5 faces -z, towards a default camera, so a face texture centred in u looks at it.
            const float az = (u - 0.5f) * 2.0f * Math::Pi;
            const Vector3 n(std::sin(polar) * std::sin(az), std::cos(polar), -std::sin(polar) * std::cos(az));
            m->positions.push_back(n * radius);
            m->normals.push_back(n);
            m->uvs.emplace_back(u, v);
        }
    }
    const auto row = static_cast<std::uint32_t>(sectors + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < sectors; ++s)
        {
            // With 4 sectors a row has 5 points, so r = 1, s = 2 gives a = 7, b = 12 and the
            // triangles 7, 12, 8 and 8, 12, 13.
            const std::uint32_t a = static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            const std::uint32_t b = a + row;
            m->indices.insert(m->indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    return m;
}

std::shared_ptr<Mesh> Mesh::Quad()
{
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    m->positions = {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}};
    m->normals.assign(4, Vector3(0.0f, 0.0f, -1.0f));
    // The lower corners get v = 1 because v runs down the texture.
    m->uvs = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
    m->indices = {0, 2, 1, 0, 3, 2};
    return m;
}

} // namespace Engine
