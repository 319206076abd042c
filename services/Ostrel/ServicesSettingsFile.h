#pragma once
// The wrappers' settings file, "Settings/services.json" under the asset root: one section per
// service ("Mediation", "Attribution", "Links"; the stand-ins' "LocalSim" is the engine's). Reads
// never throw: a missing file, a section that is not an object, or a member of the wrong type is
// logged and gives the default. No value of it is ever logged.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine
{
class World;
}

namespace Ostrel
{

class ServicesSettingsFile
{
  public:
    static constexpr const char* RelativePath = "Settings/services.json";

    // The section of the file's text (an empty object when there is none).
    static nlohmann::json Section(std::string_view Text, std::string_view What, const char* Name);
    // The section of the world's file.
    static nlohmann::json Section(Engine::World& World, const char* Name);
    static std::string Text(const nlohmann::json& Section, const char* Member, std::string_view What);
    static bool Flag(const nlohmann::json& Section, const char* Member, std::string_view What);
    // The web addresses of the "Links" section: "Privacy", "Terms", "Ping"; empty when unset.
    static std::string Link(Engine::World& World, const char* Name);
};

} // namespace Ostrel
