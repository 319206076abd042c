#pragma once
// The world: every scene object and component, the frame, time, random numbers, the wall clock,
// timed routines, delayed calls and scenes. One world is current at a time (World::Current());
// tests make a fresh one each.
//
// Every engine subsystem outside this core (input, trigger physics, tweens, the preferences store,
// assets, rendering, audio, the UI event system) and every per-world service of the layers above
// is reached one way: GetService<T>(), made on first use and destroyed with the world, in the
// reverse order of making, after every object is gone. A service takes part in the frame by
// registering its work for one of the frame's named steps when the world makes it.
//
// One frame, Tick(dt), always in this order:
//   1. input: queued events applied; pause and resume raised as OnApplicationPause
//   2. triggers: the trigger pass of the 2D physics
//   3. pending Start calls
//   4. UI: the event system's pointer pass
//   5. Update
//   6. due routines resume
//   7. LateUpdate
//   8. tweens advance; due delayed calls by name fire
//   9. cameras: the camera rigs follow their targets
//  10. render: the frame is drawn (a window installs it; headless has none)
//  11. end of frame: end-of-frame routines, deferred destructions, then a requested scene switch.
// A negative or non-finite dt is logged and treated as 0; dt is capped at maximumDeltaTime.

#include <cstddef>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Clock.h"
#include "engine/Core/FunctionRef.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/RoutineScheduler.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"

namespace Engine
{

class Prefs;
class World;
struct Prefab;

struct WorldOptions
{
    WorldOptions();
    WorldOptions(WorldOptions&&) noexcept;
    WorldOptions& operator=(WorldOptions&&) noexcept;
    ~WorldOptions();

    std::uint64_t seed = 1;
    std::unique_ptr<Clock> clock; // default: SystemClock
    std::unique_ptr<Prefs> prefs; // default: an in-memory store
};

// The steps of the frame that belong to services (see the frame above).
enum class FrameStep : std::uint8_t
{
    Input,
    Triggers,
    UI,
    Tweens,
    Cameras,
    Render,
    Count
};

namespace detail
{
std::size_t NextServiceId();
// A small dense number per service type, so a service is found by indexing, not by a search.
template <class T> std::size_t ServiceId()
{
    static const std::size_t id = NextServiceId();
    return id;
}
template <class T>
concept MakesItself = requires { { T::MakeService() } -> std::convertible_to<std::shared_ptr<T>>; };
template <class T>
concept AttachesToWorld = requires(T& service, World& world) { service.Attach(world); };
} // namespace detail

class World : private detail::WorldLiveness
{
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return static_cast<World*>(current_); }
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

    // The core's own parts.
    FrameTime& GetTime() { return time_; }
    const FrameTime& GetTime() const { return time_; }
    RandomSource& GetRandom() { return random_; }
    Clock& GetClock() { return *clock_; }
    void SetClock(std::unique_ptr<Clock> clock);
    SceneManager& GetScenes() { return scenes_; }
    RoutineScheduler& GetRoutines() { return routines_; }

    // Per-world services: made on first use (by the type's static MakeService() where it has one,
    // else default-constructed; a service with an Attach(World&) member is attached once, right
    // after it is made), destroyed with the world.
    template <class T> T& GetService()
    {
        if (T* found = FindService<T>())
            return *found;
        std::shared_ptr<T> made;
        if constexpr (detail::MakesItself<T>)
            made = T::MakeService();
        else
            made = std::make_shared<T>();
        T& service = *made;
        const std::size_t id = detail::ServiceId<T>();
        Install(id, std::move(made));
        if constexpr (detail::AttachesToWorld<T>)
            Attaching(id, [&] { service.Attach(*this); });
        return service;
    }
    template <class T> T* FindService() const
    {
        const std::size_t id = detail::ServiceId<T>();
        return id < services_.size() ? static_cast<T*>(services_[id].get()) : nullptr;
    }
    // Puts a service in place (replacing and destroying any of its type); it is attached like a
    // made one.
    template <class T> void SetService(std::shared_ptr<T> service)
    {
        if (!service)
            return;
        T& installed = *service;
        const std::size_t id = detail::ServiceId<T>();
        Install(id, std::move(service));
        if constexpr (detail::AttachesToWorld<T>)
            Attaching(id, [&] { installed.Attach(*this); });
    }

    // A service's work in one step of the frame, run every frame from then on, after the work
    // registered before it for that step. Registered by the service while it is attached; it goes
    // with the service (replaced by SetService, or the world's end).
    void AddFrameWork(FrameStep step, std::function<void()> work);
    // Called with every component and object at its destruction, before its OnDestroy (a
    // service's records of it, such as running tweens, go with it); registered and dropped like
    // frame work.
    void AddDestroyListener(std::function<void(Object&)> listener);
    // Called once when the world ends, after every object is destroyed and before any service
    // goes (a service's last records, such as tweens without a target, are let go here).
    void AddTeardown(std::function<void()> work);

    // Loads a scene now (start-up and tests); outside a frame only.
    bool LoadSceneNow(const std::string& name);

    // Called after the end-of-frame step (the headless runner's summary counters, for example).
    Event<> EventOnFrameEnd;

    // The application going to the background (true) or coming back (false): every awake
    // component hears it through OnApplicationPause; repeats of the current state are ignored.
    // Raised by the input step from the events it applies.
    void RaiseApplicationPause(bool paused);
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
    bool IsHandleAlive(const ObjectHandle& h) const { return Holds(h); }

private:
    friend class Object;
    void Install(std::size_t id, std::shared_ptr<void> service);
    void Attaching(std::size_t id, FunctionRef<void()> attach);
    void RunFrameStep(FrameStep step);
    void NotifyDestroyed(Object& o);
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
    std::vector<Slot> slots_; // beside the liveness table live_, entry for entry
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
    SceneManager scenes_;
    RoutineScheduler routines_;
    std::vector<std::shared_ptr<void>> services_; // by service id; null where none
    std::vector<std::size_t> serviceOrder_;       // ids in the order the services were made
    template <class F> struct Owned
    {
        std::size_t owner; // the service id that registered it
        F work;
    };
    std::vector<Owned<std::function<void()>>> frameWork_[static_cast<std::size_t>(FrameStep::Count)];
    std::vector<Owned<std::function<void(Object&)>>> destroyListeners_;
    std::vector<Owned<std::function<void()>>> teardown_;
    std::size_t attaching_ = ~std::size_t{0};
    bool paused_ = false;
    bool inFrame_ = false;
};

// Shorthands on the current world.
GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
void Destroy(Object* object);
void Destroy(Object* object, float delaySeconds);
void DestroyImmediate(Object* object);
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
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
