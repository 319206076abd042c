#pragma once
// Scenes are builder functions registered by name. Load(name) asks for a switch, carried out at
// the end of the frame: every object not kept across scenes is destroyed (routines stopped, tweens
// killed, OnDestroy run), the builder runs as one build (so components wake after all exist), and
// the time since level load restarts. An unknown name is logged and refused.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Core/Event.h"

namespace Engine
{

class World;

class SceneManager
{
public:
    using Builder = std::function<void(World&)>;

    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const { return builders_.count(name) != 0; }
    // The names registered, in order.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (const auto& entry : builders_)
            out.push_back(entry.first);
        return out;
    }
    // The builder registered under the name (empty when none), for a scene built on another.
    Builder BuilderOf(const std::string& name) const
    {
        const auto it = builders_.find(name);
        return it != builders_.end() ? it->second : Builder();
    }
    // Requests a switch at the end of the frame. Returns false (logged) for an unknown scene.
    bool Load(const std::string& name);
    const std::string& ActiveSceneName() const { return active_; }
    bool HasPendingLoad() const { return !pending_.empty(); }
    const std::string& PendingLoad() const { return pending_; }

    // Raised after a scene's builder ran and its objects woke.
    Event<const std::string&> EventOnSceneLoaded;

private:
    friend class World;
    std::map<std::string, Builder> builders_;
    std::string active_;
    std::string pending_;
};

} // namespace Engine
