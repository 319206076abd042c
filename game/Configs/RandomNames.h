#pragma once
// The nickname table of the computer-driven rivals: distinct gamer-style handles read from the
// names file the first time a name is asked for in a world, then kept with the world's assets.
//
// Contract: GetName never answers an empty text. Names read from the file are 2 to 22 characters of
// Latin letters, digits, "_" and "-" with at most one of "%", ".", "@", "’"; an entry that breaks
// this, or repeats an earlier one, is logged and left out. A missing, unreadable or empty file is
// logged and a short built-in table is used instead.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Nemora
{

class RandomNames
{
  public:
    static constexpr const char* Address = "Assets/Nemora/Names/RandomNames.json";
    static constexpr std::size_t ExpectedCount = 469;

    std::vector<std::string> Names;

    // One entry drawn uniformly (an index in [0, count)); every call draws anew.
    static std::string GetName();
    // The world's table (read on first use).
    static std::shared_ptr<const RandomNames> Table();

    // {"Names": ["...", ...]}.
    static std::shared_ptr<RandomNames> FromJson(const nlohmann::json& json, const std::string& file);
    static bool IsValidName(const std::string& name);
    static const std::vector<std::string>& BuiltIn();
};

} // namespace Nemora
