#pragma once
// The world: every scene object and component, the frame, time, random numbers, the wall clock,
// input, trigger physics, scenes, assets, tweens and the preferences store. One world is current at
// a time (World::Current()); tests make a fresh one each.
//
// One frame, Tick(dt), always in this order:
//   1. input applied (pause and resume raised as OnApplicationPause)
//   2. trigger pass of the 2D physics
//   3. pending Start calls
//   4. Update
//   5. due routines resume
//   6. LateUpdate
//   7. tweens advance; due delayed calls by name fire
//   8. rendering (the render hook; none headless)
//   9. end of frame: end-of-frame routines, deferred destructions, then a requested scene switch.
// A negative or non-finite dt is logged and treated as 0; dt is capped at maximumDeltaTime.

#include <cstdint>
#include <functional>
#include <map>
#include <typeindex>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets/Assets.h"
#include "engine/Core/Clock.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/RoutineScheduler.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Physics/Physics2D.h"
#include "engine/Prefs/Prefs.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Tween/TweenManager.h"

namespace Engine
{

struct WorldOptions
{
    std::uint64_t seed = 1;
    std::unique_ptr<Clock> clock;    // default: SystemClock
    std::unique_ptr<Prefs> prefs;    // default: an in-memory store
};

class World
{
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();
    std::uint32_t Serial() const { return serial_; }

    void Tick(float dt);

    // Objects
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    // Deferred: reads as destroyed at once, takes effect at the end of the frame.
    void Destroy(Object* object);
    void Destroy(Object* object, float delaySeconds);
    void DestroyImmediate(Object* object);
    void KeepAcrossScenes(GameObject* root);

    // Components created inside a build wake together when the outermost build ends.
    void BeginBuild();
    void EndBuild();
    bool InBuild() const { return buildDepth_ > 0; }

    // Look-ups across every loaded object (kept ones included).
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = true) const
    {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c && !c->IsDestroyed() && (includeInactive || c->gameObject().ActiveInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c))
                    out.push_back(t);
        return out;
    }
    template <class T> T* FindObjectOfType(bool includeInactive = false) const
    {
        for (Component* c : components_)
            if (c && !c->IsDestroyed() && (includeInactive || c->gameObject().ActiveInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c))
                    return t;
        return nullptr;
    }
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    GameObject* FindByName(std::string_view name) const; // active objects only
    std::vector<GameObject*> RootObjects() const;
    std::size_t ObjectCount() const { return liveObjects_; }
    std::size_t ComponentCount() const { return liveComponents_; }

    // Services
    FrameTime& GetTime() { return time_; }
    const FrameTime& GetTime() const { return time_; }
    RandomSource& GetRandom() { return random_; }
    Clock& GetClock() { return *clock_; }
    void SetClock(std::unique_ptr<Clock> clock);
    InputState& GetInput() { return input_; }
    Physics2D& GetPhysics() { return *physics_; }
    SceneManager& GetScenes() { return scenes_; }
    Assets& GetAssets() { return assets_; }
    TweenManager& GetTweens() { return *tweens_; }
    Prefs& GetPrefs() { return *prefs_; }
    void SetPrefs(std::unique_ptr<Prefs> prefs);
    RoutineScheduler& GetRoutines() { return routines_; }

    // Per-world engine services that live outside the core (rendering, audio, the UI event
    // system, ...): made on first use, destroyed with the world after every object is gone.
    template <class T> T& GetService()
    {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it == services_.end())
            it = services_.emplace(std::type_index(typeid(T)), std::make_shared<T>()).first;
        return *std::static_pointer_cast<T>(it->second);
    }
    template <class T> T* FindService() const
    {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : std::static_pointer_cast<T>(it->second).get();
    }
    template <class T> void SetService(std::shared_ptr<T> service)
    {
        services_[std::type_index(typeid(T))] = std::move(service);
    }

    // Loads a scene now (start-up and tests); outside a frame only.
    bool LoadSceneNow(const std::string& name);

    // Step 8. The window back end installs one; headless has none.
    void SetRenderHook(std::function<void(World&)> hook) { renderHook_ = std::move(hook); }
    // Called after the end-of-frame step (the headless runner's summary counters, for example).
    Event<> EventOnFrameEnd;

    bool IsPaused() const { return paused_; }

    // Internal, used by GameObject and Component.
    void OnComponentAdded(Component& c);
    void ActivationChanged(GameObject& go, bool nowActive);
    void ComponentEnabledChanged(Component& c);
    void SetPerFrameUpdate(Component& c, bool on);
    void StopRoutinesOf(Component& c) { routines_.StopAllOf(&c); }
    void ScheduleInvoke(Component& c, const std::string& name, float delay, float repeat);
    void CancelInvokes(const Component& c, const std::string* name);
    bool HasInvoke(const Component& c, const std::string* name) const;
    bool IsHandleAlive(const ObjectHandle& h) const;

private:
    friend class Object;
    void RegisterObject(Object& o);
    void ReleaseSlot(Object& o);
    // Reads as destroyed from now on, for the object and for every handle to it.
    void MarkRequested(Object& o);
    void Wake(Component& c);
    void EnableNow(Component& c);
    void DisableNow(Component& c);
    void QueueStart(Component& c);
    void RunStarts();
    void MarkDestroyed(GameObject& go);
    void DestroyNow(GameObject& go, bool topLevel);
    void DestroyComponentNow(Component& c);
    void ForgetComponent(Component& c);
    void ForgetQueued(Component& c);
    void FireInvokes();
    void ProcessDelayedDestroys();
    void FlushGraveyard();
    void Compact();
    void SwitchScene(const std::string& name);

    static World* current_;
    std::uint32_t serial_;

    std::vector<std::unique_ptr<GameObject>> objects_; // creation order, null tombstones
    std::vector<Component*> components_;               // creation order, null tombstones
    std::vector<Component*> perFrame_;                 // those whose class may update, likewise
    std::vector<Component*> perFrameLate_;             // those whose class may late-update, likewise
    std::size_t liveObjects_ = 0;
    std::size_t liveComponents_ = 0;
    bool needsCompaction_ = false;
    bool perFrameHoles_ = false; // Update-list members left without any being destroyed

    struct Slot
    {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    // Per slot: the living object's generation, 0 when free or destruction was requested.
    std::vector<std::uint32_t> live_;
    detail::LivenessTable Liveness() const;
    // Makes this the world whose table handle checks read.
    void PublishLiveness() const;
    std::vector<std::uint32_t> freeSlots_;

    std::vector<Component*> pendingStarts_;
    std::vector<Component*> pendingStartsScratch_;
    std::vector<GameObject*> pendingDestroyObjects_;
    std::vector<Component*> pendingDestroyComponents_;
    struct DelayedDestroy
    {
        ObjectHandle handle;
        Object* object;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::unique_ptr<GameObject>> graveyardObjects_;
    std::vector<std::unique_ptr<Component>> graveyardComponents_;

    struct ScheduledInvoke
    {
        Component* owner;
        std::string name;
        double due;
        double repeat; // <= 0: once
        bool dead;
    };
    std::vector<ScheduledInvoke> invokes_;
    std::vector<ScheduledInvoke> invokesAdded_;
    std::vector<std::size_t> invokeScratch_;
    bool firingInvokes_ = false;

    int buildDepth_ = 0;
    std::vector<Component*> buildQueue_;

    FrameTime time_;
    RandomSource random_;
    std::unique_ptr<Clock> clock_;
    InputState input_;
    std::unique_ptr<Physics2D> physics_;
    SceneManager scenes_;
    Assets assets_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Prefs> prefs_;
    RoutineScheduler routines_;
    std::function<void(World&)> renderHook_;
    std::map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<bool> pauseChanges_;
    bool paused_ = false;
    bool inFrame_ = false;
};

// Shorthands on the current world.
GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
void Destroy(Object* object);
void Destroy(Object* object, float delaySeconds);
void DestroyImmediate(Object* object);
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const std::string& address, Transform* parent = nullptr);
void KeepAcrossScenes(GameObject* root);
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = true)
{
    return World::Current()->FindObjectsOfType<T>(includeInactive);
}
template <class T> T* FindObjectOfType(bool includeInactive = false)
{
    return World::Current()->FindObjectOfType<T>(includeInactive);
}

template <class T> RoutineHandle Component::StartCoroutine(Routine<T> routine)
{
    if (!CanStartRoutine())
        return RoutineHandle();
    return GetWorld().GetRoutines().Start(std::move(routine), this);
}

} // namespace Engine
