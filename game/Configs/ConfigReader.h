#pragma once
// Reads the members of one configuration record from outside JSON and checks each one against the
// range the game relies on. Every problem is logged once, naming the file and the member, and the
// caller's safe value takes the member's place; nothing throws and nothing is left half-read.
//
// Log lines: "[Configs] <file>: <member>: <problem>; using <safe value>" at error level for a member of
// the wrong type or out of range, at warning level for a missing one (the record then keeps the
// documented default). A nested reader (Child) names members "<parent>.<member>" or "<list>[i].<member>".

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/Math.h"
#include "engine/Render/Color.h"
#include "framework/General/Items/Item.h"

namespace Nemora
{

class ConfigReader
{
  public:
    // `object` must outlive the reader. A value that is not a JSON object is logged here once; every
    // read then answers its safe value without further lines.
    ConfigReader(const nlohmann::json& object, std::string file, std::string prefix = {});

    bool IsObject() const { return object_ != nullptr; }
    const std::string& File() const { return file_; }
    // "<prefix><member>" as the log names it.
    std::string Name(const std::string& member) const { return prefix_ + member; }

    bool Has(const char* member) const;
    // The raw member, or null when absent (or when this is no object).
    const nlohmann::json* Raw(const char* member) const;
    // The raw member; a missing one is logged as missing, naming what the caller uses instead.
    const nlohmann::json* Present(const char* member, const std::string& safe) const;
    // A reader of a nested object member; logs and answers a reader of nothing when it is not one.
    ConfigReader Child(const char* member) const;
    ConfigReader Element(const nlohmann::json& element, const std::string& listName, std::size_t index) const;

    int Int(const char* member, int safe, int min, int max) const;
    // Finite and within [min, max]; with minExclusive the value must be above min.
    float Float(const char* member, float safe, float min, float max, bool minExclusive = false) const;
    bool Bool(const char* member, bool safe) const;
    std::string String(const char* member, const std::string& safe, bool allowEmpty = false) const;
    // A non-empty text the record cannot do without; none (logged with `instead`, what the caller
    // does without it) when missing, empty or not a text.
    std::optional<std::string> RequiredText(const char* member, const std::string& instead) const;
    // A list of strings; a non-string or empty element is logged and left out.
    std::vector<std::string> Strings(const char* member) const;
    // [x, y] of integers within [min, max] with x <= y.
    glm::ivec2 IntRange(const char* member, glm::ivec2 safe, int min, int max) const;
    // [x, y] of finite reals.
    Engine::Vector2 Vec2(const char* member, Engine::Vector2 safe, float min, float max) const;
    // [x, y, z] of finite reals, each within [min, max].
    Engine::Vector3 Vec3(const char* member, Engine::Vector3 safe, float min, float max) const;
    // "#RRGGBB" or "#RRGGBBAA".
    Engine::Color Colour(const char* member, Engine::Color safe) const;
    // One of the names listed, as its value.
    template <class E, std::size_t N>
    E Choice(const char* member, E safe, const std::array<std::pair<const char*, E>, N>& names) const
    {
        std::string list, safeName;
        for (const auto& [name, value] : names)
        {
            list += (list.empty() ? "" : ", ") + std::string(name);
            if (value == safe)
                safeName = name;
        }
        const nlohmann::json* raw = Present(member, safeName);
        if (!raw)
            return safe;
        for (const auto& [name, value] : names)
            if (raw->is_string() && raw->get<std::string>() == name)
                return value;
        Problem(member, "expected one of " + list + ", got " + raw->dump(), safeName);
        return safe;
    }
    // An item record {"Type","UID","Amount","MaxAmount"}; none (logged, naming `safe` as what the
    // caller uses instead) when missing or malformed.
    std::optional<Corvant::Item> Item(const char* member, const std::string& safe = "none") const;
    // An array member; none (logged, unless absent and `required` is false) for anything else.
    const nlohmann::json* Array(const char* member, bool required = true) const;

    // Logs "[Configs] <file>: <member>: <problem>; using <safe>" at error level.
    void Problem(const std::string& member, const std::string& problem, const std::string& safe) const;
    void Missing(const std::string& member, const std::string& safe) const;

  private:
    struct Quiet
    {
    };
    // A reader of nothing that logs nothing (its absence was logged by the parent).
    ConfigReader(Quiet, std::string file, std::string prefix)
        : file_(std::move(file)), prefix_(std::move(prefix))
    {
    }

    const nlohmann::json* object_ = nullptr;
    std::string file_;
    std::string prefix_;
};

} // namespace Nemora
