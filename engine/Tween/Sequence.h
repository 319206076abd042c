#pragma once
// A timeline of tweens and callbacks that plays as one tween. Build it before it first advances:
//   Append(t)             t starts when everything so far has ended;
//   Join(t)               t starts together with the last thing appended or inserted;
//   Insert(at, t)         t starts at `at` seconds into the sequence;
//   AppendInterval(s)     s seconds of nothing at the end;
//   PrependInterval(s)    s seconds of nothing at the start (shifting everything);
//   AppendCallback(fn)    fn is called at the current end; InsertCallback(at, fn) at `at`.
// A tween's own delay and loops count towards its place on the timeline (it may not loop for
// ever); once added, the sequence drives it (its pause and time base are the sequence's) and it
// dies with the sequence, though it can still be killed alone, or by target.
// Driving is in timeline order: a tween starts (capturing its start value, OnStart) when the
// playhead reaches it and completes (end value, OnComplete) when the playhead passes its end, even
// when one step crosses it whole; callbacks fire whenever the playhead passes them going forward.
// The sequence's own delay, easing (over the whole; Linear by default), loops, time base and
// callbacks work as for any tween. A restart loop puts every started tween back to its start value.

#include <functional>

#include "engine/Tween/Tween.h"

namespace Engine
{

class Sequence : public Tween
{
  public:
    Sequence() = default;

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

    // The chaining setters of Tween, answering the sequence.
    Sequence& SetDelay(float seconds);
    Sequence& SetEase(Ease ease, float overshoot = Easing::DefaultOvershoot);
    Sequence& SetEase(std::function<float(float)> curve);
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
    Sequence& SetUpdate(bool unscaled);
    Sequence& SetTarget(Object* target);
    Sequence& OnStart(std::function<void()> fn);
    Sequence& OnUpdate(std::function<void()> fn);
    Sequence& OnComplete(std::function<void()> fn);
    Sequence& OnKill(std::function<void()> fn);
    Sequence& Pause();
    Sequence& Play();

  private:
    friend class TweenManager;
    explicit Sequence(const Tween& handle) : Tween(handle) {}
};

} // namespace Engine
