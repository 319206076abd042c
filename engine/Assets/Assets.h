#pragma once
// Assets by address. The registry maps the addresses the game uses to templates (factories in
// code), records (configuration parsed from JSON files under the asset root into typed structs),
// text resources (language files) and generated art and sounds. A value is loaded on first request
// and stays loaded until released. A missing address, or one holding another type, logs an error
// and answers none; nothing here throws.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/Core/Coroutine.h"
#include "engine/Core/Log.h"
#include "engine/Core/Prefab.h"

#include <optional>

#include <nlohmann/json.hpp>

namespace Engine
{

class GameObject;
class Transform;

// A built-in text resource (language files).
struct TextAsset
{
    std::string name;
    std::string text;
};

class Assets
{
public:
    void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
    const std::filesystem::path& Root() const { return root_; }

    template <class T> void Register(const std::string& address, std::function<std::shared_ptr<T>()> loader)
    {
        entries_[address] = Entry{std::type_index(typeid(T)),
                                  [l = std::move(loader)]() -> std::shared_ptr<void> { return l(); }, nullptr};
    }
    template <class T> void RegisterValue(const std::string& address, std::shared_ptr<T> value)
    {
        entries_[address] = Entry{std::type_index(typeid(T)), [value]() -> std::shared_ptr<void> { return value; },
                                  nullptr};
    }
    // A configuration record parsed from a JSON file under the root when first loaded. The parser
    // checks the shape and answers nullptr (after logging what is wrong) for a record it cannot use;
    // a missing, empty, malformed or too deeply nested file is logged here and answers none.
    template <class T>
    void RegisterJsonRecord(const std::string& address, std::filesystem::path relativePath,
                            std::function<std::shared_ptr<T>(const nlohmann::json&, const std::string& what)> parse)
    {
        Register<T>(address, [this, relativePath, parse = std::move(parse)]() -> std::shared_ptr<T> {
            auto json = LoadJsonFile(relativePath);
            if (!json)
                return nullptr;
            return parse(*json, relativePath.string());
        });
    }
    // Reads and parses a JSON file under the root (depth-limited); nullopt, logged, on any failure.
    std::optional<nlohmann::json> LoadJsonFile(const std::filesystem::path& relativePath) const;

    void RegisterPrefab(const std::string& address, std::string name, std::function<void(GameObject&)> build);
    // A text resource read from a file under the root (relative path) when first loaded.
    void RegisterTextFile(const std::string& address, std::filesystem::path relativePath);
    void RegisterText(const std::string& address, std::string text);

    bool Exists(const std::string& address) const { return entries_.count(address) != 0; }

    template <class T> std::shared_ptr<T> Load(const std::string& address)
    {
        auto it = entries_.find(address);
        if (it == entries_.end())
        {
            Log::Error(fmt::format("[Assets] No asset at address '{}'", address));
            return nullptr;
        }
        if (it->second.type != std::type_index(typeid(T)))
        {
            Log::Error(fmt::format("[Assets] Asset at address '{}' is not of the requested type", address));
            return nullptr;
        }
        if (!it->second.cached)
            it->second.cached = it->second.loader ? it->second.loader() : nullptr;
        if (!it->second.cached)
            Log::Error(fmt::format("[Assets] Asset at address '{}' failed to load", address));
        return std::static_pointer_cast<T>(it->second.cached);
    }

    // Resolves on a later frame, as a real loader does.
    template <class T> Async<std::shared_ptr<T>> LoadAsync(std::string address)
    {
        co_await WaitForNextFrame{};
        co_return Load<T>(address);
    }

    // Builds the template at the address under the parent; nullptr (logged) when missing.
    GameObject* Instantiate(const std::string& address, Transform* parent = nullptr);
    Async<GameObject*> InstantiateAsync(std::string address, Transform* parent = nullptr);

    // Drops the loaded value (the next load builds it anew).
    void Release(const std::string& address);
    // Destroys an instance made from a template.
    void ReleaseInstance(GameObject* instance);
    std::size_t LoadedCount() const;

private:
    struct Entry
    {
        std::type_index type = std::type_index(typeid(void));
        std::function<std::shared_ptr<void>()> loader;
        std::shared_ptr<void> cached;
    };
    std::map<std::string, Entry> entries_;
    std::filesystem::path root_;
};

// Instantiates the template at an address in the current world (Assets::Instantiate).
GameObject* Instantiate(const std::string& address, Transform* parent = nullptr);

} // namespace Engine
