/*
 * Turns one member of a JSON object at a time into a checked C++ value, or into the caller's
 * fallback plus a log line. Each typed read fetches the member through Present, Raw or Array,
 * tests its type, then its range, and converts last, so a bad value never reaches a cast. Absence,
 * a wrong type and a bad range each return early, which gives one log line per failed read. Child
 * and Element make readers for nested objects that carry the file name and a growing prefix. The
 * reader only points into the JSON and changes nothing, so reads can come in any order.
 */
#include "game/Configs/ConfigReader.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "engine/Core/Log.h"

namespace Nemora
{

namespace
{
// The Show overloads and Quote only make text for log lines. fmt writes the shortest digits that
// read back as the same float, so 0.1f is shown as 0.1.
std::string Show(float v)
{
    return fmt::format("{}", v);
}
std::string Show(glm::ivec2 v)
{
    return fmt::format("[{}, {}]", v.x, v.y);
}
std::string Show(Engine::Vector2 v)
{
    return fmt::format("[{}, {}]", v.x, v.y);
}
std::string Quote(const std::string& s)
{
    return "\"" + s + "\"";
}

// A JSON integer that fits in 64 bits, or none.
std::optional<long long> AsInteger(const nlohmann::json& j)
{
    // The unsigned test must come first, because nlohmann also counts unsigned numbers as integers
    // and reading one above the signed maximum as long long would turn it negative. A number
    // written as 3.0 is stored as a float and gives none.
    if (j.is_number_unsigned())
    {
        const auto u = j.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
            return std::nullopt;
        return static_cast<long long>(u);
    }
    if (j.is_number_integer())
        return j.get<long long>();
    return std::nullopt;
}
} // namespace

ConfigReader::ConfigReader(const nlohmann::json& object, std::string file, std::string prefix)
    : file_(std::move(file)), prefix_(std::move(prefix))
{
    // object_ stays null for anything but an object, and that null is what later keeps the reads
    // silent. The prefix ends in a dot, which is cut for the message: "Boxes[2]." is logged as
    // "Boxes[2]".
    if (object.is_object())
        object_ = &object;
    else if (prefix_.empty())
        Engine::Log::Error(fmt::format("[Configs] {}: expected a JSON object, got {}; using safe values",
                                       file_, object.type_name()));
    else
        Engine::Log::Error(fmt::format("[Configs] {}: {}: expected a JSON object, got {}; using safe values",
                                       file_, prefix_.substr(0, prefix_.size() - 1), object.type_name()));
}

bool ConfigReader::Has(const char* member) const
{
    return Raw(member) != nullptr;
}

// A member whose value is JSON null counts as present here: it comes back as a pointer and then
// fails the caller's type test, so it is logged as an error and not as missing.
const nlohmann::json* ConfigReader::Present(const char* member, const std::string& safe) const
{
    const nlohmann::json* raw = Raw(member);
    if (!raw && object_)
        Missing(member, safe);
    return raw;
}

// The pointer leads into the caller's JSON, so it holds only while that object lives and the
// member is not removed.
const nlohmann::json* ConfigReader::Raw(const char* member) const
{
    if (!object_)
        return nullptr;
    const auto it = object_->find(member);
    return it == object_->end() ? nullptr : &*it;
}

ConfigReader ConfigReader::Child(const char* member) const
{
    const nlohmann::json* raw = Raw(member);
    if (!raw)
    {
        // An absent child is logged here, so the Quiet reader adds nothing more. A child that is
        // there but is no object goes to the public constructor, which logs it. Either way there
        // is one line, however many members are then read from the child.
        if (object_)
            Missing(member, "safe values");
        return ConfigReader(Quiet{}, file_, Name(member) + ".");
    }
    return ConfigReader(*raw, file_, Name(member) + ".");
}

ConfigReader ConfigReader::Element(const nlohmann::json& element, const std::string& listName,
                                   std::size_t index) const
{
    // The names nest: element 2 of "Boxes" read under the prefix "Deals." gets the prefix
    // "Deals.Boxes[2].". The element must outlive the reader made for it.
    return ConfigReader(element, file_, fmt::format("{}[{}].", Name(listName), index));
}

// Problem and Missing add the prefix themselves, so callers pass the bare member name. Neither
// asks whether there is an object; the reads have to do that before calling.
void ConfigReader::Problem(const std::string& member, const std::string& problem,
                           const std::string& safe) const
{
    Engine::Log::Error(fmt::format("[Configs] {}: {}: {}; using {}", file_, Name(member), problem, safe));
}

void ConfigReader::Missing(const std::string& member, const std::string& safe) const
{
    Engine::Log::Warning(fmt::format("[Configs] {}: {}: missing; using {}", file_, Name(member), safe));
}

int ConfigReader::Int(const char* member, int safe, int min, int max) const
{
    const nlohmann::json* raw = Present(member, std::to_string(safe));
    if (!raw)
        return safe;
    const auto v = AsInteger(*raw);
    if (!v)
    {
        Problem(member, fmt::format("expected a whole number, got {}", raw->dump()), std::to_string(safe));
        return safe;
    }
    // The range is tested in 64 bits before the cast. 4294967297 would become 1 as a 32-bit int
    // and could pass a test made afterwards.
    if (*v < min || *v > max)
    {
        Problem(member, fmt::format("must lie in [{}, {}], got {}", min, max, *v), std::to_string(safe));
        return safe;
    }
    return static_cast<int>(*v);
}

float ConfigReader::Float(const char* member, float safe, float min, float max, bool minExclusive) const
{
    const nlohmann::json* raw = Present(member, Show(safe));
    if (!raw)
        return safe;
    if (!raw->is_number())
    {
        Problem(member, fmt::format("expected a number, got {}", raw->dump()), Show(safe));
        return safe;
    }
    const double v = raw->get<double>();
    // The comparisons are negated so that a NaN also counts as below. With min 0, a value of 0
    // passes normally but is refused when minExclusive is set, and the message then opens the
    // range with "(".
    const bool below = minExclusive ? !(v > min) : !(v >= min);
    if (!std::isfinite(v) || below || v > max)
    {
        Problem(member,
                fmt::format("must lie in {}{}, {}], got {}", minExclusive ? "(" : "[", min, max, raw->dump()),
                Show(safe));
        return safe;
    }
    return static_cast<float>(v);
}

bool ConfigReader::Bool(const char* member, bool safe) const
{
    const nlohmann::json* raw = Present(member, safe ? "true" : "false");
    if (!raw)
        return safe;
    if (!raw->is_boolean())
    {
        Problem(member, fmt::format("expected true or false, got {}", raw->dump()), safe ? "true" : "false");
        return safe;
    }
    return raw->get<bool>();
}

std::string ConfigReader::String(const char* member, const std::string& safe, bool allowEmpty) const
{
    const nlohmann::json* raw = Present(member, Quote(safe));
    if (!raw)
        return safe;
    if (!raw->is_string())
    {
        Problem(member, fmt::format("expected a text, got {}", raw->dump()), Quote(safe));
        return safe;
    }
    std::string s = raw->get<std::string>();
    // Only the text from the file is held to this rule; the caller's safe text is returned as
    // given, even when it is empty.
    if (s.empty() && !allowEmpty)
    {
        Problem(member, "must not be empty", Quote(safe));
        return safe;
    }
    return s;
}

std::optional<std::string> ConfigReader::RequiredText(const char* member, const std::string& instead) const
{
    // Raw is used in place of Present so that a missing text is logged as an error, like an empty
    // one or a wrong type, and not as a mere warning.
    const nlohmann::json* raw = Raw(member);
    if (!raw || !raw->is_string() || raw->get<std::string>().empty())
    {
        if (object_)
            Problem(member, "expected a non-empty text, got " + (raw ? raw->dump() : std::string("nothing")),
                    instead);
        return std::nullopt;
    }
    return raw->get<std::string>();
}

const nlohmann::json* ConfigReader::Array(const char* member, bool required) const
{
    const nlohmann::json* raw = Raw(member);
    if (!raw)
    {
        if (object_ && required)
            Missing(member, "an empty list");
        return nullptr;
    }
    if (!raw->is_array())
    {
        // Only the type's name is logged, so a large object in place of the list does not fill the
        // log.
        Problem(member, fmt::format("expected a list, got {}", raw->type_name()), "an empty list");
        return nullptr;
    }
    return raw;
}

std::vector<std::string> ConfigReader::Strings(const char* member) const
{
    std::vector<std::string> out;
    const nlohmann::json* list = Array(member);
    if (!list)
        return out;
    for (std::size_t i = 0; i < list->size(); ++i)
    {
        const nlohmann::json& e = (*list)[i];
        if (!e.is_string() || e.get<std::string>().empty())
        {
            // The name carries the position in the file, for example "Names[2]". Later elements
            // move up in the result, so after an omission its indices no longer match those of the
            // file. Duplicates are kept.
            Problem(fmt::format("{}[{}]", member, i),
                    fmt::format("expected a non-empty text, got {}", e.dump()), "nothing (left out)");
            continue;
        }
        out.push_back(e.get<std::string>());
    }
    return out;
}

glm::ivec2 ConfigReader::IntRange(const char* member, glm::ivec2 safe, int min, int max) const
{
    const nlohmann::json* raw = Present(member, Show(safe));
    if (!raw)
        return safe;
    if (!raw->is_array() || raw->size() != 2)
    {
        Problem(member, fmt::format("expected [x, y], got {}", raw->dump()), Show(safe));
        return safe;
    }
    const auto x = AsInteger((*raw)[0]);
    const auto y = AsInteger((*raw)[1]);
    if (!x || !y)
    {
        Problem(member, fmt::format("expected two whole numbers, got {}", raw->dump()), Show(safe));
        return safe;
    }
    // Three tests bound both numbers, since min <= x <= y <= max follows from them, and that also
    // makes the int casts below lossless. [5, 3] is refused as a whole and is not swapped.
    if (*x < min || *y > max || *x > *y)
    {
        Problem(member, fmt::format("must satisfy {} <= x <= y <= {}, got {}", min, max, raw->dump()),
                Show(safe));
        return safe;
    }
    return {static_cast<int>(*x), static_cast<int>(*y)};
}

Engine::Vector2 ConfigReader::Vec2(const char* member, Engine::Vector2 safe, float min, float max) const
{
    const nlohmann::json* raw = Present(member, Show(safe));
    if (!raw)
        return safe;
    if (!raw->is_array() || raw->size() != 2 || !(*raw)[0].is_number() || !(*raw)[1].is_number())
    {
        Problem(member, fmt::format("expected [x, y], got {}", raw->dump()), Show(safe));
        return safe;
    }
    const double x = (*raw)[0].get<double>();
    const double y = (*raw)[1].get<double>();
    // Each component is tested on its own and no order between them is asked for, unlike IntRange.
    // One bad component drops the pair, so a value from the file is never mixed with a safe one.
    if (!std::isfinite(x) || !std::isfinite(y) || x < min || y < min || x > max || y > max)
    {
        Problem(member, fmt::format("both must lie in [{}, {}], got {}", min, max, raw->dump()), Show(safe));
        return safe;
    }
    return {static_cast<float>(x), static_cast<float>(y)};
}

Engine::Vector3 ConfigReader::Vec3(const char* member, Engine::Vector3 safe, float min, float max) const
{
    const auto show = [](Engine::Vector3 v) { return fmt::format("[{}, {}, {}]", v.x, v.y, v.z); };
    const nlohmann::json* raw = Present(member, show(safe));
    if (!raw)
        return safe;
    Engine::Vector3 v;
    bool ok = raw->is_array() && raw->size() == 3;
    // The loop stops at the first bad component. v may be partly filled by then, but it is
    // returned only when all three passed.
    for (int i = 0; ok && i < 3; ++i)
    {
        const nlohmann::json& e = (*raw)[static_cast<std::size_t>(i)];
        ok = e.is_number() && std::isfinite(e.get<double>()) && e.get<double>() >= min &&
             e.get<double>() <= max;
        if (ok)
            v[i] = e.get<float>();
    }
    if (!ok)
    {
        Problem(member,
                fmt::format("expected [x, y, z] with each in [{}, {}], got {}", min, max, raw->dump()),
                show(safe));
        return safe;
    }
    return v;
}

Engine::Color ConfigReader::Colour(const char* member, Engine::Color safe) const
{
    // The safe colour is turned into bytes only to be named in the log; the caller gets back the
    // original float colour, without rounding.
    const Engine::Color32 b = Engine::Colors::ToColor32(safe);
    const std::string safeText = fmt::format("#{:02X}{:02X}{:02X}{:02X}", b.r, b.g, b.b, b.a);
    const nlohmann::json* raw = Present(member, safeText);
    if (!raw)
        return safe;
    bool ok = raw->is_string();
    std::string hex = ok ? raw->get<std::string>() : std::string();
    ok = ok && hex.size() >= 1 && hex[0] == '#' && (hex.size() == 7 || hex.size() == 9);
    // The cast matters because isxdigit is undefined for negative values, which a plain char can
    // hold for non-ASCII text. After this loop FromHex only sees "#" followed by six or eight hex
    // digits.
    for (std::size_t i = 1; ok && i < hex.size(); ++i)
        ok = std::isxdigit(static_cast<unsigned char>(hex[i])) != 0;
    if (!ok)
    {
        Problem(member, "expected \"#RRGGBB\" or \"#RRGGBBAA\", got " + raw->dump(), safeText);
        return safe;
    }
    return Engine::Colors::FromHex(hex);
}

std::optional<Corvant::Item> ConfigReader::Item(const char* member, const std::string& safe) const
{
    const nlohmann::json* raw = Present(member, safe);
    if (!raw)
        return std::nullopt;
    Corvant::Item item;
    std::string error;
    // The member is copied into an ordered_json for this call. On failure the reason in error goes
    // to the log, and the item, which may be partly filled, is dropped.
    if (!Corvant::FromJson(nlohmann::ordered_json(*raw), item, error))
    {
        Problem(member, error, safe);
        return std::nullopt;
    }
    return item;
}

} // namespace Nemora
