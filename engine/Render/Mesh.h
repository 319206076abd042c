#pragma once
// Triangle meshes: positions, optional normals, uvs and colours (each empty or one per position),
// and indices, three per triangle. Shared by std::shared_ptr; MarkChanged() after edits.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Render/Color.h"

namespace Engine
{

class Mesh
{
public:
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs; // v runs down the texture, as image rows do
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;

    std::size_t TriangleCount() const { return indices.size() / 3; }
    // Indices a multiple of three and in range; each attribute empty or one per position.
    bool IsValid() const;
    // Smooth normals from the triangles (area-weighted).
    void RecalculateNormals();
    void MarkChanged() { ++version_; }
    std::uint32_t Version() const { return version_; }

    // A sphere of the radius with rings x sectors quads; u wraps once around, v from top to bottom.
    static std::shared_ptr<Mesh> UvSphere(float radius, int rings, int sectors);
    // A unit quad in the xy plane centred at the origin, facing -z (towards a default camera).
    static std::shared_ptr<Mesh> Quad();

private:
    std::uint32_t version_ = 1;
};

} // namespace Engine
