/*
 * Holds a component's own state (enabled flag, named callbacks) and passes anything that touches
 * the frame loop to its World. Routines and delayed calls are scheduled there, so without a world
 * the stop, cancel and query calls do nothing or answer false. A callback has to be registered
 * before Invoke can name it.
 */
#include "engine/Core/Component.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"

namespace Engine
{

Component::~Component() = default;

const std::string& Component::Name() const { return owner_->Name(); }

void Component::SetEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    // Stored before the world is told, so the world already sees the new state.
    enabled_ = enabled;
    if (World* w = world_)
        w->ComponentEnabledChanged(*this);
}

void Component::SetPerFrameUpdate(bool on)
{
    if (World* w = world_)
        w->SetPerFrameUpdate(*this, on);
    else
        perFrame_ = on;
}

bool Component::IsActiveAndEnabled() const
{
    return enabled_ && !IsDestroyed() && owner_->ActiveInHierarchy() && awoken_;
}

bool Component::CanStartRoutine() const
{
    // Tested before the owner is touched; this refusal is silent, while an inactive object is
    // logged.
    if (IsDestroyed())
        return false;
    if (!owner_->ActiveInHierarchy())
    {
        Log::Error(fmt::format("Coroutine couldn't be started because the game object '{}' is inactive!",
                               owner_->Name()),
                   owner_->Name());
        return false;
    }
    return true;
}

void Component::StopAllCoroutines()
{
    if (World* w = world_)
        w->StopRoutinesOf(*this);
}

void Component::RegisterInvoke(std::string name, std::function<void()> fn)
{
    for (auto& [n, f] : invokables_)
        if (n == name)
        {
            // A name registered twice keeps its place and takes the newer callback.
            f = std::move(fn);
            return;
        }
    invokables_.emplace_back(std::move(name), std::move(fn));
}

const std::function<void()>* Component::FindInvokable(const std::string& name) const
{
    for (const auto& [n, f] : invokables_)
        if (n == name)
            return &f;
    return nullptr;
}

void Component::Invoke(const std::string& name, float delaySeconds)
{
    // A repeat interval of zero stands for a single call.
    InvokeRepeating(name, delaySeconds, 0.0f);
}

void Component::InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds)
{
    if (IsDestroyed() || world_ == nullptr)
        return;
    if (!FindInvokable(name))
    {
        Log::Error(fmt::format("Trying to Invoke method: {}.{} couldn't be called.", owner_->Name(), name));
        return;
    }
    world_->ScheduleInvoke(*this, name, delaySeconds, repeatSeconds);
}

void Component::CancelInvoke(const std::string& name)
{
    if (world_)
        world_->CancelInvokes(*this, &name);
}

void Component::CancelInvoke()
{
    // A null name matches every pending call of this component.
    if (world_)
        world_->CancelInvokes(*this, nullptr);
}

bool Component::IsInvoking(const std::string& name) const { return world_ && world_->HasInvoke(*this, &name); }
bool Component::IsInvoking() const { return world_ && world_->HasInvoke(*this, nullptr); }

} // namespace Engine
