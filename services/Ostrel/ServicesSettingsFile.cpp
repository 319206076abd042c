/*
 * Reads sections and single members of the settings file. Each step falls back to an empty value,
 * so callers need no error handling: a file or text that cannot be read gives an empty object, and
 * every member lookup in it then gives its default.
 */
#include "services/Ostrel/ServicesSettingsFile.h"

#include "engine/Assets/Assets.h"
#include "engine/Assets/Json.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"

namespace Ostrel
{

nlohmann::json ServicesSettingsFile::Section(std::string_view Text, std::string_view What, const char* Name)
{
    std::optional<nlohmann::json> json = Engine::ParseJson(Text, What);
    if (!json)
        return nlohmann::json::object();
    auto it = json->is_object() ? json->find(Name) : json->end();
    // A root that is not an object, such as [1, 2], counts as having no section. The iterator is
    // read only after the end test.
    if (!json->is_object() || it == json->end() || !it->is_object())
    {
        Engine::Log::Error(fmt::format("{}: no {} section; its defaults are used", What, Name));
        return nlohmann::json::object();
    }
    return *it;
}

nlohmann::json ServicesSettingsFile::Section(Engine::World& World, const char* Name)
{
    const std::filesystem::path file = World.GetService<Engine::Assets>().Root() / RelativePath;
    std::optional<std::string> text = Engine::ReadTextFile(file);
    if (!text)
        return nlohmann::json::object();
    return Section(*text, file.string(), Name);
}

// An absent member gives an empty text silently; only a wrong type is logged, by member name and
// without the value.
std::string ServicesSettingsFile::Text(const nlohmann::json& Section, const char* Member, std::string_view What)
{
    auto it = Section.find(Member);
    if (it == Section.end())
        return {};
    if (!it->is_string())
    {
        Engine::Log::Error(fmt::format("{}: {} is not a text; it is left empty", What, Member));
        return {};
    }
    return it->get<std::string>();
}

bool ServicesSettingsFile::Flag(const nlohmann::json& Section, const char* Member, std::string_view What)
{
    auto it = Section.find(Member);
    if (it == Section.end())
        return false;
    if (!it->is_boolean())
    {
        Engine::Log::Error(fmt::format("{}: {} is not true or false; it is left off", What, Member));
        return false;
    }
    return it->get<bool>();
}

// Reads the file again on each call, so nothing is cached.
std::string ServicesSettingsFile::Link(Engine::World& World, const char* Name)
{
    return Text(Section(World, "Links"), Name, RelativePath);
}

} // namespace Ostrel
