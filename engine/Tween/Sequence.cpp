/*
 * Turns the timeline calls of a sequence into positions in seconds and hands them to the manager,
 * which keeps the entries and the running length. Each call first resolves the handle to its
 * record and does nothing when that fails, yet still answers the sequence, so a chain goes on. The
 * setters forward to Tween and differ only in returning Sequence&, which lets timeline calls
 * follow them.
 */
#include "engine/Tween/Sequence.h"

#include <cmath>

#include "engine/Tween/TweenManager.h"
#include "engine/Tween/TweenRecord.h"

namespace Engine
{

namespace
{
// NaN, infinite and negative times all become 0, so the starts of the entries stay finite and can
// be ordered.
double Offset(float seconds)
{
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
}
} // namespace

Sequence& Sequence::Append(const Tween& tween)
{
    // Record() is non-null only when Manager() is, so the second lookup needs no check. The
    // current length is the start: after a single 2 s tween the next one begins at 2.
    if (auto* r = Record())
        Manager()->AddChild(*r, tween, r->duration, false);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween)
{
    // lastPlaced is the time the last piece was given before its own delay was added, so a joined
    // tween does not inherit that delay.
    if (auto* r = Record())
        Manager()->AddChild(*r, tween, r->lastPlaced, true);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween)
{
    if (auto* r = Record())
        Manager()->AddChild(*r, tween, Offset(atSeconds), false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    if (auto* r = Record())
        Manager()->AddInterval(*r, Offset(seconds), false);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds)
{
    if (auto* r = Record())
        Manager()->AddInterval(*r, Offset(seconds), true);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn)
{
    if (auto* r = Record())
        Manager()->AddCallback(*r, r->duration, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn)
{
    if (auto* r = Record())
        Manager()->AddCallback(*r, Offset(atSeconds), std::move(fn));
    return *this;
}

Sequence& Sequence::SetDelay(float seconds)
{
    Tween::SetDelay(seconds);
    return *this;
}
Sequence& Sequence::SetEase(Ease ease, float overshoot)
{
    Tween::SetEase(ease, overshoot);
    return *this;
}
Sequence& Sequence::SetEase(std::function<float(float)> curve)
{
    Tween::SetEase(std::move(curve));
    return *this;
}
Sequence& Sequence::SetLoops(int loops, LoopType type)
{
    Tween::SetLoops(loops, type);
    return *this;
}
Sequence& Sequence::SetUpdate(bool unscaled)
{
    Tween::SetUpdate(unscaled);
    return *this;
}
Sequence& Sequence::SetTarget(Object* target)
{
    Tween::SetTarget(target);
    return *this;
}
Sequence& Sequence::OnStart(std::function<void()> fn)
{
    Tween::OnStart(std::move(fn));
    return *this;
}
Sequence& Sequence::OnUpdate(std::function<void()> fn)
{
    Tween::OnUpdate(std::move(fn));
    return *this;
}
Sequence& Sequence::OnComplete(std::function<void()> fn)
{
    Tween::OnComplete(std::move(fn));
    return *this;
}
Sequence& Sequence::OnKill(std::function<void()> fn)
{
    Tween::OnKill(std::move(fn));
    return *this;
}
Sequence& Sequence::Pause()
{
    Tween::Pause();
    return *this;
}
Sequence& Sequence::Play()
{
    Tween::Play();
    return *this;
}

} // namespace Engine
