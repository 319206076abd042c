/*
 * Describes cosmetic icons as lists of vector layers; no pixels are painted here. Positions and
 * sizes are fractions of a square canvas with y running down, and layers are appended from back to
 * front, so the order of the push_back calls decides what covers what. A skin becomes a fixed worm
 * pose coloured by its recipe. A part's solids are meshed, projected to flat outlines, fitted
 * together into the canvas and sorted by depth. A face is its own layers laid over a plain head.
 */
#include "game/Configs/CosmeticIconPainter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Art/ArtPainter.h"
#include "game/Configs/CosmeticMeshBuilder.h"

namespace Nemora
{

namespace
{
using Engine::ArtLayer;
using Engine::ArtPaint;
using Engine::ArtPaintKind;
using Engine::ArtShape;
using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

// Scales the colour channels and leaves alpha alone, so 0.5 with k 0.8 becomes 0.4. The clamp
// keeps a k above 1 within range.
Color Shade(const Color& c, float k)
{
    return Color(glm::clamp(glm::vec3(c) * k, 0.0f, 1.0f), c.a);
}
// Moves each channel the given share of its way to 1: 0.4 with 0.25 becomes 0.55. Channels that
// start within 0 to 1 stay there, so no clamp is needed.
Color Tint(const Color& c, float towardsWhite)
{
    return Color(glm::vec3(c) + (glm::vec3(1.0f) - glm::vec3(c)) * towardsWhite, c.a);
}

Engine::ArtRecipe Canvas(std::string name)
{
    Engine::ArtRecipe r;
    r.name = std::move(name);
    r.width = CosmeticIconPainter::IconSize;
    r.height = CosmeticIconPainter::IconSize;
    return r;
}

ArtLayer Circle(Vector2 centre, float radius, ArtPaint paint)
{
    ArtLayer l;
    l.shape = ArtShape::Circle;
    l.center = centre;
    l.radius = radius;
    l.paint = paint;
    return l;
}

ArtPaint Solid(const Color& c)
{
    ArtPaint p;
    p.kind = ArtPaintKind::Solid;
    p.color = c;
    return p;
}

// A ball lit from the upper left.
ArtPaint Ball(const Color& c, Vector2 centre, float radius)
{
    ArtPaint p;
    p.kind = ArtPaintKind::Radial;
    p.color = Tint(c, 0.25f);
    p.color2 = Shade(c, 0.8f);
    p.from = centre - Vector2(radius * 0.35f);
    // The highlight sits 0.35 radii left of and above the centre, about 0.495 radii away, so the
    // far rim is about 1.495 radii from it. A gradient radius of 1.5 therefore just spans the
    // whole ball.
    p.radius = radius * 1.5f;
    return p;
}

// The segment's paint for the skin's pattern (as far as a flat icon can tell it).
ArtPaint SegmentPaint(const SkinRecipe& s, Vector2 centre, float radius)
{
    // Starts as the lit ball, and a pattern overwrites the kind and the fields it needs. Patterns
    // without a case keep the ball; SkinIcon draws Rim through the outline and Spine and Twin as
    // lines.
    ArtPaint p = Ball(s.Main, centre, radius);
    switch (s.Pattern)
    {
    case ESkinPattern::Spots:
        p.kind = ArtPaintKind::Dots;
        p.color = s.Second;
        p.color2 = s.Main;
        p.spacing = radius * 0.9f;
        // The clamp holds the dot radius to at most 0.45 radii, half of the 0.9 spacing. With
        // radius 0.13 and width 0.3 the spacing is 0.117 and the dot radius about 0.035.
        p.dotRadius = radius * std::clamp(s.PatternWidth, 0.1f, 0.5f) * 0.9f;
        break;
    case ESkinPattern::Scales:
    case ESkinPattern::Checker:
        p.kind = ArtPaintKind::Stripes;
        p.color = s.Main;
        p.color2 = s.Second;
        p.angle = s.Pattern == ESkinPattern::Scales ? 45.0f : 0.0f;
        p.width = radius * 0.45f;
        break;
    case ESkinPattern::Split:
    case ESkinPattern::Gradient:
        p.kind = ArtPaintKind::Linear;
        p.color = s.Main;
        p.color2 = s.Second;
        p.from = centre - Vector2(radius, 0.0f);
        p.to = centre + Vector2(radius, 0.0f);
        break;
    default:
        break;
    }
    return p;
}

// Convex hull (counter-clockwise on screen) of the points.
std::vector<Vector2> Hull(std::vector<Vector2> pts)
{
    std::sort(pts.begin(), pts.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // unique only removes neighbours, so it relies on the sort above, as do the two passes below,
    // which walk the points from left to right and back.
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3)
        return pts;
    auto cross = [](Vector2 o, Vector2 a, Vector2 b)
    { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<Vector2> h(2 * pts.size());
    std::size_t k = 0;
    for (const Vector2& p : pts)
    {
        // Drops the last point while it makes no strict left turn. For (0,0), (1,0), (2,0) the
        // cross product is 0, so the middle point goes and straight edges keep only their ends.
        while (k >= 2 && cross(h[k - 2], h[k - 1], p) <= 0.0f)
            --k;
        h[k++] = p;
    }
    // The way back starts at the last point but one, since the last already ends the first chain.
    // t keeps the popping from eating into that chain.
    for (std::size_t i = pts.size() - 1, t = k + 1; i-- > 0;)
    {
        while (k >= t && cross(h[k - 2], h[k - 1], pts[i]) <= 0.0f)
            --k;
        h[k++] = pts[i];
    }
    // The second pass ends on the starting point again, so the final entry is cut. The corners of
    // a square leave 5 entries here and 4 after the cut; points all on one line leave 2.
    h.resize(k - 1);
    return h;
}

struct Silhouette
{
    std::vector<Vector2> points; // icon space, y down
    float depth = 0.0f;          // larger is nearer the viewer
    // Kept with the outline so that its colours and band count are still at hand after the shapes
    // have been sorted.
    MeshPrimitive solid;
};

// Front view a little from above: the viewer looks along -y, tilted 25 degrees down.
Silhouette Project(const MeshPrimitive& solid, bool mirrored)
{
    Engine::Mesh mesh;
    CosmeticMeshBuilder::AppendPrimitive(mesh, solid, mirrored);
    constexpr float tilt = 25.0f * Engine::Math::Deg2Rad;
    Silhouette s;
    s.solid = solid;
    std::vector<Vector2> pts;
    pts.reserve(mesh.positions.size());
    double depth = 0.0;
    for (const Vector3& m : mesh.positions)
    {
        const float up = -m.z; // mesh frame back to "up"
        // The tilt turns the point about the x axis, so x passes through unchanged and only y and
        // up are mixed. y becomes the depth and upView the height, which is negated below because
        // icon space runs downwards.
        const float y = m.y * std::cos(tilt) - up * std::sin(tilt);
        const float upView = m.y * std::sin(tilt) + up * std::cos(tilt);
        pts.emplace_back(m.x, -upView);
        depth += y;
    }
    // One mean depth stands for the whole solid, so solids are ordered as units. An empty mesh
    // gets 0 in place of a division by zero, and its outline is empty.
    s.depth = mesh.positions.empty() ? 0.0f
                                     : static_cast<float>(depth / static_cast<double>(mesh.positions.size()));
    s.points = Hull(std::move(pts));
    return s;
}

// A polygon layer through icon-space points, placed by the fit (scale and offset into canvas units).
ArtLayer PolygonLayer(const std::vector<Vector2>& icon, float scale, Vector2 offset)
{
    ArtLayer l;
    l.shape = ArtShape::Polygon;
    Vector2 lo(1e9f), hi(-1e9f);
    std::vector<Vector2> canvas;
    canvas.reserve(icon.size());
    for (const Vector2& p : icon)
    {
        canvas.push_back(p * scale + offset);
        lo = glm::min(lo, canvas.back());
        hi = glm::max(hi, canvas.back());
    }
    l.center = (lo + hi) * 0.5f;
    // The points are stored relative to the centre in units of this radius. A box 0.4 wide and 0.2
    // high gets radius 0.2, with x within 1 and y within 0.5 of the centre. The floor prevents a
    // division by zero when all points coincide.
    l.radius = std::max(1e-3f, std::max(hi.x - lo.x, hi.y - lo.y) * 0.5f);
    // The painter takes at most 64 points; a hull of a round solid has a few dozen, thinned evenly.
    const std::size_t step =
        (canvas.size() + Engine::ArtPainter::MaxPoints - 1) / Engine::ArtPainter::MaxPoints;
    // The step is the count divided by the limit, rounded up: with a limit of 64, 64 points give
    // step 1 and all stay, while 65 give step 2 and 33 stay.
    for (std::size_t i = 0; i < canvas.size(); i += std::max<std::size_t>(1, step))
        l.points.push_back((canvas[i] - l.center) / l.radius);
    return l;
}
} // namespace

Engine::ArtRecipe CosmeticIconPainter::SkinIcon(const SkinRecipe& s, std::string name)
{
    Engine::ArtRecipe r = Canvas(std::move(name));
    // A worm crawling up and to the right: tail at the lower left, head at the upper right.
    const Vector2 dir = glm::normalize(Vector2(1.0f, -1.0f));
    const float segment = 0.13f;
    const Vector2 headCentre(0.68f, 0.32f);
    const Color outline = Shade(s.Main, 0.55f);
    if (s.Tail != ETailShape::None)
    {
        ArtLayer tail;
        tail.shape = ArtShape::Polygon;
        // The base is the centre of the rearmost body circle, which is drawn later and hides the
        // joint. That circle's radius is 0.13, so a length of 0.22 shows 0.09 of the spike, while
        // a length of 0.13 only reaches the edge, where Bulb and Fin add a circle.
        const Vector2 base = headCentre - dir * (segment * 1.2f * 4.0f);
        const Vector2 side(-dir.y, dir.x);
        const float length =
            s.Tail == ETailShape::Spike ? 0.22f : (s.Tail == ETailShape::Taper ? 0.17f : 0.13f);
        const Vector2 tip = base - dir * length;
        tail.center = (base + tip) * 0.5f;
        tail.radius = length;
        for (Vector2 p : {base + side * segment * 0.8f, tip, base - side * segment * 0.8f})
            tail.points.push_back((p - tail.center) / tail.radius);
        tail.paint = Solid(s.Second);
        tail.outline = 0.012f;
        tail.outlineColor = outline;
        r.layers.push_back(tail);
        if (s.Tail == ETailShape::Bulb || s.Tail == ETailShape::Fin)
        {
            ArtLayer end =
                Circle(tip, segment * (s.Tail == ETailShape::Fin ? 0.7f : 0.55f),
                       Ball(s.Tail == ETailShape::Bulb ? s.Accent : s.Second, tip, segment * 0.6f));
            end.outline = 0.012f;
            end.outlineColor = outline;
            r.layers.push_back(end);
        }
    }
    // Runs from the tail towards the head so that each circle overlaps the one behind it. The
    // centres are 0.156 apart and the circles 0.26 wide, which leaves no gaps.
    for (int i = 4; i >= 1; --i)
    {
        const Vector2 c = headCentre - dir * (segment * 1.2f * static_cast<float>(i));
        ArtLayer body = Circle(c, segment, SegmentPaint(s, c, segment));
        body.outline = s.Pattern == ESkinPattern::Rim ? 0.028f : 0.012f;
        body.outlineColor = s.Pattern == ESkinPattern::Rim ? s.Second : outline;
        r.layers.push_back(body);
    }
    if (s.Pattern == ESkinPattern::Spine || s.Pattern == ESkinPattern::Twin)
    {
        const Vector2 side(-dir.y, dir.x);
        const std::vector<float> offsets =
            s.Pattern == ESkinPattern::Spine ? std::vector<float>{0.0f} : std::vector<float>{-0.55f, 0.55f};
        for (float o : offsets)
        {
            ArtLayer line;
            line.shape = ArtShape::Line;
            // The line starts 0.65 behind the head's centre, within the last body circle, and
            // stops at 0.13. The head has radius 0.1625 and is added afterwards, so it covers the
            // front ends, also those of Twin at 0.0715 to either side.
            line.from = headCentre - dir * (segment * 5.0f) + side * (o * segment);
            line.to = headCentre - dir * (segment * 1.0f) + side * (o * segment);
            line.thickness = std::max(0.02f, segment * s.PatternWidth);
            line.paint = Solid(s.Second);
            r.layers.push_back(line);
        }
    }
    const float headRadius = segment * 1.25f;
    ArtLayer head = Circle(headCentre, headRadius, SegmentPaint(s, headCentre, headRadius));
    head.outline = 0.014f;
    head.outlineColor = outline;
    head.shadow.enabled = true;
    r.layers.push_back(head);
    const Vector2 side(-dir.y, dir.x);
    for (float o : {-0.42f, 0.42f})
    {
        // Each pupil follows its white and sits slightly further along dir, so the worm looks
        // where it crawls. The eye centres are about 0.137 apart and the whites about 0.091 wide,
        // so they do not touch.
        const Vector2 eye = headCentre + dir * (headRadius * 0.25f) + side * (o * headRadius);
        r.layers.push_back(Circle(eye, headRadius * 0.28f, Solid(Engine::Colors::White)));
        r.layers.push_back(Circle(eye + dir * (headRadius * 0.08f), headRadius * 0.14f,
                                  Solid(Engine::Colors::FromBytes(30, 30, 40))));
    }
    return r;
}

Engine::ArtRecipe CosmeticIconPainter::PartIcon(const PartRecipe& part, std::string name)
{
    Engine::ArtRecipe r = Canvas(std::move(name));
    std::vector<Silhouette> shapes;
    // A mirrored pair sits a head's width apart on the worm; the icon draws the two side by side.
    float shift = 0.0f;
    if (part.Mirror && !part.Parts.empty())
    {
        float meanX = 0.0f;
        for (const MeshPrimitive& p : part.Parts)
            meanX += p.Center.x;
        // Moves the solids together so that their mean x becomes 0.3: centres at 0.8 and 1.0 shift
        // by -0.6 to 0.2 and 0.4. The mirrored copies below are made from the shifted solids too.
        shift = 0.3f - meanX / static_cast<float>(part.Parts.size());
    }
    for (MeshPrimitive p : part.Parts)
    {
        p.Center.x += shift;
        shapes.push_back(Project(p, false));
        if (part.Mirror)
            shapes.push_back(Project(p, true));
    }
    // One box is taken around all outlines, mirrored ones included, so a single scale and offset
    // keep the solids' relative sizes and places.
    Vector2 lo(1e9f), hi(-1e9f);
    for (const Silhouette& s : shapes)
        for (const Vector2& p : s.points)
        {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    // Written as negated comparisons so that a box without width or height, or with NaN bounds,
    // also ends here. The result is then a canvas without layers, and the division below never
    // meets a zero size.
    if (shapes.empty() || !(hi.x > lo.x) || !(hi.y > lo.y))
        return r;
    // Fit into 80 % of the canvas, centred.
    const float scale = 0.8f / std::max(hi.x - lo.x, hi.y - lo.y);
    // A box from (0,0) to (2,1) gets scale 0.4 and offset (0.1, 0.3), so it fills 0.1 to 0.9
    // across and 0.3 to 0.7 down.
    const Vector2 offset = Vector2(0.5f) - (lo + hi) * 0.5f * scale;
    // Far solids first, so nearer ones cover them.
    std::stable_sort(shapes.begin(), shapes.end(),
                     [](const Silhouette& a, const Silhouette& b) { return a.depth < b.depth; });
    for (const Silhouette& s : shapes)
    {
        // An outline of fewer than three points has no area to fill, and the layer count must not
        // pass the painter's limit.
        if (s.points.size() < 3 || r.layers.size() >= Engine::ArtPainter::MaxLayers)
            continue;
        ArtLayer l = PolygonLayer(s.points, scale, offset);
        ArtPaint paint;
        paint.kind = ArtPaintKind::Linear;
        // The gradient runs downwards, with Color2 at the top and Color at the bottom for solids
        // of two colours. A plain solid uses Color for both ends, only lightened and darkened.
        const Color top = s.solid.Paint == EPrimitivePaint::Solid ? s.solid.Color : s.solid.Color2;
        paint.color = Tint(top, 0.2f);
        paint.color2 = Shade(s.solid.Color, 0.8f);
        paint.from = Vector2(l.center.x, l.center.y - l.radius);
        paint.to = Vector2(l.center.x, l.center.y + l.radius);
        if (s.solid.Paint == EPrimitivePaint::Bands)
        {
            paint.kind = ArtPaintKind::Stripes;
            paint.color = s.solid.Color;
            paint.color2 = s.solid.Color2;
            paint.angle = 90.0f;
            // Radius 0.2 with 4 bands gives stripes 0.05 wide. A band count of zero or less is
            // read as 1 to avoid dividing by zero, and very many bands stop at a width of 0.01.
            paint.width = std::max(0.01f, l.radius / static_cast<float>(std::max(1, s.solid.Bands)));
        }
        l.paint = paint;
        l.outline = 0.012f;
        l.outlineColor = Shade(s.solid.Color, 0.45f);
        r.layers.push_back(std::move(l));
    }
    return r;
}

Engine::ArtRecipe CosmeticIconPainter::FaceIcon(const Engine::ArtRecipe& face, std::string name)
{
    Engine::ArtRecipe r = Canvas(std::move(name));
    const Color skin = Engine::Colors::FromBytes(247, 205, 140);
    // The head goes in first so that the face lies on top. It takes one of the painter's layers,
    // so a face that already uses the full number loses its last one.
    ArtLayer head = Circle(Vector2(0.5f), 0.44f, Ball(skin, Vector2(0.5f), 0.44f));
    head.outline = 0.014f;
    head.outlineColor = Shade(skin, 0.55f);
    r.layers.push_back(head);
    // The face's layers are in canvas fractions, so they land in place on a canvas of any size.
    for (const ArtLayer& l : face.layers)
        if (r.layers.size() < Engine::ArtPainter::MaxLayers)
            r.layers.push_back(l);
    return r;
}

} // namespace Nemora
