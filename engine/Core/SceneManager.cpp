/*
 * Keeps scene builders by name and notes a requested switch in pending_; a second Load before the
 * switch replaces the first request.
 */
#include "engine/Core/SceneManager.h"

#include "engine/Core/Log.h"

namespace Engine
{

void SceneManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneManager::Load(const std::string& name)
{
    if (!IsRegistered(name))
    {
        Log::Error(fmt::format("Scene '{}' couldn't be loaded because it is not registered", Log::Escaped(name)));
        return false;
    }
    pending_ = name;
    return true;
}

} // namespace Engine
