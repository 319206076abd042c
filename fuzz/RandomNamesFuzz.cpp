// Fuzz target for the rivals' nickname table (Names/RandomNames.json): any bytes read as the asset
// loader reads it (depth-limited JSON, then the table's reader), then drawn from as a match does.
// Properties checked on every input:
//   - the table is never empty, and holds exactly the valid nicknames of the file's "Names" list
//     (2 to 22 allowed characters, at most one sign), each once, in the file's order; with none it
//     is the built-in table;
//   - every name drawn from the world's table is one of the table's, never empty.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Assets/Assets.h"
#include "engine/Assets/Json.h"
#include "engine/Core/Random.h"
#include "engine/Core/World.h"
#include "fuzz/FuzzSupport.h"
#include "game/Configs/ConfigAssets.h"
#include "game/Configs/RandomNames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Fuzz::Require;
    using Nemora::RandomNames;
    Engine::World& world = Fuzz::RunWorld();
    const std::optional<nlohmann::json> json =
        Engine::ParseJson(Fuzz::Text(data, size), Nemora::ConfigAssets::RandomNamesFile);
    if (!json)
        return 0;
    const auto table = RandomNames::FromJson(*json, Nemora::ConfigAssets::RandomNamesFile);
    Require(table != nullptr && !table->Names.empty(), "the table is never empty");

    std::vector<std::string> expected;
    std::set<std::string> seen;
    if (json->is_object() && json->contains("Names") && (*json)["Names"].is_array())
        for (const auto& e : (*json)["Names"])
            if (e.is_string() && RandomNames::IsValidName(e.get<std::string>()) &&
                seen.insert(e.get<std::string>()).second)
                expected.push_back(e.get<std::string>());
    Require(table->Names == (expected.empty() ? RandomNames::BuiltIn() : expected),
            "the table is the file's valid names, each once, in order");

    world.GetService<Engine::Assets>().RegisterValue<RandomNames>(RandomNames::Address, table);
    Engine::Random::Source().Seed(size);
    for (int i = 0; i < 8; ++i)
    {
        const std::string name = RandomNames::GetName();
        Require(!name.empty(), "a drawn name is never empty");
        Require(std::find(table->Names.begin(), table->Names.end(), name) != table->Names.end(),
                "a drawn name comes from the table");
    }
    return 0;
}
