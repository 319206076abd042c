#pragma once
// Reads the members of one JSON object of a generated-asset recipe (sounds and pictures), logging
// every problem against the source and the member's path ("[Art] skins.json: layers[2].radius
// must be a number, using the default") and leaving the caller's default in place. Nothing here
// throws; range checks are the recipe's own (they know the limits).

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/Math.h"
#include "engine/Render/Color.h"

namespace Engine
{

class RecipeReader
{
  public:
    // tag: the log prefix ("Synth", "Art"); what: the source (a file name); path: where this object
    // sits in it ("" for the top).
    RecipeReader(std::string_view tag, std::string_view what, const nlohmann::json& object, std::string path);

    // False (logged) when the value is not an object; its members are then left alone.
    bool IsObject(std::string_view kind) const;
    // Logs each member not in the list (usually a typo).
    void Known(std::initializer_list<std::string_view> keys) const;
    const nlohmann::json* Get(std::string_view key) const;

    void Float(std::string_view key, float& out) const;
    void Int(std::string_view key, int& out) const;
    void Unsigned32(std::string_view key, std::uint32_t& out) const;
    void Bool(std::string_view key, bool& out) const;
    void String(std::string_view key, std::string& out) const;
    // [x, y]
    void Point(std::string_view key, Vector2& out) const;
    bool PointValue(const nlohmann::json& v, Vector2& out, const std::string& member) const;
    // "#RRGGBB" or "#RRGGBBAA"
    void Colour(std::string_view key, Color& out) const;
    bool ColourValue(const nlohmann::json& v, Color& out, const std::string& member) const;
    template <class E, std::size_t N>
    void Enum(std::string_view key, E& out, const std::array<std::pair<std::string_view, E>, N>& names) const
    {
        const nlohmann::json* v = Get(key);
        if (!v)
            return;
        if (v->is_string())
            for (const auto& [name, value] : names)
                if (name == v->get_ref<const std::string&>())
                {
                    out = value;
                    return;
                }
        std::string list;
        for (const auto& [name, value] : names)
            list += (list.empty() ? "" : ", ") + std::string(name);
        Mismatch(key, "one of " + list);
    }
    // The name of an enum value in the same table Enum reads (the first name if it is missing).
    template <class E, std::size_t N>
    static std::string_view NameOf(E value, const std::array<std::pair<std::string_view, E>, N>& names)
    {
        for (const auto& [name, v] : names)
            if (v == value)
                return name;
        return names[0].first;
    }
    // Calls each(element, path) for every element of an array member; logs a member that is not one.
    template <class F> void ForEach(std::string_view key, F&& each) const
    {
        const nlohmann::json* list = Get(key);
        if (!list)
            return;
        if (!list->is_array())
        {
            Warn(Member(key) + " must be an array, ignored");
            return;
        }
        for (std::size_t i = 0; i < list->size(); ++i)
            each((*list)[i], Member(key) + "[" + std::to_string(i) + "]");
    }

    // A recipe file: one recipe object, an array of them, or {"recipes": [...]}; fromJson(element,
    // what) reads each. Malformed text is logged and gives none.
    template <class Recipe, class F>
    static std::vector<Recipe> ParseList(std::string_view tag, std::string_view text, std::string_view what,
                                         F&& fromJson)
    {
        std::vector<Recipe> out;
        for (const auto& [element, name] : ListElements(tag, text, what))
            out.push_back(fromJson(element, name));
        return out;
    }

    RecipeReader Child(const nlohmann::json& object, std::string path) const
    {
        return RecipeReader(tag_, what_, object, std::move(path));
    }
    std::string Member(std::string_view key) const;
    void Mismatch(std::string_view key, std::string_view expected) const;
    void Warn(const std::string& text) const;

  private:
    static std::vector<std::pair<nlohmann::json, std::string>>
    ListElements(std::string_view tag, std::string_view text, std::string_view what);

    std::string_view tag_;
    std::string_view what_;
    const nlohmann::json& object_;
    std::string path_;
};

} // namespace Engine
