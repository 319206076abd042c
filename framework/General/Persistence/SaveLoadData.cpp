#include "framework/General/Persistence/SaveLoadData.h"

#include "engine/Assets/Assets.h"
#include "engine/Core/World.h"

namespace Corvant
{

std::optional<std::string> SaveLoadData::LoadTextFileFromRes(const std::string& name)
{
    Engine::World* world = Engine::World::Current();
    // Asking only for what exists keeps a missing resource silent here; the caller decides.
    if (world == nullptr || !world->GetService<Engine::Assets>().Exists(name))
        return std::nullopt;
    std::shared_ptr<Engine::TextAsset> asset = world->GetService<Engine::Assets>().Load<Engine::TextAsset>(name);
    if (!asset)
        return std::nullopt;
    return asset->text;
}

std::string SaveLoadData::ResourceLabel(const std::string& name)
{
    return "[ERROR] Unable to parse resource '" + name + "'";
}

} // namespace Corvant
