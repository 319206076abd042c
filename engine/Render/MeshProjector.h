#pragma once
// The small 3D path: projects a mesh's triangles to target pixels, drops those facing away or
// crossing the near plane, sorts the rest far to near (painter's order) and shades them: Lambert
// per vertex from a light above-left of the viewer (or flat colour when unlit), main colour times
// tint times vertex colour, plus the material's "_AddColor". The base pass carries the main texture
// (or none); when the material has a "_Face" texture an overlay pass repeats the same triangles
// with it (lit, untinted), drawn after the whole base, as a face painted on a skin. Two passes are
// exact for meshes whose visible front faces do not overlap (a head, a ball); others may show the
// face through a nearer part. CPU only, no SDL.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Render/DrawItem.h"
#include "engine/Render/Rect.h"

namespace Engine
{

struct ProjectedMesh
{
    std::vector<Vertex2D> base;    // three vertices per triangle, in drawing order
    std::vector<Vertex2D> overlay; // same triangles, "_Face" texture coordinates; empty without one
    std::shared_ptr<Texture> baseTexture;
    std::shared_ptr<Texture> overlayTexture;
    std::size_t culled = 0;
};

class MeshProjector
{
public:
    // toPixels: local -> target pixels (divide by w); toView: local -> view space (the camera
    // looks along +z); orthographic: view direction is +z everywhere. With a visible rectangle (in
    // target pixels), a mesh whose projected points all lie outside it gives no triangles (all
    // counted culled) and is neither shaded nor sorted.
    void Project(const DrawItem& item, const Matrix4& toPixels, const Matrix4& toView, bool orthographic,
                 float nearClip, ProjectedMesh& out, const Rect* visible = nullptr);

private:
    struct Tri
    {
        float depth;
        std::uint32_t first; // index into the scratch vertices
    };
    // A mesh's local bounding box, kept per mesh and version: the off-view test projects its eight
    // corners instead of every point.
    struct Bounds
    {
        std::weak_ptr<const Mesh> mesh; // a new mesh at a freed one's address is not mistaken for it
        std::uint32_t version = 0;
        Vector3 lo{0.0f};
        Vector3 hi{0.0f};
    };
    const Bounds& BoundsOf(const std::shared_ptr<Mesh>& mesh);
    std::unordered_map<const Mesh*, Bounds> bounds_;
    std::vector<Vector4> pixel_;
    std::vector<Vector3> viewPos_;
    std::vector<Color> shade_;
    std::vector<Color> light_;
    std::vector<Tri> tris_;
};

} // namespace Engine
