/*
 * Reads typed members from one JSON object and reports whatever does not fit, leaving the caller's
 * value as it was. Callers check IsObject first, then list the known keys, then read each member.
 * The typed readers share one pattern: Get finds the member, absence is silent, and a wrong type
 * goes through a warning that names the source and path. A separate static step splits a whole
 * file into recipe elements before any reader exists.
 */
#include "engine/Art/RecipeReader.h"

#include "engine/Assets/Json.h"
#include "engine/Core/Log.h"

namespace Engine
{

using nlohmann::json;

// The tag, source and object are not copied, so they must outlive the reader and any child made
// from it. The path is owned, because callers often build it on the spot.
RecipeReader::RecipeReader(std::string_view tag, std::string_view what, const json& object, std::string path)
    : tag_(tag), what_(what), object_(object), path_(std::move(path))
{
}

std::string RecipeReader::Member(std::string_view key) const
{
    // At the top, "radius" stays "radius"; under the path "layers[2]" it becomes
    // "layers[2].radius".
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

void RecipeReader::Warn(const std::string& text) const
{
    Log::Warning(fmt::format("[{}] {}: {}", tag_, what_, text));
}

void RecipeReader::Mismatch(std::string_view key, std::string_view expected) const
{
    Warn(fmt::format("{} must be {}, using the default", Member(key), expected));
}

// Returns owned elements, since the parsed document is gone once this returns and references into
// it would dangle.
std::vector<std::pair<json, std::string>>
RecipeReader::ListElements(std::string_view tag, std::string_view text, std::string_view what)
{
    std::vector<std::pair<json, std::string>> out;
    auto parsed = ParseJson(text, what);
    if (!parsed)
        return out;
    json list = std::move(*parsed);
    // The list is copied out before the assignment replaces the object that holds it. A single
    // recipe object under "recipes" works as well, as the checks below run on the unwrapped value.
    if (list.is_object() && list.contains("recipes"))
        list = json(list["recipes"]);
    // A lone recipe keeps the plain source name, while array elements get their index added.
    // Elements are not checked for type here; one that is not an object is still returned, and its
    // reader must reject it.
    if (list.is_object())
        out.emplace_back(std::move(list), std::string(what));
    else if (list.is_array())
        for (std::size_t i = 0; i < list.size(); ++i)
            out.emplace_back(std::move(list[i]), fmt::format("{} [{}]", what, i));
    else
        Log::Error(fmt::format("[{}] {}: expected a recipe, an array of recipes or {{\"recipes\": [...]}}",
                               tag, what));
    return out;
}

bool RecipeReader::IsObject(std::string_view kind) const
{
    if (object_.is_object())
        return true;
    Warn(fmt::format("{} must be an object ({}), ignored", path_.empty() ? "the recipe" : path_, kind));
    return false;
}

// Call this after IsObject has succeeded: key() throws for the elements of an array.
void RecipeReader::Known(std::initializer_list<std::string_view> keys) const
{
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end())
            Warn(fmt::format("unknown member '{}'", Member(it.key())));
}

// Null means the member is absent. A member written as JSON null is present, so the typed readers
// report it as a mismatch. The pointer refers into the object being read.
const json* RecipeReader::Get(std::string_view key) const
{
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

void RecipeReader::Float(std::string_view key, float& out) const
{
    if (const json* v = Get(key))
    {
        // Integers pass too, so 100 and 100.0 are equally valid.
        if (v->is_number())
            out = v->get<float>();
        else
            Mismatch(key, "a number");
    }
}

void RecipeReader::Int(std::string_view key, int& out) const
{
    if (const json* v = Get(key))
    {
        // The range is tested in 64 bits before narrowing, so 2147483648 is reported instead of
        // wrapping to a negative number. 128.0 is refused because it is stored as a floating-point
        // value.
        if (v->is_number_integer() && v->get<std::int64_t>() >= INT32_MIN &&
            v->get<std::int64_t>() <= INT32_MAX)
            out = v->get<int>();
        else
            Mismatch(key, "an integer");
    }
}

void RecipeReader::Unsigned32(std::string_view key, std::uint32_t& out) const
{
    if (const json* v = Get(key))
    {
        // Parsed text stores non-negative integers as unsigned, so -1 fails here. JSON built in
        // code from a signed int fails as well, even when its value is positive.
        if (v->is_number_unsigned() && v->get<std::uint64_t>() <= UINT32_MAX)
            out = v->get<std::uint32_t>();
        else
            Mismatch(key, "an integer from 0 to 4294967295");
    }
}

void RecipeReader::Bool(std::string_view key, bool& out) const
{
    if (const json* v = Get(key))
    {
        if (v->is_boolean())
            out = v->get<bool>();
        else
            Mismatch(key, "true or false");
    }
}

void RecipeReader::String(std::string_view key, std::string& out) const
{
    if (const json* v = Get(key))
    {
        if (v->is_string())
            out = v->get<std::string>();
        else
            Mismatch(key, "a string");
    }
}

// Checks both coordinates before writing, so out is never half changed. The result lets a caller
// with no default, such as a list of points, drop the element.
bool RecipeReader::PointValue(const json& v, Vector2& out, const std::string& member) const
{
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
    {
        out = Vector2(v[0].get<float>(), v[1].get<float>());
        return true;
    }
    Warn(member + " must be [x, y], using the default");
    return false;
}

void RecipeReader::Point(std::string_view key, Vector2& out) const
{
    if (const json* v = Get(key))
        PointValue(*v, out, Member(key));
}

bool RecipeReader::ColourValue(const json& v, Color& out, const std::string& member) const
{
    if (v.is_string())
    {
        std::string_view s = v.get_ref<const std::string&>();
        // The leading # may be left out. What remains must be 6 or 8 hex digits, so "#FFF" is
        // refused and FromHex gets no other length or character.
        if (!s.empty() && s.front() == '#')
            s.remove_prefix(1);
        const bool hex = (s.size() == 6 || s.size() == 8) && std::all_of(s.begin(), s.end(),
                                                                         [](char c) {
                                                                             return (c >= '0' && c <= '9') ||
                                                                                    (c >= 'a' && c <= 'f') ||
                                                                                    (c >= 'A' && c <= 'F');
                                                                         });
        if (hex)
        {
            out = Colors::FromHex(s);
            return true;
        }
    }
    // Reached both by values that are not strings and by strings that are not colours.
    Warn(member + " must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", using the default");
    return false;
}

void RecipeReader::Colour(std::string_view key, Color& out) const
{
    if (const json* v = Get(key))
        ColourValue(*v, out, Member(key));
}

} // namespace Engine
