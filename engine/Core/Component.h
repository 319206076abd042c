#pragma once
#include <type_traits>
// Base of every behaviour attached to a scene object. The virtual moments do nothing by default;
// the world calls them in this order and under these rules:
//   Awake()          once, on creation when the object is active in the hierarchy (inside
//                    AddComponent, or after a template or scene build has added every component),
//                    otherwise at the object's first activation.
//   OnEnable()       after Awake, and on every later activation of the object or enabling of the
//                    component; OnDisable() on every deactivation or disabling, and before OnDestroy.
//   Start()          once, in the start step of the first frame in which the component is enabled on
//                    an active object, before its first Update; never inside the call that created
//                    or activated it.
//   Update()         every frame while enabled on an active object; LateUpdate() after all Updates
//                    and the routine step.
//   OnDestroy()      when the destruction takes effect (end of frame, or at once for
//                    DestroyImmediate), for components that were awoken.
//   OnTriggerEnter2D / OnTriggerExit2D   for every component (enabled or not) of an awoken object
//                    owning one of the two colliders of a contact.
//   OnApplicationPause(paused)  when the application is paused or resumed.
// Direct calls on components of inactive objects work as ordinary calls.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Coroutine.h"
#include "engine/Core/Object.h"

namespace Engine
{

class GameObject;
class Transform;
class Collider2D;
struct RoutineEntry;

class Component : public Object
{
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const; // inline, in GameObject.h
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Timed routines owned by this component.
    template <class T> RoutineHandle StartCoroutine(Routine<T> routine);
    void StopCoroutine(RoutineHandle& handle) { handle.Stop(); }
    void StopAllCoroutines();

    // Delayed calls by name, in scaled time. A name must be registered first (usually in the
    // constructor); the calls keep firing while the object is inactive and die with the component.
    void RegisterInvoke(std::string name, std::function<void()> fn);
    void Invoke(const std::string& name, float delaySeconds);
    void InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    bool WasAwoken() const { return awoken_; }
    bool HasStarted() const { return started_; }
    // The UI classes the canvas walks, hit tests and layouts look for mark themselves, so those
    // per-frame passes tell them apart without a type search over every component they meet.
    enum UIKind : std::uint8_t
    {
        UIGraphic = 1,
        UICanvasGroup = 2,
        UICanvas = 4,
        UIRectMask = 8,
        UICanvasElement = 16,
        UIRectTransform = 32,
        UILayoutGroup = 64,
    };
    bool HasUIKind(UIKind kind) const { return (uiKinds_ & kind) != 0; }

protected:
    void MarkUIKind(std::uint8_t kinds) { uiKinds_ |= kinds; }
    // Takes this component off the frame's Update list, or puts it back (at the end, so after the
    // components already listed). For a class whose Update has work only in some states: an idle
    // member costs the frame nothing, which counts when thousands of them exist.
    void SetPerFrameUpdate(bool on);

private:
    friend class World;
    friend class GameObject;
    friend class RoutineScheduler;
    const std::function<void()>* FindInvokable(const std::string& name) const;
    // False (logged) for a destroyed component or an inactive object, as routines need a live owner.
    bool CanStartRoutine() const;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false; // OnEnable delivered and not yet matched by OnDisable
    std::uint32_t order_ = 0;   // creation order index in the world's update list
    // Whether the class may have an Update (a LateUpdate) of its own, and its index in the
    // world's list of those: each of the two frame moments walks only its own list.
    bool perFrame_ = true;
    bool perFrameLate_ = true;
    std::uint32_t perFrameOrder_ = ~0u;
    std::uint32_t perFrameLateOrder_ = ~0u;
    std::uint8_t uiKinds_ = 0;
    std::vector<RoutineEntry*> routines_;
    std::vector<std::pair<std::string, std::function<void()>>> invokables_;
};

// False only when T is known to keep that per-frame moment of Component (no class from Component
// down to T overrides it); any doubt answers true.
template <class T> constexpr bool MayRunUpdate()
{
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
        return true;
}

template <class T> constexpr bool MayRunLateUpdate()
{
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else
        return true;
}

} // namespace Engine
