/*
 * Fills the address registry, builds registered prefabs in the current world and drops loaded
 * values. Registering stores a loader in entries_ and replaces whatever the address held before.
 * Load, in the header, runs that loader on demand and keeps its result in cached, which Release
 * clears and LoadedCount counts.
 */
#include "engine/Assets/Assets.h"

#include "engine/Assets/Json.h"
#include "engine/Core/World.h"

namespace Engine
{

void Assets::RegisterPrefab(const std::string& address, std::string name, std::function<void(GameObject&)> build)
{
    auto prefab = std::make_shared<Prefab>(Prefab{address, std::move(name), std::move(build)});
    RegisterValue<Prefab>(address, prefab);
}

void Assets::RegisterTextFile(const std::string& address, std::filesystem::path relativePath)
{
    // root_ is read when the loader runs, so SetRoot may follow registration but must precede the
    // first load. A null result is not cached, so the next Load tries the file again.
    Register<TextAsset>(address, [this, address, relativePath]() -> std::shared_ptr<TextAsset> {
        auto text = ReadTextFile(root_ / relativePath);
        if (!text)
            return nullptr;
        return std::make_shared<TextAsset>(TextAsset{address, std::move(*text)});
    });
}

std::optional<nlohmann::json> Assets::LoadJsonFile(const std::filesystem::path& relativePath) const
{
    auto text = ReadTextFile(root_ / relativePath);
    if (!text)
        return std::nullopt;
    return ParseJson(*text, relativePath.string());
}

void Assets::RegisterText(const std::string& address, std::string text)
{
    RegisterValue<TextAsset>(address, std::make_shared<TextAsset>(TextAsset{address, std::move(text)}));
}

GameObject* Assets::Instantiate(const std::string& address, Transform* parent)
{
    auto prefab = Load<Prefab>(address);
    if (!prefab)
        return nullptr;
    return World::Current()->Instantiate(*prefab, parent);
}

Async<GameObject*> Assets::InstantiateAsync(std::string address, Transform* parent)
{
    // The address is taken by value because the coroutine outlives the call; a reference could
    // dangle after this wait.
    co_await WaitForNextFrame{};
    co_return Instantiate(address, parent);
}

void Assets::Release(const std::string& address)
{
    auto it = entries_.find(address);
    // The entry keeps its loader. After RegisterValue that loader holds the value itself, so the
    // next Load returns the same object.
    if (it != entries_.end())
        it->second.cached.reset();
}

void Assets::ReleaseInstance(GameObject* instance)
{
    if (instance)
        World::Current()->Destroy(instance);
}

std::size_t Assets::LoadedCount() const
{
    std::size_t n = 0;
    for (const auto& [k, e] : entries_)
        if (e.cached)
            ++n;
    return n;
}

GameObject* Instantiate(const std::string& address, Transform* parent)
{
    return World::Current()->GetService<Assets>().Instantiate(address, parent);
}

} // namespace Engine
