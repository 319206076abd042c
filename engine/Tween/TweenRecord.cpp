/*
 * Works out loop counts from a tween's position and returns pooled records to their defaults.
 * LoopAt builds on LoopsDoneAt, turning a count of finished loops into the index of the current
 * one.
 */
#include "engine/Tween/TweenRecord.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Engine::detail
{

int TweenRecord::LoopsDoneAt(double pos) const
{
    // Avoids dividing by zero: without a duration, position says nothing, so the completed flag
    // decides.
    if (!(duration > 0.0))
        return completed ? std::max(loops, 1) : 0;
    double done = std::floor((pos + TweenEpsilon) / duration);
    if (loops > 0)
        done = std::min(done, static_cast<double>(loops));
    // Clamped before the cast, since converting a double outside int's range is undefined; endless
    // loops have no other upper limit.
    return static_cast<int>(std::clamp(done, 0.0, static_cast<double>(INT_MAX)));
}

int TweenRecord::LoopAt(double pos) const
{
    if (loops == 1)
        return 0;
    if (!(duration > 0.0))
        return loops > 0 ? loops - 1 : 0;
    const int done = LoopsDoneAt(pos);
    // At the very end the last loop stays current: duration 0.5, 3 loops and pos 1.5 give 3 done
    // but index 2.
    return loops > 0 ? std::min(done, loops - 1) : done;
}

void TweenClock::Reset()
{
    state = TweenState::Free;
    unscaled = false;
    paused = false;
    delayDone = false;
    hasTarget = false;
    inSequence = false;
    targetHandle = ObjectHandle{};
    delay = 0.0f;
    delayElapsed = 0.0;
}

void TweenRecord::Reset()
{
    // The clock pointer itself is kept, so it must be set before the first Reset.
    clock->Reset();
    parent = NoRecord;
    target = nullptr;
    prevOnTarget = NoRecord;
    nextOnTarget = NoRecord;
    kind = TweenKind::Call;
    property = TweenProperty::Callables;
    dims = 0;
    transform = nullptr;
    access = std::monostate{};
    start = end = endArg = Vector4(0.0f);
    relative = false;
    fromSet = false;
    punch.Clear();
    path.Clear();
    pathResolution = 10;
    duration = 0.0;
    loops = 1;
    loopType = LoopType::Restart;
    ease = Ease::OutQuad;
    overshoot = Easing::DefaultOvershoot;
    curve = nullptr;
    position = 0.0;
    started = false;
    completed = false;
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
    call = nullptr;
    entries.clear();
    lastPlaced = 0.0;
    playhead = -1.0;
    cycle = 0;
}

} // namespace Engine::detail
