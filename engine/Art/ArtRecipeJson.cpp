/*
 * Turns JSON into pictures described as data and back, with one set of name tables serving both
 * directions. Reading starts from a default-built struct and overwrites a field when its member is
 * present and well formed, so a bad member costs that member and not the whole recipe. Control
 * goes from the recipe down to its layers, and from a layer to its paint and shadow. Each level
 * takes a child reader that carries the log tag, the source and a longer path. Numeric ranges are
 * not checked here. Writing emits every field, even those the chosen shape ignores.
 */
#include "engine/Art/ArtRecipeJson.h"

#include <array>
#include <optional>

#include "engine/Art/RecipeReader.h"
#include "engine/Core/Log.h"

namespace Engine
{

namespace
{

using nlohmann::json;
using ojson = nlohmann::ordered_json;

constexpr std::string_view Tag = "Art";

// Read through RecipeReader::Enum and written through NameOf, so a spelling changed here changes
// both directions, and files using the old one fall back to the default shape with a warning.
// NameOf returns the first row for a value that has none, so a new enum value needs a row in the
// table to survive a round trip.
constexpr std::array<std::pair<std::string_view, ArtShape>, 10> ShapeNames{
    {{"fill", ArtShape::Fill},
     {"circle", ArtShape::Circle},
     {"ring", ArtShape::Ring},
     {"roundedRect", ArtShape::RoundedRect},
     {"line", ArtShape::Line},
     {"polygon", ArtShape::Polygon},
     {"regularPolygon", ArtShape::RegularPolygon},
     {"star", ArtShape::Star},
     {"glow", ArtShape::Glow},
     {"icon", ArtShape::Icon}}};
constexpr std::array<std::pair<std::string_view, ArtIcon>, 10> IconNames{{{"lightning", ArtIcon::Lightning},
                                                                          {"magnet", ArtIcon::Magnet},
                                                                          {"eye", ArtIcon::Eye},
                                                                          {"shield", ArtIcon::Shield},
                                                                          {"snowflake", ArtIcon::Snowflake},
                                                                          {"star", ArtIcon::Star},
                                                                          {"plus", ArtIcon::Plus},
                                                                          {"arrow", ArtIcon::Arrow},
                                                                          {"heart", ArtIcon::Heart},
                                                                          {"coin", ArtIcon::Coin}}};
constexpr std::array<std::pair<std::string_view, ArtPaintKind>, 5> PaintNames{
    {{"solid", ArtPaintKind::Solid},
     {"linear", ArtPaintKind::Linear},
     {"radial", ArtPaintKind::Radial},
     {"stripes", ArtPaintKind::Stripes},
     {"dots", ArtPaintKind::Dots}}};

// Takes the parent's reader because the short form, a plain string, has no object of its own to
// read.
ArtPaint ReadPaint(const RecipeReader& parent, const json& j, const std::string& path)
{
    ArtPaint p;
    if (j.is_string())
    {
        // The kind stays Solid, so the string sets the one colour that is used. If it is
        // malformed, ColourValue logs it and the paint stays white.
        parent.ColourValue(j, p.color, path);
        return p;
    }
    const RecipeReader r = parent.Child(j, path);
    if (!r.IsObject("a paint or a colour"))
        return p;
    r.Known({"kind", "color", "color2", "from", "to", "radius", "angle", "width", "spacing", "dotRadius"});
    r.Enum("kind", p.kind, PaintNames);
    r.Colour("color", p.color);
    r.Colour("color2", p.color2);
    r.Point("from", p.from);
    r.Point("to", p.to);
    r.Float("radius", p.radius);
    r.Float("angle", p.angle);
    r.Float("width", p.width);
    r.Float("spacing", p.spacing);
    r.Float("dotRadius", p.dotRadius);
    return p;
}

// Accepts a bare true or false as well as an object. With true, the offset, blur and colour are
// the struct's defaults.
ArtShadow ReadShadow(const RecipeReader& parent, const json& j, const std::string& path)
{
    ArtShadow s;
    if (j.is_boolean())
    {
        s.enabled = j.get<bool>();
        return s;
    }
    const RecipeReader r = parent.Child(j, path);
    if (!r.IsObject("a shadow or true/false"))
        return s;
    r.Known({"enabled", "offset", "blur", "color"});
    // Giving an object is enough to switch the shadow on: {"blur": 0.05} yields an enabled shadow.
    // This has to come before the read of "enabled", so that an explicit false still wins and a
    // mistyped value leaves it on.
    s.enabled = true;
    r.Bool("enabled", s.enabled);
    r.Point("offset", s.offset);
    r.Float("blur", s.blur);
    r.Colour("color", s.color);
    return s;
}

// Returns nothing when the element is not an object, so the caller drops it instead of painting a
// default circle in its place.
std::optional<ArtLayer> ReadLayer(const RecipeReader& parent, const json& j, const std::string& path)
{
    ArtLayer l;
    const RecipeReader r = parent.Child(j, path);
    if (!r.IsObject("a layer"))
        return std::nullopt;
    // Each member read below must be listed here too, or a valid file would log it as unknown.
    r.Known({"shape",    "icon",    "center",     "radius",       "size",   "thickness", "cornerRadius",
             "rotation", "sides",   "innerRatio", "from",         "to",     "points",    "paint",
             "accent",   "accent2", "outline",    "outlineColor", "shadow", "opacity"});
    r.Enum("shape", l.shape, ShapeNames);
    r.Enum("icon", l.icon, IconNames);
    r.Point("center", l.center);
    r.Float("radius", l.radius);
    r.Point("size", l.size);
    r.Float("thickness", l.thickness);
    r.Float("cornerRadius", l.cornerRadius);
    r.Float("rotation", l.rotation);
    r.Int("sides", l.sides);
    r.Float("innerRatio", l.innerRatio);
    r.Point("from", l.from);
    r.Point("to", l.to);
    // A malformed point is skipped, not replaced with (0, 0), which would pull a corner to the
    // layer's centre. The remaining points keep their order, so the polygon closes across the gap.
    r.ForEach("points",
              [&](const json& p, const std::string& pp)
              {
                  Vector2 v(0.0f);
                  if (r.PointValue(p, v, pp))
                      l.points.push_back(v);
              });
    // Member gives the full path, such as "layers[2].paint", so warnings from inside the paint
    // name the layer they came from.
    if (const json* p = r.Get("paint"))
        l.paint = ReadPaint(r, *p, r.Member("paint"));
    r.Colour("accent", l.accent);
    r.Colour("accent2", l.accent2);
    r.Float("outline", l.outline);
    r.Colour("outlineColor", l.outlineColor);
    if (const json* s = r.Get("shadow"))
        l.shadow = ReadShadow(r, *s, r.Member("shadow"));
    r.Float("opacity", l.opacity);
    return l;
}

// Writes eight digits, alpha included, so transparency is kept. Channels are reduced to bytes,
// which is why the default shadow's alpha of 89/255 comes back equal (hex 59) while 0.35 would
// not.
ojson Hex(const Color& c)
{
    const Color32 b = Colors::ToColor32(c);
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", b.r, b.g, b.b, b.a);
}
ojson Pair(Vector2 v)
{
    return ojson::array({v.x, v.y});
}

} // namespace

ArtRecipe ArtRecipeJson::FromJson(const nlohmann::json& j, std::string_view what)
{
    ArtRecipe recipe;
    // The reader keeps a reference to the JSON and a view of the source name, so both must outlive
    // it. The empty path makes top-level members appear in the log by their bare key.
    const RecipeReader r(Tag, what, j, "");
    if (!r.IsObject("a recipe"))
        return recipe;
    r.Known({"name", "width", "height", "pixelsPerUnit", "border", "layers"});
    r.String("name", recipe.name);
    r.Int("width", recipe.width);
    r.Int("height", recipe.height);
    r.Float("pixelsPerUnit", recipe.pixelsPerUnit);
    if (const json* b = r.Get("border"))
    {
        // All four numbers are checked before the first is stored, so a faulty border leaves the
        // default whole and never mixes given and default sides.
        if (b->is_array() && b->size() == 4 &&
            std::all_of(b->begin(), b->end(), [](const json& v) { return v.is_number(); }))
            for (int i = 0; i < 4; ++i)
                recipe.border[i] = (*b)[static_cast<std::size_t>(i)].get<float>();
        else
            r.Mismatch("border", "[left, bottom, right, top]");
    }
    // Layers are appended in file order, which is the painting order. A dropped layer shifts the
    // later ones down in the vector, while logged paths go on using the index from the file.
    r.ForEach("layers",
              [&](const json& l, const std::string& path)
              {
                  if (auto layer = ReadLayer(r, l, path))
                      recipe.layers.push_back(*layer);
              });
    return recipe;
}

// The name handed to FromJson already carries the element's position when the file is an array,
// for example "skins.json [2]", so warnings can be told apart.
std::vector<ArtRecipe> ArtRecipeJson::ParseList(std::string_view text, std::string_view what)
{
    return RecipeReader::ParseList<ArtRecipe>(
        Tag, text, what, [](const json& j, const std::string& name) { return FromJson(j, name); });
}

// The ordered JSON type keeps members in the order they are assigned below, which gives the same
// layout for every recipe. Floats widen to double without loss, so reading them back gives the
// same float.
nlohmann::ordered_json ArtRecipeJson::ToJson(const ArtRecipe& recipe)
{
    ojson j;
    j["name"] = recipe.name;
    j["width"] = recipe.width;
    j["height"] = recipe.height;
    j["pixelsPerUnit"] = recipe.pixelsPerUnit;
    j["border"] = ojson::array({recipe.border[0], recipe.border[1], recipe.border[2], recipe.border[3]});
    j["layers"] = ojson::array();
    for (const ArtLayer& l : recipe.layers)
    {
        ojson o;
        o["shape"] = RecipeReader::NameOf(l.shape, ShapeNames);
        o["icon"] = RecipeReader::NameOf(l.icon, IconNames);
        o["center"] = Pair(l.center);
        o["radius"] = l.radius;
        o["size"] = Pair(l.size);
        o["thickness"] = l.thickness;
        o["cornerRadius"] = l.cornerRadius;
        o["rotation"] = l.rotation;
        o["sides"] = l.sides;
        o["innerRatio"] = l.innerRatio;
        o["from"] = Pair(l.from);
        o["to"] = Pair(l.to);
        o["points"] = ojson::array();
        for (Vector2 p : l.points)
            o["points"].push_back(Pair(p));
        const ArtPaint& p = l.paint;
        // nlohmann::json turns a braced list into an object when each entry is a pair starting
        // with a string. An entry of another form would turn the whole value into an array, which
        // ReadPaint rejects.
        o["paint"] = {{"kind", RecipeReader::NameOf(p.kind, PaintNames)},
                      {"color", Hex(p.color)},
                      {"color2", Hex(p.color2)},
                      {"from", Pair(p.from)},
                      {"to", Pair(p.to)},
                      {"radius", p.radius},
                      {"angle", p.angle},
                      {"width", p.width},
                      {"spacing", p.spacing},
                      {"dotRadius", p.dotRadius}};
        o["accent"] = Hex(l.accent);
        o["accent2"] = Hex(l.accent2);
        o["outline"] = l.outline;
        o["outlineColor"] = Hex(l.outlineColor);
        o["shadow"] = {{"enabled", l.shadow.enabled},
                       {"offset", Pair(l.shadow.offset)},
                       {"blur", l.shadow.blur},
                       {"color", Hex(l.shadow.color)}};
        o["opacity"] = l.opacity;
        j["layers"].push_back(std::move(o));
    }
    return j;
}

} // namespace Engine
