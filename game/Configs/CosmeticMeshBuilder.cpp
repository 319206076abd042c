/*
 * Builds vertex-coloured triangle meshes by sampling curved and flat surfaces on grids. Head,
 * Body, Tail and Part each start a new mesh and add closed solids to it: a placement function
 * turns recipe coordinates into mesh coordinates, and AppendGrid writes the vertices and
 * triangles. FaceOutwards then settles the winding of a solid, which has to happen before the next
 * one is added. Normals are recalculated last, after every winding is settled. Solids are not
 * welded together, so overlapping ones stay separate surfaces.
 */
#include "game/Configs/CosmeticMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/geometric.hpp>

namespace Nemora
{

namespace
{
using Engine::Color;
using Engine::Vector3;

constexpr float Tau = 2.0f * Engine::Math::Pi;
constexpr int SurfaceRings = 16;
constexpr int SurfaceSectors = 32;
// A body segment is drawn dozens of times per worm and small on screen: a quarter of the head's
// triangles keeps it round and a long worm's frame affordable on the software renderer.
constexpr int BodyRings = 8;
constexpr int BodySectors = 16;

// A (rows x cols) grid of quads over (u around, v from start to end); pos and colour get (u, v).
// Appends vertices and triangles; the caller fixes the orientation of the whole solid.
void AppendGrid(Engine::Mesh& mesh, int rows, int cols, const std::function<Vector3(float, float)>& pos,
                const std::function<Color(float, float)>& colour)
{
    // Indices count from the vertices already present, so a grid can join a mesh that holds other
    // solids. The edges u = 0 and u = 1 get their own vertices even where they meet in space,
    // because their uvs differ. A 16 x 32 grid thus has 17 x 33 = 561 vertices and 1024 triangles.
    // Both counts are divisors and must be at least 1.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (int i = 0; i <= rows; ++i)
        for (int j = 0; j <= cols; ++j)
        {
            const float u = static_cast<float>(j) / static_cast<float>(cols);
            const float v = static_cast<float>(i) / static_cast<float>(rows);
            mesh.positions.push_back(pos(u, v));
            mesh.colors.push_back(colour(u, v));
            mesh.uvs.emplace_back(u, v);
        }
    const auto stride = static_cast<std::uint32_t>(cols + 1);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(rows); ++i)
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(cols); ++j)
        {
            const std::uint32_t a = base + i * stride + j;
            const std::uint32_t b = a + stride;
            mesh.indices.insert(mesh.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
}

// Turns the triangles from `firstIndex` on so that the solid they close has a positive signed volume
// (faces pointing outwards), whatever mirroring the transforms did. For a closed surface the sum does
// not depend on the reference point; `centre` only keeps the numbers small.
void FaceOutwards(Engine::Mesh& mesh, std::size_t firstIndex, Vector3 centre)
{
    // The sum is six times the signed volume, and just its sign is used. It runs to the end of the
    // index list, so a second solid added before this call would share one verdict with the first.
    // ToMesh reflects z and mirroring reflects x as well, so the winding differs between the two
    // cases and is measured here.
    double volume = 0.0;
    for (std::size_t t = firstIndex; t + 2 < mesh.indices.size(); t += 3)
    {
        const Vector3 a = mesh.positions[mesh.indices[t]] - centre;
        const Vector3 b = mesh.positions[mesh.indices[t + 1]] - centre;
        const Vector3 c = mesh.positions[mesh.indices[t + 2]] - centre;
        volume += static_cast<double>(glm::dot(a, glm::cross(b, c)));
    }
    if (volume < 0.0)
        for (std::size_t t = firstIndex; t + 2 < mesh.indices.size(); t += 3)
            std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
}

Color Mix(const Color& a, const Color& b, float t)
{
    return a + (b - a) * Engine::Math::Clamp01(t);
}

Color PaintAt(const MeshPrimitive& p, float heightFraction)
{
    switch (p.Paint)
    {
    case EPrimitivePaint::Gradient:
        return Mix(p.Color, p.Color2, heightFraction);
    case EPrimitivePaint::Bands:
    {
        const int bands = std::max(1, p.Bands);
        const int band = std::min(bands - 1, static_cast<int>(heightFraction * static_cast<float>(bands)));
        return band % 2 == 0 ? p.Color : p.Color2;
    }
    case EPrimitivePaint::Solid:
        break;
    }
    return p.Color;
}

// Local solid (recipe frame, centred on the origin, unrotated) -> mesh frame.
std::function<Vector3(Vector3)> Placement(const MeshPrimitive& p, bool mirrored)
{
    // The product applies the x turn first, then y, then z. Mirroring follows turning and moving,
    // so it reflects the placed solid in the plane x = 0: a centre at (0.6, 0.2, 0.1) lands at
    // (-0.6, 0.2, -0.1) in the mesh frame.
    const Engine::Quaternion rotation =
        glm::angleAxis(p.Rotation.z * Engine::Math::Deg2Rad, Vector3(0, 0, 1)) *
        glm::angleAxis(p.Rotation.y * Engine::Math::Deg2Rad, Vector3(0, 1, 0)) *
        glm::angleAxis(p.Rotation.x * Engine::Math::Deg2Rad, Vector3(1, 0, 0));
    return [rotation, centre = p.Center, mirrored](Vector3 local)
    {
        Vector3 r = centre + rotation * local;
        if (mirrored)
            r.x = -r.x;
        return CosmeticMeshBuilder::ToMesh(r);
    };
}

// Unit direction of the ellipsoid grid point (u around the up axis, v from top to bottom).
Vector3 SphereDirection(float u, float v)
{
    // The first and last rows shrink to the poles, so one triangle of each quad there has
    // practically no area and adds nothing to the volume.
    const float theta = v * Engine::Math::Pi;
    const float phi = u * Tau;
    return {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
}

void AppendEllipsoid(Engine::Mesh& mesh, Vector3 radii, const std::function<Vector3(Vector3)>& place,
                     const std::function<Color(Vector3)>& colourOfDirection, int rings = SurfaceRings,
                     int sectors = SurfaceSectors)
{
    // The colour function gets the direction before the radii stretch it, so pattern limits fall
    // at the same directions on a long head as on a round one.
    AppendGrid(
        mesh, rings, sectors, [&](float u, float v) { return place(radii * SphereDirection(u, v)); },
        [&](float u, float v) { return colourOfDirection(SphereDirection(u, v)); });
}
} // namespace

Vector3 CosmeticMeshBuilder::HeadRadii(EHeadShape shape)
{
    switch (shape)
    {
    case EHeadShape::Long:
        return {0.5f, 0.66f, 0.46f};
    case EHeadShape::Wide:
        return {0.64f, 0.52f, 0.46f};
    case EHeadShape::Bean:
        return {0.56f, 0.6f, 0.54f};
    case EHeadShape::Round:
        break;
    }
    return {0.56f, 0.56f, 0.5f};
}

// The direction must have length 1. The pattern is chosen first and the belly blended over it:
// nothing at z = -0.35, half at -0.55, full from -0.75 down. Split, Checker and Gradient ignore
// the pattern width.
Color CosmeticMeshBuilder::SkinColour(const SkinRecipe& skin, Vector3 d)
{
    const float w = skin.PatternWidth;
    Color c = skin.Main;
    switch (skin.Pattern)
    {
    case ESkinPattern::Spine:
        if (std::fabs(d.x) < w && d.z > -0.2f)
            c = skin.Second;
        break;
    case ESkinPattern::Twin:
        if (std::fabs(std::fabs(d.x) - 0.55f) < w * 0.5f && d.z > -0.3f)
            c = skin.Second;
        break;
    case ESkinPattern::Scales:
        if (d.y > 0.45f && d.y < 0.45f + 2.0f * w)
            c = skin.Second;
        break;
    case ESkinPattern::Spots:
    {
        // A spot covers the directions within 1.5 * width radians of its centre, tested by cosine,
        // which falls as the angle grows. A width of 0.2 gives 0.3 radians and a limit of about
        // 0.955; from 0.8 up the spots stop growing.
        const float reach = std::cos(std::min(1.2f, 1.5f * w));
        for (float side : {-1.0f, 1.0f})
            if (glm::dot(d, glm::normalize(Vector3(0.45f * side, 0.5f, 0.72f))) > reach)
                c = skin.Second;
        break;
    }
    case ESkinPattern::Rim:
        if (d.z < w && d.z > -0.5f)
            c = skin.Second;
        break;
    case ESkinPattern::Split:
        if (d.x > 0.0f)
            c = skin.Second;
        break;
    case ESkinPattern::Checker:
        if ((d.x > 0.0f) != (d.y > 0.0f))
            c = skin.Second;
        break;
    case ESkinPattern::Gradient:
        c = Mix(skin.Main, skin.Second, (1.0f - d.y) * 0.5f);
        break;
    case ESkinPattern::Solid:
        break;
    }
    // A lighter belly underneath, blended in so the side view shows a soft edge.
    if (d.z < -0.35f)
        c = Mix(c, skin.Belly, (-0.35f - d.z) / 0.4f);
    return c;
}

void CosmeticMeshBuilder::AppendPrimitive(Engine::Mesh& mesh, const MeshPrimitive& p, bool mirrored)
{
    const std::size_t firstIndex = mesh.indices.size();
    const auto place = Placement(p, mirrored);
    switch (p.Shape)
    {
    case EPrimitiveShape::Ellipsoid:
        AppendEllipsoid(
            mesh, p.Radii, place, [&](Vector3 d) { return PaintAt(p, (d.z + 1.0f) * 0.5f); }, 10, 18);
        break;
    case EPrimitiveShape::Frustum:
    {
        // The radii reach the corners, not the flat sides: 4 sides with a radius of 0.5 lie about
        // 0.354 from the axis. Local z starts at 0 on the base, so the recipe's Center is the
        // middle of the base, not of the solid.
        const int sides = std::clamp(p.Sides, 3, 48);
        auto ring = [&](float u, float radius, float z)
        {
            // A quarter turn less so that four sides stand square to the axes.
            const float phi = u * Tau + Engine::Math::Pi / static_cast<float>(sides);
            return place(Vector3(radius * std::cos(phi), radius * std::sin(phi), z));
        };
        // Bottom cap, then each band of the side (its own vertices, so band edges stay crisp), then top.
        AppendGrid(
            mesh, 1, sides, [&](float u, float v) { return ring(u, p.Bottom * v, 0.0f); },
            [&](float, float) { return PaintAt(p, 0.0f); });
        const int bands = p.Paint == EPrimitivePaint::Bands ? std::clamp(p.Bands, 1, 16) : 1;
        for (int b = 0; b < bands; ++b)
        {
            const float h0 = static_cast<float>(b) / static_cast<float>(bands);
            const float h1 = static_cast<float>(b + 1) / static_cast<float>(bands);
            // The colour is taken at the middle of the band, away from the limits where rounding
            // could pick its neighbour. Of 4 bands, band 1 spans 0.25 to 0.5; its middle, 0.375,
            // gives 1.5, so band 1 and Color2.
            const float mid = (h0 + h1) * 0.5f;
            AppendGrid(
                mesh, 1, sides,
                [&](float u, float v)
                {
                    const float h = h0 + (h1 - h0) * v;
                    return ring(u, p.Bottom + (p.Top - p.Bottom) * h, p.Height * h);
                },
                [&](float, float v) {
                    return p.Paint == EPrimitivePaint::Bands ? PaintAt(p, mid)
                                                             : PaintAt(p, h0 + (h1 - h0) * v);
                });
        }
        // The grids follow one outline from the axis outwards, up the side and back to the axis,
        // so they share a winding and a single flip puts the whole solid right. Reversing v in one
        // of them would break that.
        AppendGrid(
            mesh, 1, sides, [&](float u, float v) { return ring(u, p.Top * (1.0f - v), p.Height); },
            [&](float, float) { return PaintAt(p, 1.0f); });
        FaceOutwards(mesh, firstIndex, place(Vector3(0.0f, 0.0f, p.Height * 0.5f)));
        return;
    }
    case EPrimitiveShape::Torus:
        AppendGrid(
            mesh, 10, 24,
            [&](float u, float v)
            {
                // Both u (round the ring) and v (round the tube) close on themselves, so no caps
                // are needed. A Ring of 0.5 and a Tube of 0.1 reach from 0.4 to 0.6 from the axis.
                const float phi = u * Tau;
                const float psi = v * Tau;
                const float r = p.Ring + p.Tube * std::cos(psi);
                return place(Vector3(r * std::cos(phi), r * std::sin(phi), p.Tube * std::sin(psi)));
            },
            [&](float, float v) { return PaintAt(p, 0.5f + 0.5f * std::sin(v * Tau)); });
        break;
    }
    FaceOutwards(mesh, firstIndex, place(Vector3(0.0f)));
}

std::shared_ptr<Engine::Mesh> CosmeticMeshBuilder::Head(const SkinRecipe& skin)
{
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->name = "SK_Head_" + skin.UID;
    const MeshPrimitive shell; // centred, unturned
    const auto place = Placement(shell, false);
    const std::size_t first = mesh->indices.size();
    AppendEllipsoid(*mesh, HeadRadii(skin.Head), place, [&](Vector3 d) { return SkinColour(skin, d); });
    // The shell is settled before the extras go in; AppendPrimitive settles each of those by
    // itself. Extras keep their own paint and take nothing from the skin's pattern.
    FaceOutwards(*mesh, first, Vector3(0.0f));
    for (const MeshPrimitive& extra : skin.Extras)
        AppendPrimitive(*mesh, extra);
    mesh->RecalculateNormals();
    return mesh;
}

std::shared_ptr<Engine::Mesh> CosmeticMeshBuilder::Body(const SkinRecipe& skin)
{
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->name = "SK_Body_" + skin.UID;
    const MeshPrimitive shell;
    AppendEllipsoid(*mesh, BodyRadii, Placement(shell, false),
                    [&](Vector3 d) { return SkinColour(skin, d); }, BodyRings, BodySectors);
    FaceOutwards(*mesh, 0, Vector3(0.0f));
    mesh->RecalculateNormals();
    return mesh;
}

std::vector<MeshPrimitive> CosmeticMeshBuilder::TailSolids(const SkinRecipe& skin)
{
    // Frustums rise along their own z; a quarter turn about x lays them along -y, behind the body.
    auto cone = [&](float bottom, float top, float height, float startY)
    {
        // The turn takes local (x, y, z) to (x, -z, y), so the base stays at startY and the tip
        // lies at startY - height: a Taper runs from y = 0 to -1.3, with Main at the body and
        // Second at the tip.
        MeshPrimitive p;
        p.Shape = EPrimitiveShape::Frustum;
        p.Center = Vector3(0.0f, startY, 0.0f);
        p.Rotation = Vector3(90.0f, 0.0f, 0.0f);
        p.Bottom = bottom;
        p.Top = top;
        p.Height = height;
        p.Sides = 24;
        p.Paint = EPrimitivePaint::Gradient;
        p.Color = skin.Main;
        p.Color2 = skin.Second;
        return p;
    };
    switch (skin.Tail)
    {
    case ETailShape::None:
        return {};
    case ETailShape::Taper:
        return {cone(0.42f, 0.06f, 1.3f, 0.0f)};
    case ETailShape::Spike:
        return {cone(0.32f, 0.02f, 1.9f, 0.0f)};
    case ETailShape::Fin:
    {
        // The fin spans y = -0.05 to -1.05 and overlaps the cone, which ends at -0.5, so no gap
        // shows. It is not turned, so its gradient rises along z, from Second below to Main on
        // top.
        MeshPrimitive fin;
        fin.Center = Vector3(0.0f, -0.55f, 0.0f);
        fin.Radii = Vector3(0.62f, 0.5f, 0.1f);
        fin.Paint = EPrimitivePaint::Gradient;
        fin.Color = skin.Second;
        fin.Color2 = skin.Main;
        return {cone(0.4f, 0.2f, 0.5f, 0.0f), fin};
    }
    case ETailShape::Bulb:
    {
        // The ball spans y = -0.67 to -1.23 and so swallows the cone's end at -0.8.
        MeshPrimitive ball;
        ball.Center = Vector3(0.0f, -0.95f, 0.0f);
        ball.Radii = Vector3(0.28f);
        ball.Color = skin.Accent;
        return {cone(0.4f, 0.14f, 0.8f, 0.0f), ball};
    }
    }
    return {};
}

std::shared_ptr<Engine::Mesh> CosmeticMeshBuilder::Tail(const SkinRecipe& skin)
{
    const std::vector<MeshPrimitive> solids = TailSolids(skin);
    if (solids.empty())
        return nullptr;
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->name = "SK_Tail_" + skin.UID;
    for (const MeshPrimitive& p : solids)
        AppendPrimitive(*mesh, p);
    mesh->RecalculateNormals();
    return mesh;
}

std::shared_ptr<Engine::Mesh> CosmeticMeshBuilder::Part(const PartRecipe& part, std::string name)
{
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->name = std::move(name);
    // With Mirror set each solid is added twice, so one centred on x = 0 overlaps its own twin. An
    // empty list gives a mesh without triangles, not null as Tail does.
    for (const MeshPrimitive& p : part.Parts)
    {
        AppendPrimitive(*mesh, p, false);
        if (part.Mirror)
            AppendPrimitive(*mesh, p, true);
    }
    mesh->RecalculateNormals();
    return mesh;
}

} // namespace Nemora
