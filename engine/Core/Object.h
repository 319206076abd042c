#pragma once
// Base of everything that lives in a World and can be destroyed: scene objects and components.
// Each object owns a slot in its world's liveness table; Ref<T> checks that slot's generation in the
// current world's own table, so "does it still exist" is one comparison. An object reads as
// destroyed from the moment Destroy() is called on it, even though its memory lives until the end
// of the frame.

#include <cstdint>
#include <vector>

namespace Engine
{

class World;

struct ObjectHandle
{
    std::uint32_t world = 0; // serial of the World that made it; 0 = none
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const ObjectHandle&) const = default;
};

class Object
{
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True from the Destroy() call on (and for objects whose world has gone).
    bool IsDestroyed() const { return destroyRequested_; }
    const ObjectHandle& Handle() const { return handle_; }
    World& GetWorld() const { return *world_; }

private:
    friend class World;
    friend class GameObject;
    friend class Component;
    World* world_ = nullptr;
    ObjectHandle handle_{};
    bool destroyRequested_ = false;
};

// Generation-checked weak reference. Get() answers nullptr once the object is destroyed (or
// destruction was requested), its world is gone, or its slot was reused.
template <class T> class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object)
    {
        if (object)
            handle_ = static_cast<const Object*>(object)->Handle();
    }

    T* Get() const;
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    // Identity comparison (two refs to the same object), independent of liveness.
    bool operator==(const Ref& o) const { return handle_ == o.handle_ && ptr_ == o.ptr_; }
    bool Is(const T* object) const { return object != nullptr && ptr_ == object && Get() != nullptr; }

private:
    T* ptr_ = nullptr;
    ObjectHandle handle_{};
};

namespace detail
{
// What a handle check reads of a world: its serial and, per slot, the generation of the object
// living there (0 for a free slot or an object whose destruction was requested). The World is one
// and keeps its table current itself; the current world is the one handle checks ask, so a handle
// of any other world, or of a world that is gone, never resolves. Four bytes a slot keep tens of
// thousands of checks a frame in cache.
class WorldLiveness
{
public:
    bool Holds(const ObjectHandle& handle) const
    {
        return handle.world == serial_ && handle.index < live_.size() && handle.generation != 0 &&
               live_[handle.index] == handle.generation;
    }
    // The current world, as handle checks see it (World::Current() is the same world).
    static const WorldLiveness* Current() { return current_; }

protected:
    WorldLiveness(std::uint32_t serial) : serial_(serial) {}
    static WorldLiveness* current_;
    std::uint32_t serial_;
    std::vector<std::uint32_t> live_;
};
} // namespace detail

// Liveness of a handle in the current world.
inline bool IsHandleAlive(const ObjectHandle& handle)
{
    const detail::WorldLiveness* world = detail::WorldLiveness::Current();
    return world != nullptr && world->Holds(handle);
}

template <class T> T* Ref<T>::Get() const
{
    if (ptr_ == nullptr)
        return nullptr;
    return IsHandleAlive(handle_) ? ptr_ : nullptr;
}

// True when the pointer is non-null and the object is not destroyed (the engine's "is it there").
inline bool IsAlive(const Object* o) { return o != nullptr && !o->IsDestroyed() && IsHandleAlive(o->Handle()); }

} // namespace Engine
