/*
 * Turns one mesh into shaded, sorted 2D triangles. Project first tries to reject the whole mesh by
 * its cached box from BoundsOf, then transforms and shades each point into scratch arrays, picks
 * and sorts the triangles, and finally writes them out as vertices. The scratch arrays are members
 * so that their memory is reused between calls, which means one projector cannot serve two calls
 * at once.
 */
#include "engine/Render/MeshProjector.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine
{

namespace
{
// Towards the light, in view space: above, left and in front of the viewer.
const Vector3 LightDirection = glm::normalize(Vector3(-0.45f, 0.6f, -0.65f));
// The share of light that reaches points turned away from the light; the remaining 0.58 depends on
// the angle.
constexpr float Ambient = 0.42f;
} // namespace

const MeshProjector::Bounds& MeshProjector::BoundsOf(const std::shared_ptr<Mesh>& shared)
{
    // Forget the boxes of meshes that are gone, now and then.
    if (bounds_.size() > 4096)
        std::erase_if(bounds_, [](const auto& entry) { return entry.second.mesh.expired(); });
    const Mesh& mesh = *shared;
    // A new entry holds an empty weak pointer, so it fails the test below and gets computed.
    Bounds& b = bounds_[&mesh];
    // The version catches edits followed by MarkChanged; the pointer comparison catches another
    // mesh living at the same address.
    if (b.version == mesh.Version() && b.mesh.lock() == shared)
        return b;
    b.mesh = shared;
    b.version = mesh.Version();
    // Starts inside out, so the first point sets both ends.
    b.lo = Vector3(std::numeric_limits<float>::max());
    b.hi = Vector3(std::numeric_limits<float>::lowest());
    for (const Vector3& p : mesh.positions)
    {
        b.lo = glm::min(b.lo, p);
        b.hi = glm::max(b.hi, p);
    }
    return b;
}

void MeshProjector::Project(const DrawItem& item, const Matrix4& toPixels, const Matrix4& toView, bool orthographic,
                            float nearClip, ProjectedMesh& out, const Rect* visible)
{
    // Everything in out is reset first, so a caller can reuse one ProjectedMesh and an early
    // return leaves no triangles from the last call.
    out.base.clear();
    out.overlay.clear();
    out.culled = 0;
    out.baseTexture.reset();
    out.overlayTexture.reset();
    // The unchecked indexing below relies on IsValid having confirmed that indices are in range
    // and come in threes.
    if (!item.mesh || !item.mesh->IsValid())
        return;
    const Mesh& mesh = *item.mesh;
    const std::size_t n = mesh.positions.size();

    Color color = item.color;
    Vector3 add(0.0f);
    if (item.material)
    {
        color *= item.material->MainColor();
        // Without an "_AddColor" this is black and adds nothing.
        add = Vector3(item.material->GetColor("_AddColor"));
        out.baseTexture = item.material->MainTexture();
        out.overlayTexture = item.material->GetTexture("_Face");
    }
    // A texture cannot be placed without coordinates, so both are dropped and the mesh is drawn in
    // plain colour.
    const bool hasUv = mesh.uvs.size() == n;
    if (!hasUv)
    {
        out.baseTexture.reset();
        out.overlayTexture.reset();
    }

    if (visible != nullptr)
    {
        const Bounds& b = BoundsOf(item.mesh);
        Vector2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
        bool anyBehind = false;
        for (int corner = 0; corner < 8; ++corner)
        {
            // Each bit of corner picks the high or low end of one axis: 5 is binary 101 and gives
            // high x, low y, high z.
            const Vector3 c((corner & 1) ? b.hi.x : b.lo.x, (corner & 2) ? b.hi.y : b.lo.y, (corner & 4) ? b.hi.z : b.lo.z);
            const Vector4 p = toPixels * Vector4(c, 1.0f);
            // Dividing by a w of zero or below would throw the corner to infinity or mirror it, so
            // such corners stay out of lo and hi and rule out the rejection.
            anyBehind = anyBehind || p.w <= Math::Epsilon;
            if (p.w > Math::Epsilon)
            {
                lo = glm::min(lo, Vector2(p.x / p.w, p.y / p.w));
                hi = glm::max(hi, Vector2(p.x / p.w, p.y / p.w));
            }
        }
        // The box wholly off the visible rectangle: nothing of the mesh can show (a box reaching
        // behind the eye proves nothing, so such a mesh goes on to the per-triangle tests).
        if (!anyBehind &&
            (hi.x < visible->x || lo.x > visible->x + visible->width || hi.y < visible->y || lo.y > visible->y + visible->height))
        {
            out.culled = mesh.TriangleCount();
            out.baseTexture.reset();
            out.overlayTexture.reset();
            return;
        }
    }

    pixel_.resize(n);
    // Kept undivided here; the division by w waits until the vertices are written.
    for (std::size_t i = 0; i < n; ++i)
        pixel_[i] = toPixels * Vector4(mesh.positions[i], 1.0f);

    viewPos_.resize(n);
    shade_.resize(n);
    light_.resize(n);
    // The inverse transpose keeps normals perpendicular to their surface when the transform scales
    // the axes unequally.
    const glm::mat3 normalToView = glm::transpose(glm::inverse(glm::mat3(toView)));
    const bool hasNormals = mesh.normals.size() == n;
    for (std::size_t i = 0; i < n; ++i)
    {
        const Vector4 p(mesh.positions[i], 1.0f);
        viewPos_[i] = Vector3(toView * p);
        Color c = color;
        if (mesh.colors.size() == n)
            c *= mesh.colors[i];
        float k = 1.0f;
        if (item.lit && hasNormals)
        {
            const Vector3 nv = glm::normalize(normalToView * mesh.normals[i]);
            // A normal at 60 degrees to the light has a dot product of 0.5 and gets 0.42 + 0.58 *
            // 0.5 = 0.71.
            k = Ambient + (1.0f - Ambient) * std::max(0.0f, glm::dot(nv, LightDirection));
            c = Color(Vector3(c) * k, c.a);
        }
        // The face keeps its own colours: only light and the item's alpha reach it.
        light_[i] = Color(k, k, k, item.color.a);
        // The added colour comes after the light, so it shows equally on lit and shadowed sides;
        // alpha is left as it was.
        c = Color(glm::clamp(Vector3(c) + add, Vector3(0.0f), Vector3(1.0f)), c.a);
        shade_[i] = c;
    }

    tris_.clear();
    const std::vector<std::uint32_t>& idx = mesh.indices;
    for (std::uint32_t t = 0; t + 2 < idx.size(); t += 3)
    {
        const std::uint32_t i0 = idx[t], i1 = idx[t + 1], i2 = idx[t + 2];
        const Vector3& a = viewPos_[i0];
        const Vector3& b = viewPos_[i1];
        const Vector3& c = viewPos_[i2];
        // One point nearer than the near plane drops the whole triangle; nothing is clipped into
        // smaller ones. An orthographic view skips this test.
        if (!orthographic && (a.z < nearClip || b.z < nearClip || c.z < nearClip))
        {
            ++out.culled;
            continue;
        }
        // Facing from the mesh's own normals when it has them (winding-independent), else from
        // the triangle's winding as seen.
        Vector3 faceNormal = hasNormals ? normalToView * (mesh.normals[i0] + mesh.normals[i1] + mesh.normals[i2])
                                        : glm::cross(b - a, c - a);
        // The eye is the origin of view space, so the way from the triangle's centre to it is the
        // negated average of the corners.
        const Vector3 toEye = orthographic ? Vector3(0.0f, 0.0f, -1.0f) : -(a + b + c) / 3.0f;
        if (hasNormals && glm::dot(faceNormal, toEye) <= 0.0f)
        {
            ++out.culled;
            continue;
        }
        // Depth is the mean z of the corners, and t is the triangle's first place in mesh.indices,
        // from which the last loop fetches the points again.
        tris_.push_back(Tri{(a.z + b.z + c.z) / 3.0f, t});
    }
    // Far to near; equal depths keep mesh order.
    std::stable_sort(tris_.begin(), tris_.end(), [](const Tri& x, const Tri& y) { return x.depth > y.depth; });

    out.base.reserve(tris_.size() * 3);
    if (out.overlayTexture)
        out.overlay.reserve(tris_.size() * 3);
    // Walks the sorted list, so vertex order alone decides what covers what: nearer triangles are
    // written later.
    for (const Tri& tri : tris_)
        for (int k = 0; k < 3; ++k)
        {
            const std::uint32_t i = idx[tri.first + static_cast<std::uint32_t>(k)];
            const Vector4& p = pixel_[i];
            // Keeps the division finite for a w close to zero.
            const float w = std::fabs(p.w) > Math::Epsilon ? p.w : Math::Epsilon;
            const Vector2 uv = hasUv ? mesh.uvs[i] : Vector2(0.0f);
            out.base.push_back(Vertex2D{Vector2(p.x / w, p.y / w), shade_[i], uv});
            // Reuses the position just written, so both passes cover exactly the same pixels.
            if (out.overlayTexture)
                out.overlay.push_back(Vertex2D{out.base.back().position, light_[i], uv});
        }
}

} // namespace Engine
