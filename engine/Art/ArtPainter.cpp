/*
 * Each layer is turned into distance functions, rasterised into coverage masks and composited onto
 * one canvas. Render copies and sanitises the recipe before it allocates the canvas, then calls
 * PaintLayer for each layer in list order. PaintLayer gets the shape's parts and reach from
 * LayerParts, uses Bounds to limit the pixels visited, and draws shadow, outline and parts in that
 * order; a glow takes its own shorter path. Checks run through one Checker per recipe, which logs,
 * replaces and remembers that something changed.
 */
#include "engine/Art/ArtPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/Art/ArtFill.h"
#include "engine/Art/ArtShapes.h"
#include "engine/Core/Log.h"

namespace Engine
{

namespace
{

// The distance is negative inside the part. Its closure holds copies of the layer values it needs,
// so it stays valid after LayerParts returns.
struct PartPx
{
    ArtShapes::Role role;
    std::function<float(Vector2)> distancePx;
};

// The layer's parts as distances in canvas pixels, and a conservative reach from the centre (in
// pixels) beyond which they cover nothing.
std::vector<PartPx> LayerParts(const ArtLayer& l, int width, int height, float& reachPx)
{
    const float S = static_cast<float>(std::min(width, height));
    const Vector2 canvas(static_cast<float>(width), static_cast<float>(height));
    const Vector2 centre = l.center * canvas;
    const float c = std::cos(l.rotation * Math::Deg2Rad), s = std::sin(l.rotation * Math::Deg2Rad);
    // Canvas pixel -> layer frame (shorter-side units, unrotated).
    auto local = [=](Vector2 px)
    {
        // Divides by the shorter side, so neither canvas dimension may be zero; PaintLayer returns
        // early in that case.
        const Vector2 rel = (px - centre) / S;
        // The inverse rotation brings the pixel into the shape's frame. At 90 degrees the offset
        // (0, 1) becomes (1, 0), so the shape's x axis lies along the canvas's y axis.
        return Vector2(c * rel.x + s * rel.y, -s * rel.x + c * rel.y);
    };
    // The lower limit keeps the division by radius in framed finite when the layer's radius is 0.
    const float radius = std::max(l.radius, 1e-4f);
    // Evaluates a unit-sized shape and scales its distance back to pixels; subtracting the corner
    // radius pushes the edge outwards and rounds it. With radius 0.25, corner radius 0.02, S = 200
    // and a unit distance of -0.4 the result is (-0.1 - 0.02) * 200 = -24 px.
    auto framed = [=](std::function<float(Vector2)> unitShape)
    { return [=](Vector2 px) { return (unitShape(local(px) / radius) * radius - l.cornerRadius) * S; }; };
    std::vector<PartPx> parts;
    float reach = 0.0f;
    using R = ArtShapes::Role;
    switch (l.shape)
    {
    case ArtShape::Fill:
        parts.push_back({R::Main, [](Vector2) { return -1e6f; }});
        // At 2048 px, the largest sanitised side, this reach becomes 2.048e9 px, just within the
        // int range that Bounds casts to. Raising either figure much further would overflow it.
        reach = 1e6f;
        break;
    case ArtShape::Circle:
        parts.push_back({R::Main, [=](Vector2 px) { return ArtShapes::Circle(local(px), l.radius) * S; }});
        reach = l.radius;
        break;
    case ArtShape::Ring:
        parts.push_back({R::Main, [=](Vector2 px) {
                             // Taking the absolute distance to the circle makes a band centred on
                             // it: radius 0.4 and thickness 0.1 cover 0.35 to 0.45.
                             return (std::fabs(ArtShapes::Circle(local(px), l.radius)) - l.thickness * 0.5f) *
                                    S;
                         }});
        reach = l.radius + l.thickness * 0.5f;
        break;
    case ArtShape::RoundedRect:
        parts.push_back({R::Main, [=](Vector2 px)
                         { return ArtShapes::RoundedBox(local(px), l.size * 0.5f, l.cornerRadius) * S; }});
        // Half the diagonal, which holds at any rotation.
        reach = glm::length(l.size) * 0.5f;
        break;
    case ArtShape::Line:
    {
        // The ends are canvas positions, so the layer's rotation does not affect a line.
        const Vector2 a = l.from * canvas, b = l.to * canvas;
        parts.push_back(
            {R::Main, [=](Vector2 px) { return ArtShapes::Segment(px, a, b) - l.thickness * 0.5f * S; }});
        // Measured from the layer centre, so reach both ends from wherever the centre is.
        reach = (std::max(glm::length(a - centre), glm::length(b - centre))) / S + l.thickness * 0.5f;
        break;
    }
    case ArtShape::Polygon:
    case ArtShape::RegularPolygon:
    case ArtShape::Star:
    {
        // Shared ownership, since the distance function outlives this scope and copies of it then
        // refer to one list.
        auto pts = std::make_shared<const std::vector<Vector2>>(
            l.shape == ArtShape::Polygon          ? l.points
            : l.shape == ArtShape::RegularPolygon ? ArtShapes::RegularPolygonPoints(l.sides)
                                                  : ArtShapes::StarPoints(l.sides, l.innerRatio));
        float far = 0.0f;
        for (Vector2 p : *pts)
            far = std::max(far, glm::length(p));
        parts.push_back({R::Main, framed([pts](Vector2 p) { return ArtShapes::Polygon(p, *pts); })});
        reach = far * radius + l.cornerRadius;
        break;
    }
    case ArtShape::Glow:
        // No parts: PaintLayer computes a glow's falloff from the centre and this reach.
        reach = l.radius;
        break;
    case ArtShape::Icon:
        for (ArtShapes::Part& p : ArtShapes::IconParts(l.icon))
            parts.push_back({p.role, framed(std::move(p.distance))});
        reach = radius * 1.45f + l.cornerRadius; // the frame's corners
        break;
    }
    reachPx = reach * S;
    return parts;
}

RectInt Bounds(Vector2 centrePx, float reachPx, float marginPx, int width, int height)
{
    // The extra 2 px leave room for soft edges and rounding. A centre of 50 with reach 10 and no
    // margin spans 38 to 62; a shape wholly off the canvas yields an empty rectangle.
    const float r = reachPx + marginPx + 2.0f;
    const int x0 = std::max(0, static_cast<int>(std::floor(centrePx.x - r)));
    const int y0 = std::max(0, static_cast<int>(std::floor(centrePx.y - r)));
    const int x1 = std::min(width, static_cast<int>(std::ceil(centrePx.x + r)));
    const int y1 = std::min(height, static_cast<int>(std::ceil(centrePx.y + r)));
    return RectInt{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Range checks that log and replace; `ok` turns false on any replacement.
class Checker
{
  public:
    explicit Checker(const std::string& recipe) : recipe_(recipe) {}
    bool Ok() const { return ok_; }

    void Float(float& v, float lo, float hi, float fallback, const std::string& path)
    {
        // NaN fails this test too, so it is replaced like any value out of range.
        if (std::isfinite(v) && v >= lo && v <= hi)
            return;
        Replace(path, fmt::format("{}", v), fmt::format("[{}, {}]", lo, hi), fmt::format("{}", fallback));
        v = fallback;
    }
    void Int(int& v, int lo, int hi, int fallback, const std::string& path)
    {
        if (v >= lo && v <= hi)
            return;
        Replace(path, fmt::format("{}", v), fmt::format("[{}, {}]", lo, hi), fmt::format("{}", fallback));
        v = fallback;
    }
    void Point(Vector2& v, float lo, float hi, Vector2 fallback, const std::string& path)
    {
        if (std::isfinite(v.x) && std::isfinite(v.y) && v.x >= lo && v.x <= hi && v.y >= lo && v.y <= hi)
            return;
        Replace(path, fmt::format("[{}, {}]", v.x, v.y), fmt::format("[{}, {}] each", lo, hi),
                fmt::format("[{}, {}]", fallback.x, fallback.y));
        v = fallback;
    }
    void Colour(Color& c, const Color& fallback, const std::string& path)
    {
        // One bad channel replaces the whole colour and is logged once.
        for (int i = 0; i < 4; ++i)
            if (!std::isfinite(c[i]) || c[i] < 0.0f || c[i] > 1.0f)
            {
                Replace(path, "a channel", "[0, 1]", "the default colour");
                c = fallback;
                return;
            }
    }
    template <class T> void Cap(std::vector<T>& v, std::size_t max, const std::string& path)
    {
        if (v.size() <= max)
            return;
        Log::Warning(
            fmt::format("[Art] {}: {} has {} entries, keeping the first {}", recipe_, path, v.size(), max));
        v.resize(max);
        ok_ = false;
    }
    void Note(const std::string& text)
    {
        Log::Warning(fmt::format("[Art] {}: {}", recipe_, text));
        ok_ = false;
    }

  private:
    void Replace(const std::string& path, const std::string& value, const std::string& range,
                 const std::string& fallback)
    {
        Log::Warning(fmt::format("[Art] {}: {} = {} out of range {}, using {}", recipe_, path, value, range,
                                 fallback));
        ok_ = false;
    }
    // A reference, so the name must outlive the checker; Sanitize settles an empty name before
    // creating it.
    const std::string& recipe_;
    bool ok_ = true;
};

void CheckPaint(Checker& c, ArtPaint& p, const std::string& path)
{
    // Fallbacks come from a default-constructed paint, so they follow changes to its defaults and
    // are not range checked themselves. Fields are checked whatever the paint's kind.
    const ArtPaint d;
    c.Colour(p.color, d.color, path + ".color");
    c.Colour(p.color2, d.color2, path + ".color2");
    c.Point(p.from, -1.0f, 2.0f, d.from, path + ".from");
    c.Point(p.to, -1.0f, 2.0f, d.to, path + ".to");
    c.Float(p.radius, 0.001f, 4.0f, d.radius, path + ".radius");
    c.Float(p.angle, -3600.0f, 3600.0f, d.angle, path + ".angle");
    c.Float(p.width, 0.001f, 4.0f, d.width, path + ".width");
    c.Float(p.spacing, 0.005f, 4.0f, d.spacing, path + ".spacing");
    c.Float(p.dotRadius, 0.0f, 4.0f, d.dotRadius, path + ".dotRadius");
}

void CheckLayer(Checker& c, ArtLayer& l, const std::string& path)
{
    const ArtLayer d;
    c.Point(l.center, -1.0f, 2.0f, d.center, path + ".center");
    c.Float(l.radius, 0.0f, 4.0f, d.radius, path + ".radius");
    c.Point(l.size, 0.0f, 4.0f, d.size, path + ".size");
    c.Float(l.thickness, 0.0f, 2.0f, d.thickness, path + ".thickness");
    c.Float(l.cornerRadius, 0.0f, 2.0f, d.cornerRadius, path + ".cornerRadius");
    c.Float(l.rotation, -3600.0f, 3600.0f, d.rotation, path + ".rotation");
    c.Int(l.sides, l.shape == ArtShape::Star ? 2 : 3, 32, d.sides, path + ".sides");
    c.Float(l.innerRatio, 0.05f, 1.0f, d.innerRatio, path + ".innerRatio");
    c.Point(l.from, -1.0f, 2.0f, d.from, path + ".from");
    c.Point(l.to, -1.0f, 2.0f, d.to, path + ".to");
    // Capped before the loop, so the number of points checked and logged stays bounded.
    c.Cap(l.points, ArtPainter::MaxPoints, path + ".points");
    for (std::size_t i = 0; i < l.points.size(); ++i)
        c.Point(l.points[i], -4.0f, 4.0f, Vector2(0.0f), fmt::format("{}.points[{}]", path, i));
    if (l.shape == ArtShape::Polygon && l.points.size() < 3)
    {
        c.Note(fmt::format("{}.points needs at least 3 points, using a triangle", path));
        l.points = ArtShapes::RegularPolygonPoints(3);
    }
    CheckPaint(c, l.paint, path + ".paint");
    c.Colour(l.accent, d.accent, path + ".accent");
    c.Colour(l.accent2, d.accent2, path + ".accent2");
    c.Float(l.outline, 0.0f, 1.0f, 0.0f, path + ".outline");
    c.Colour(l.outlineColor, d.outlineColor, path + ".outlineColor");
    c.Point(l.shadow.offset, -1.0f, 1.0f, d.shadow.offset, path + ".shadow.offset");
    c.Float(l.shadow.blur, 0.0f, 1.0f, d.shadow.blur, path + ".shadow.blur");
    c.Colour(l.shadow.color, d.shadow.color, path + ".shadow.color");
    c.Float(l.opacity, 0.0f, 1.0f, 1.0f, path + ".opacity");
}

} // namespace

bool ArtPainter::Sanitize(ArtRecipe& r)
{
    if (r.name.empty())
    {
        Log::Warning("[Art] A recipe without a name is called 'Unnamed'");
        r.name = "Unnamed";
    }
    Checker c(r.name);
    const ArtRecipe d;
    c.Int(r.width, 1, MaxSize, d.width, "width");
    c.Int(r.height, 1, MaxSize, d.height, "height");
    c.Float(r.pixelsPerUnit, 0.01f, 10000.0f, d.pixelsPerUnit, "pixelsPerUnit");
    // Taken after width and height are settled: on a 256 x 64 picture a border may reach 256.
    const float most = static_cast<float>(std::max(r.width, r.height));
    for (int i = 0; i < 4; ++i)
        c.Float(r.border[i], 0.0f, most, 0.0f, fmt::format("border[{}]", i));
    c.Cap(r.layers, MaxLayers, "layers");
    for (std::size_t i = 0; i < r.layers.size(); ++i)
        CheckLayer(c, r.layers[i], fmt::format("layers[{}]", i));
    return c.Ok();
}

void ArtPainter::PaintLayer(ArtCanvas& canvas, const ArtLayer& l)
{
    const int W = canvas.Width(), H = canvas.Height();
    if (W == 0 || H == 0 || l.opacity <= 0.0f)
        return;
    const float S = static_cast<float>(std::min(W, H));
    const Vector2 centre = l.center * Vector2(static_cast<float>(W), static_cast<float>(H));
    float reachPx = 0.0f;
    const std::vector<PartPx> parts = LayerParts(l, W, H, reachPx);
    auto paintAt = [&](int x, int y)
    {
        return ArtFill::Sample(l.paint, Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f),
                               W, H);
    };

    if (l.shape == ArtShape::Glow)
    {
        const RectInt area = Bounds(centre, reachPx, 0.0f, W, H);
        ArtMask falloff(area);
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x)
            {
                const float d =
                    glm::length(Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - centre);
                // The square taken below makes the glow fade faster than linearly: halfway out k
                // is 0.5 and coverage 0.25. The lower bound on the reach avoids dividing by zero.
                const float k = 1.0f - Math::Clamp01(d / std::max(reachPx, 1e-3f));
                falloff.Set(x, y, k * k);
            }
        canvas.Composite(falloff, paintAt, l.opacity);
        return;
    }

    const float outlinePx = l.outline * S;
    // The nearest part decides, which unites the parts into one silhouette; subtracting the
    // outline width then grows it. Shadow and outline are both built from this. Without parts the
    // distance stays huge and nothing is covered.
    auto whole = [&](Vector2 px)
    {
        float d = 1e9f;
        for (const PartPx& p : parts)
            d = std::min(d, p.distancePx(px));
        return d - outlinePx;
    };
    if (l.shadow.enabled && l.shadow.color.a > 0.0f)
    {
        const Vector2 offsetPx = l.shadow.offset * S;
        const float blurPx = l.shadow.blur * S;
        // The shadow's source may lie off the canvas and still fall onto it.
        const float margin = outlinePx + 3.0f * blurPx + glm::length(offsetPx);
        const RectInt area = Bounds(centre, reachPx, margin, W, H);
        // Sampled at the area moved back by the offset, then moved forward after the blur, so the
        // sampled region lands on area again. Both steps round the offset the same way: for 10 px,
        // an area starting at 30 is sampled from 20 and shifted back to 30.
        ArtMask shadow = ArtMask::FromDistance(RectInt{area.x - static_cast<int>(std::lround(offsetPx.x)),
                                                       area.y - static_cast<int>(std::lround(offsetPx.y)),
                                                       area.width, area.height},
                                               whole);
        shadow.Blur(blurPx);
        shadow.Shift(static_cast<int>(std::lround(offsetPx.x)), static_cast<int>(std::lround(offsetPx.y)));
        const Color shade = l.shadow.color;
        canvas.Composite(
            shadow, [&](int, int) { return shade; }, l.opacity);
    }
    const RectInt area = Bounds(centre, reachPx, outlinePx, W, H);
    // The ink fills the whole silhouette, not just the rim, so it shows through parts that are
    // drawn translucent.
    if (outlinePx > 0.0f)
    {
        const Color ink = l.outlineColor;
        canvas.Composite(
            ArtMask::FromDistance(area, whole), [&](int, int) { return ink; }, l.opacity);
    }
    // Parts use their own distance, without the outline. Later ones cover earlier ones, and only
    // Main takes the paint; accents are flat colours.
    for (const PartPx& p : parts)
    {
        const ArtMask mask = ArtMask::FromDistance(area, p.distancePx);
        switch (p.role)
        {
        case ArtShapes::Role::Main:
            canvas.Composite(mask, paintAt, l.opacity);
            break;
        case ArtShapes::Role::Accent:
            canvas.Composite(
                mask, [&](int, int) { return l.accent; }, l.opacity);
            break;
        case ArtShapes::Role::Accent2:
            canvas.Composite(
                mask, [&](int, int) { return l.accent2; }, l.opacity);
            break;
        }
    }
}

Image ArtPainter::Render(const ArtRecipe& recipe)
{
    // Works on a copy because Sanitize edits in place; it has to come before the canvas, whose
    // allocation depends on the checked size.
    ArtRecipe r = recipe;
    Sanitize(r);
    ArtCanvas canvas(r.width, r.height);
    for (const ArtLayer& l : r.layers)
        PaintLayer(canvas, l);
    return canvas.ToImage();
}

} // namespace Engine
