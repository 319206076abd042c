/*
 * Forwards static calls to the TweenManager service of the current world. Each call fetches the
 * manager afresh through Manager(), so nothing is cached here and a change of current world takes
 * effect on the next call. Without a world, calls that start something return a
 * default-constructed handle, queries answer false or zero, and kills do nothing, so callers need
 * no null check of their own.
 */
#include "engine/Tween/Tweens.h"

#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Tween/TweenManager.h"

namespace Engine
{

namespace
{
// GetService yields a reference, so null comes back only when there is no current world. The error
// is logged here once per call, which is why the callers stay silent on null.
TweenManager* Manager()
{
    if (World* w = World::Current())
        return &w->GetService<TweenManager>();
    Log::Error("Tweens used without a current world");
    return nullptr;
}
} // namespace

Tween Tweens::To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration)
{
    TweenManager* m = Manager();
    // The callables are moved only in the branch that has a manager. The empty Tween keeps the
    // return type the same, so chained calls compile either way.
    return m ? m->To(target, std::move(getter), std::move(setter), end, duration) : Tween();
}
Tween Tweens::To(Object* target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                 const Vector2& end, float duration)
{
    TweenManager* m = Manager();
    return m ? m->To(target, std::move(getter), std::move(setter), end, duration) : Tween();
}
Tween Tweens::To(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                 const Vector3& end, float duration)
{
    TweenManager* m = Manager();
    return m ? m->To(target, std::move(getter), std::move(setter), end, duration) : Tween();
}
Tween Tweens::To(Object* target, std::function<Vector4()> getter, std::function<void(Vector4)> setter,
                 const Vector4& end, float duration)
{
    TweenManager* m = Manager();
    return m ? m->To(target, std::move(getter), std::move(setter), end, duration) : Tween();
}
Tween Tweens::Punch(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    const Vector3& punch, float duration, int vibrato, float elasticity)
{
    TweenManager* m = Manager();
    return m ? m->Punch(target, std::move(getter), std::move(setter), punch, duration, vibrato, elasticity)
             : Tween();
}

// The transform shorthands take a reference and no separate target; which object the tween belongs
// to is settled by the manager.
Tween Tweens::Move(Transform& transform, const Vector3& end, float duration)
{
    TweenManager* m = Manager();
    return m ? m->Move(transform, end, duration) : Tween();
}
Tween Tweens::MoveLocal(Transform& transform, const Vector3& end, float duration)
{
    TweenManager* m = Manager();
    return m ? m->MoveLocal(transform, end, duration) : Tween();
}
Tween Tweens::Scale(Transform& transform, const Vector3& end, float duration)
{
    TweenManager* m = Manager();
    return m ? m->Scale(transform, end, duration) : Tween();
}
Tween Tweens::Scale(Transform& transform, float end, float duration)
{
    TweenManager* m = Manager();
    return m ? m->Scale(transform, end, duration) : Tween();
}
Tween Tweens::PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato,
                         float elasticity)
{
    TweenManager* m = Manager();
    return m ? m->PunchScale(transform, punch, duration, vibrato, elasticity) : Tween();
}
Tween Tweens::RotateZ(Transform& transform, float endDegrees, float duration)
{
    TweenManager* m = Manager();
    return m ? m->RotateZ(transform, endDegrees, duration) : Tween();
}
Tween Tweens::Rotate(Transform& transform, const Quaternion& end, float duration)
{
    TweenManager* m = Manager();
    return m ? m->Rotate(transform, end, duration) : Tween();
}
Tween Tweens::Path(Transform& transform, std::span<const Vector3> points, float duration, int resolution)
{
    TweenManager* m = Manager();
    return m ? m->Path(transform, points, duration, resolution) : Tween();
}
// Lets callers write the points as a braced list, which does not convert to the span parameter of
// the other overload by itself.
Tween Tweens::Path(Transform& transform, std::initializer_list<Vector3> points, float duration,
                   int resolution)
{
    TweenManager* m = Manager();
    return m ? m->Path(transform, points, duration, resolution) : Tween();
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> fn)
{
    TweenManager* m = Manager();
    return m ? m->DelayedCall(seconds, std::move(fn)) : Tween();
}

// The return type is qualified because inside the class the name Sequence means this function and
// hides the handle type.
Engine::Sequence Tweens::Sequence()
{
    TweenManager* m = Manager();
    return m ? m->CreateSequence() : Engine::Sequence();
}

void Tweens::Kill(const Object* target, bool complete)
{
    if (TweenManager* m = Manager())
        m->KillTarget(target, complete);
}
// Looks up by the owning game object, because that is the target transform tweens are registered
// under. This therefore also kills tweens started through To with that same object as target.
void Tweens::Kill(const Transform& transform, bool complete)
{
    Kill(&transform.gameObject(), complete);
}
void Tweens::KillAll(bool complete)
{
    if (TweenManager* m = Manager())
        m->KillAll(complete);
}
// False can also mean that there is no current world; the log tells the two cases apart.
bool Tweens::IsTweening(const Object* target)
{
    TweenManager* m = Manager();
    return m && m->IsTweening(target);
}
// Uses the same game object key as the Transform overload of Kill, so the two agree on which
// tweens belong to a transform.
bool Tweens::IsTweening(const Transform& transform)
{
    return IsTweening(&transform.gameObject());
}
std::size_t Tweens::ActiveCount()
{
    TweenManager* m = Manager();
    return m ? m->ActiveCount() : 0;
}

} // namespace Engine
