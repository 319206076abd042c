/*
 * Supplies nicknames by drawing from a table that is loaded through the world's assets. FromJson
 * filters the entries with IsValidName and falls back to BuiltIn when none remains. Table does the
 * same when the asset cannot be had, so GetName has at least one entry to draw from in either
 * case.
 */
#include "game/Configs/RandomNames.h"

#include <cctype>
#include <set>

#include "engine/Assets/Assets.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/World.h"
#include "game/Configs/ConfigReader.h"

namespace Nemora
{

namespace
{
constexpr std::string_view TypographicApostrophe = "\xE2\x80\x99"; // U+2019
} // namespace

const std::vector<std::string>& RandomNames::BuiltIn()
{
    static const std::vector<std::string> names = {"Wiggles", "Noodle_King", "SlinkyPete",
                                                   "Mossy",   "Zippy_Tail",  "Burrower"};
    return names;
}

bool RandomNames::IsValidName(const std::string& name)
{
    // Counts characters and not bytes, since the apostrophe takes three bytes in UTF-8. "Al’s" is
    // six bytes long but counts as four characters with one sign.
    std::size_t characters = 0;
    int signs = 0;
    for (std::size_t i = 0; i < name.size();)
    {
        // The unsigned cast matters because isalnum is undefined for negative values, which plain
        // char can yield for bytes above 0x7F. The test against 0x80 also keeps the locale from
        // admitting such bytes as letters.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (name.compare(i, TypographicApostrophe.size(), TypographicApostrophe) == 0)
        {
            ++signs;
            i += TypographicApostrophe.size();
        }
        else if (c < 0x80 && (std::isalnum(c) || c == '_' || c == '-'))
            ++i;
        else if (c == '%' || c == '.' || c == '@')
        {
            ++signs;
            ++i;
        }
        else
            return false;
        ++characters;
    }
    return characters >= 2 && characters <= 22 && signs <= 1;
}

std::shared_ptr<RandomNames> RandomNames::FromJson(const nlohmann::json& json, const std::string& file)
{
    auto table = std::make_shared<RandomNames>();
    const ConfigReader r(json, file);
    std::set<std::string> seen;
    if (const nlohmann::json* list = r.Array("Names"))
        for (std::size_t i = 0; i < list->size(); ++i)
        {
            const nlohmann::json& e = (*list)[i];
            const std::string member = fmt::format("Names[{}]", i);
            // The type test must come first, because get<std::string> throws on a value that is
            // not a string.
            if (!e.is_string() || !IsValidName(e.get<std::string>()))
                r.Problem(member,
                          "not a nickname of 2 to 22 letters, digits, '_' or '-' (one other sign at most): " +
                              e.dump(),
                          "nothing (left out)");
            else if (!seen.insert(e.get<std::string>()).second)
                r.Problem(member, "repeats " + e.dump(), "nothing (left out)");
            else
                table->Names.push_back(e.get<std::string>());
        }
    // Reached also when "Names" is missing or is no array. Filling in the built-in names here
    // keeps the range drawn by GetName from being empty.
    if (table->Names.empty())
    {
        r.Problem("Names", "holds no usable nickname", "the built-in names");
        table->Names = BuiltIn();
    }
    return table;
}

std::shared_ptr<const RandomNames> RandomNames::Table()
{
    Engine::World* world = Engine::World::Current();
    // A failed load does not end the search: control falls through to the built-in names, just as
    // for an address that does not exist.
    if (world && world->GetService<Engine::Assets>().Exists(Address))
        if (auto table = world->GetService<Engine::Assets>().Load<RandomNames>(Address))
            return table;
    // Without a current world there is nowhere to keep this table, so each such call builds a new
    // one and logs nothing.
    auto builtIn = std::make_shared<RandomNames>();
    builtIn->Names = BuiltIn();
    if (world)
    {
        Engine::Log::Error(
            fmt::format("[Configs] No nickname table at '{}'; using the built-in names", Address));
        // Kept in the registry, so the failure is reported once and not on every name drawn.
        world->GetService<Engine::Assets>().RegisterValue<RandomNames>(Address, builtIn);
    }
    return builtIn;
}

std::string RandomNames::GetName()
{
    const auto table = Table();
    const std::size_t n = table->Names.size();
    // The upper bound is exclusive, so six names give indices 0 to 5. The local shared pointer
    // keeps the table alive while the name is copied out.
    return table->Names[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(n)))];
}

} // namespace Nemora
