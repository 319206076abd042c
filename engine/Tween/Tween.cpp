/*
 * Resolves a handle to its record on every call and reads or changes the record there, so nothing
 * is cached between calls. A handle that no longer resolves makes setters fall through to
 * returning *this and queries answer a neutral value. Plain settings are stored directly in the
 * record or its clock; whatever touches shared structures, such as target chains, the current
 * value or the tween's death, goes through the manager.
 */
#include "engine/Tween/Tween.h"

#include <cmath>
#include <limits>

#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Tween/TweenManager.h"
#include "engine/Tween/TweenRecord.h"

namespace Engine
{

// The handle holds the manager's serial rather than a pointer. After a change of world the current
// manager has another serial, so the handle turns inert instead of indexing into a foreign pool.
TweenManager* Tween::Manager() const
{
    if (manager_ == 0)
        return nullptr;
    World* w = World::Current();
    if (w == nullptr)
        return nullptr;
    TweenManager& m = w->GetService<TweenManager>();
    return m.Serial() == manager_ ? &m : nullptr;
}

detail::TweenRecord* Tween::Record() const
{
    TweenManager* m = Manager();
    return m ? m->Resolve(index_, generation_) : nullptr;
}

namespace
{
// Timing of a tween on a sequence's timeline is fixed when it is added.
bool TimingLocked(const detail::TweenRecord& r, const char* what)
{
    // AddChild has already turned delay and loops into the entry's start and length, so a later
    // change would leave the timeline out of step with the tween.
    if (r.parent == detail::NoRecord)
        return false;
    Log::Warningf("Tween.{} on a tween inside a sequence is ignored", what);
    return true;
}
} // namespace

Tween& Tween::SetDelay(float seconds)
{
    if (auto* r = Record(); r && !TimingLocked(*r, "SetDelay"))
        r->clock->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot)
{
    if (auto* r = Record())
    {
        r->ease = ease;
        r->overshoot = overshoot;
        // EaseAt prefers a curve to the enum, so an earlier curve has to go before this ease can
        // count.
        r->curve = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve)
{
    // An empty function brings the enum ease back, since EaseAt tests the curve before calling it.
    if (auto* r = Record())
        r->curve = std::move(curve);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    if (auto* r = Record(); r && !TimingLocked(*r, "SetLoops"))
    {
        r->loops = loops == 0 ? 1 : loops;
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative)
{
    if (auto* r = Record())
        r->relative = relative;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled)
{
    if (auto* r = Record())
        r->clock->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(Object* target)
{
    // Goes through the manager because the record must move from the old target's chain to the new
    // one's.
    if (auto* r = Record())
        Manager()->SetTarget(*r, target);
    return *this;
}

Tween& Tween::FromValue(const Vector4& value, int dims, bool relative)
{
    // Zero dims marks From() without a value: it is passed on as the swap flag, and the value is
    // then not used.
    if (auto* r = Record())
        Manager()->ApplyFrom(*r, value, dims, relative, dims == 0);
    return *this;
}

Tween& Tween::From()
{
    return FromValue(Vector4(0.0f), 0, false);
}
Tween& Tween::From(float value, bool relative)
{
    return FromValue(Vector4(value, 0.0f, 0.0f, 0.0f), 1, relative);
}
Tween& Tween::From(const Vector2& value, bool relative)
{
    return FromValue(Vector4(value.x, value.y, 0.0f, 0.0f), 2, relative);
}
Tween& Tween::From(const Vector3& value, bool relative)
{
    return FromValue(Vector4(value, 0.0f), 3, relative);
}
Tween& Tween::From(const Vector4& value, bool relative)
{
    return FromValue(value, 4, relative);
}

Tween& Tween::OnStart(std::function<void()> fn)
{
    if (auto* r = Record())
        r->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn)
{
    if (auto* r = Record())
        r->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn)
{
    if (auto* r = Record())
        r->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn)
{
    if (auto* r = Record())
        r->onKill = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete)
{
    if (auto* r = Record())
        Manager()->Kill(*r, complete);
}

Tween& Tween::Pause()
{
    if (auto* r = Record())
        r->clock->paused = true;
    return *this;
}

Tween& Tween::Play()
{
    if (auto* r = Record())
        r->clock->paused = false;
    return *this;
}

bool Tween::IsActive() const
{
    return Record() != nullptr;
}

bool Tween::IsPlaying() const
{
    // A child's own clock does not tell whether it moves, since its sequence drives it. The walk
    // climbs through the parents and one paused ancestor is enough to answer false.
    TweenManager* m = Manager();
    for (auto* r = Record(); r != nullptr;)
    {
        if (r->clock->paused)
            return false;
        if (r->parent == detail::NoRecord)
            return true;
        r = &m->records_[r->parent]; // a live tween's sequence is alive
    }
    return false;
}

float Tween::Elapsed(bool includeLoops) const
{
    const auto* r = Record();
    if (r == nullptr)
        return 0.0f;
    // Without a length there are no loops to subtract, so the plain position is the answer.
    if (includeLoops || !(r->duration > 0.0))
        return static_cast<float>(r->position);
    // With loops of 1 s and a position of 2.5 the current loop is number 2, which leaves 0.5.
    return static_cast<float>(r->position - r->LoopAt(r->position) * r->duration);
}

float Tween::Duration(bool includeLoops) const
{
    const auto* r = Record();
    if (r == nullptr)
        return 0.0f;
    return static_cast<float>(includeLoops ? r->FullDuration() : r->duration);
}

int Tween::CompletedLoops() const
{
    const auto* r = Record();
    return r ? r->LoopsDoneAt(r->position) : 0;
}

} // namespace Engine
