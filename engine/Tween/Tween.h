#pragma once
// Handle to one running tween (or sequence) of the current world's TweenManager. Handles are
// cheap values: an index into the manager's pool plus a generation, so a handle to a tween that
// has completed or been killed, whose record may already serve another tween, is inert: setters do
// nothing, queries answer "not active", Kill does nothing. A default handle is inert too.
//
// Setters chain, and are meant to be called right after creation, before the tween first advances
// (delay, easing, loops, relative and From take effect when it starts).
//
// Callbacks:
//   OnStart     once, in the step in which the delay has run out, before the first value is set;
//   OnUpdate    after every step that set the value;
//   OnComplete  in the step in which the last loop reaches its end (the value then is exactly the
//               end value), or from Kill(true);
//   OnKill      when the tween dies for any reason: after OnComplete, on Kill, when its target is
//               killed or destroyed, or with its sequence.
// Any callback may kill or create tweens, this one included.

#include <cstdint>
#include <functional>

#include "engine/Core/Math.h"
#include "engine/Tween/Ease.h"

namespace Engine
{

class Object;
class TweenManager;
namespace detail
{
struct TweenRecord;
}

enum class LoopType
{
    Restart, // every loop runs from the start to the end
    Yoyo,    // every second loop runs backwards, from the end to the start
};

class Tween
{
  public:
    Tween() = default;

    // Seconds to wait, in the tween's time base, before it starts.
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease, float overshoot = Easing::DefaultOvershoot);
    // A keyframed curve: fraction of time in [0, 1] -> fraction of the way.
    Tween& SetEase(std::function<float(float)> curve);
    // loops < 0 loops for ever (not inside a sequence); 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the value at the start.
    Tween& SetRelative(bool relative = true);
    // true: run on unscaled time (time scale ignored); false (default): scaled time.
    Tween& SetUpdate(bool unscaled);
    // Kill-by-target key; the tween also dies when the target is destroyed.
    Tween& SetTarget(Object* target);
    // From mode: the current value becomes the end, the tween starts from the given value (or,
    // without one, from its end value) and jumps there at once. Relative: the given value is an
    // offset from the current one. For value tweens (float, vectors, colours, move, scale, RotateZ
    // with an angle; a quaternion Rotate only without a value); call it before the tween starts.
    Tween& From();
    Tween& From(float value, bool relative = false);
    Tween& From(const Vector2& value, bool relative = false);
    Tween& From(const Vector3& value, bool relative = false);
    Tween& From(const Vector4& value, bool relative = false);

    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // Kills the tween; with complete, it first jumps to its end and fires OnComplete. A tween still
    // in its delay starts first (OnStart). A tween looping for ever ends its current loop.
    void Kill(bool complete = false);
    Tween& Pause();
    Tween& Play();

    // Alive: neither completed nor killed (a tween inside a live sequence counts as alive).
    bool IsActive() const;
    // Alive and not paused (waiting out a delay counts as playing).
    bool IsPlaying() const;
    // Seconds run since the delay ended, all loops, or the current loop only.
    float Elapsed(bool includeLoops = true) const;
    // Length of all loops (infinity when looping for ever), or of one loop.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    bool operator==(const Tween&) const = default;

  protected:
    detail::TweenRecord* Record() const;
    TweenManager* Manager() const;

  private:
    friend class TweenManager;
    Tween(std::uint32_t manager, std::uint32_t index, std::uint32_t generation)
        : manager_(manager), index_(index), generation_(generation)
    {
    }
    Tween& FromValue(const Vector4& value, int dims, bool relative);

    std::uint32_t manager_ = 0; // serial of the manager that made it; 0 = none
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace Engine
