#pragma once
// Base of every manager that must exist at most once per class: a component generic over the
// manager class itself (class Playground : public AManager<Playground>), so each class has its own
// registration slot and initialisation event. These per-class slots are the framework's only
// globals.
//
// Contract:
// - On creation (Awake) the first manager of a class runs InternalInit (keep across scenes when
//   DontDOnLoad, Init, bInitialized, EventInitComplete) and only then registers, so inside Init
//   Exist() is false and Init must not use its own class's I(). A second manager destroys its whole
//   scene object at the end of the frame and logs "Two singletons at a time!" (context: the
//   registered manager's object); the registered one is untouched.
// - A manager whose scene object is destroyed (scene switch, Destroy) counts as none at once.
// - The slot is cleared only through the manager that holds it (its destruction, or Destroy()), so
//   a rejected duplicate or a manager still waiting for its deferred destruction never unregisters
//   the live one.
// - A subclass that overrides Awake without calling the base does its own set-up; it is then
//   registered only when made through Create (I()).

#include <functional>
#include <string>
#include <typeinfo>

#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Object.h"
#include "engine/Core/World.h"

namespace Corvant
{

// The class name without namespaces ("Corvant::TheObjectPool" -> "TheObjectPool").
std::string ManagerShortName(const std::type_info& type);

template <class T> class AManager : public Engine::Component
{
  public:
    using InitComplete = std::function<void()>;

    // The registered manager; made on demand (an empty one: a new scene object named after the class
    // with a fresh component) when there is none. Never null while a world exists.
    static T* I()
    {
        if (!Exist())
            Create();
        return Instance.Get();
    }
    // True when a manager is registered and its scene object exists; never creates one.
    static bool Exist() { return Instance.Get() != nullptr; }

    // Destroys the registered manager's scene object (at once when immediate, else at the end of
    // the frame) and clears the slot in every case; Exist() is false from here on.
    static void Destroy(bool immediate)
    {
        if (T* current = Instance.Get())
        {
            Engine::GameObject* go = &current->gameObject();
            if (immediate)
                Engine::DestroyImmediate(go);
            else
                Engine::Destroy(go);
        }
        Instance.Reset();
    }
    // Guards subclasses against Destroy(object) silently meaning Destroy(bool): use Engine::Destroy.
    template <class U> static void Destroy(U*) = delete;

    static Engine::HandlerToken AddInitComplete(InitComplete handler)
    {
        return EventInitComplete.Add(std::move(handler));
    }
    static void RemoveInitComplete(Engine::HandlerToken token) { EventInitComplete.Remove(token); }

    // Empty in the base; nothing calls or overrides it.
    virtual void StartUp() {}

    void Awake() override
    {
        T* self = static_cast<T*>(this);
        if (!Exist())
        {
            if (!bInitialized)
                InternalInit();
            Instance = Engine::Ref<T>(self);
        }
        else if (!Instance.Is(self))
        {
            Engine::Log::Error("Two singletons at a time!", Instance->gameObject().Name());
            Engine::Destroy(&gameObject());
        }
        else if (!bInitialized)
        {
            // Registered by Create before its creation callback ran (made inside a template build,
            // which wakes components late): initialise now rather than never.
            InternalInit();
        }
    }

    void OnDestroy() override
    {
        if (Instance == Engine::Ref<T>(static_cast<T*>(this)))
            Instance.Reset();
    }

  protected:
    // True keeps the manager's scene object across scene switches.
    virtual bool DontDOnLoad() const { return false; }
    // The manager's own initialisation, run once, before it is registered.
    virtual void Init() {}

    // The registered manager, or null (also when its scene object has been destroyed).
    static T* GetInstance() { return Instance.Get(); }

    static T* Create()
    {
        Engine::World* world = Engine::World::Current();
        if (world == nullptr)
            return nullptr;
        Engine::GameObject* go = world->CreateGameObject(ManagerShortName(typeid(T)));
        T* manager = go->AddComponent<T>();
        Instance = Engine::Ref<T>(manager);
        return manager;
    }

    void InternalInit()
    {
        if (DontDOnLoad())
            Engine::KeepAcrossScenes(&gameObject());
        Init();
        bInitialized = true;
        if (!EventInitComplete.Empty())
            EventInitComplete.Raise();
    }

    bool bInitialized = false;

  private:
    static inline Engine::Ref<T> Instance;
    static inline Engine::Event<> EventInitComplete;
};

} // namespace Corvant
