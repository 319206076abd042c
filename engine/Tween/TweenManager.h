#pragma once
// The world's tweens: a pool of tween records advanced once a frame, in step 7 of World::Tick.
// Game code reaches it through the Engine::Tweens shorthands on the current world.
//
// Timing contract:
// - A tween created before the tween step of a frame (in Start, Update, a routine, LateUpdate, or
//   between frames) first advances in that frame's tween step, by that frame's delta, as in the
//   usual game engines. One created in or after the tween step (from a tween callback, a delayed
//   call by name, the end of the frame) first advances in the next frame.
// - Each tween runs on scaled time, or unscaled time with SetUpdate(true). Its time accumulates
//   exactly; it completes (value exactly the end value, OnComplete, then OnKill) in the step in
//   which its time reaches delay + duration x loops, within 1e-6 s; a delay's leftover of a step
//   already counts towards the tween.
// - Start values are read when the tween starts (after its delay), so tweens in a sequence start
//   from where the previous ones left the value.
// - A tween with a target dies (OnKill) in the first step in which its target reads as destroyed,
//   before writing a value; the world also kills by target when an object or component goes.
// - Tweens advance in creation order; killing and creating inside callbacks is safe.
// Running tweens allocate nothing per frame; records, their buffers and the target index are
// reused, and handles to dead tweens are inert (generation-checked).
// Easing defaults to OutQuad for value tweens and Linear for sequences and delayed calls.

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Tween/Sequence.h"
#include "engine/Tween/Tween.h"
#include "engine/Tween/TweenRecord.h"
#include "engine/Tween/TweenTargetIndex.h"

namespace Engine
{

class Object;
class Transform;
class World;

class TweenManager
{
  public:
    TweenManager();
    ~TweenManager();
    // Registers the tweens step, the kill of a destroyed object's tweens and the kill of every
    // tween left when the world ends (the world calls it when it makes the service).
    void Attach(World& world);
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Frame step 7: advance every live tween by the scaled or unscaled delta it runs on.
    void Update(float scaledDelta, float unscaledDelta);
    // Kills every tween whose target is this object (complete: each first jumps to its end and
    // fires OnComplete); the world calls it when an object or component is destroyed.
    void KillTarget(const Object* target, bool complete = false);
    // Kills every tween (world teardown).
    void KillAll(bool complete = false);

    // A value from getter() to end over duration, written through setter every step. The target
    // (may be null) is the kill-by-target key; the tween dies when it is destroyed.
    Tween To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float end,
             float duration);
    Tween To(Object* target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
             const Vector2& end, float duration);
    Tween To(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
             const Vector3& end, float duration);
    Tween To(Object* target, std::function<Vector4()> getter, std::function<void(Vector4)> setter,
             const Vector4& end, float duration);
    // Punch of a 3-component value: see PunchCurve; ends exactly on the value it started from.
    Tween Punch(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);

    // Transform tweens; their target is the transform's scene object.
    Tween Move(Transform& transform, const Vector3& end, float duration);
    Tween MoveLocal(Transform& transform, const Vector3& end, float duration);
    Tween Scale(Transform& transform, const Vector3& end, float duration);
    Tween Scale(Transform& transform, float end, float duration);
    Tween PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                     float elasticity = 1.0f);
    // World rotation to an angle about z in degrees, the short way round (relative: by that many
    // degrees, whole turns included). Writes a pure rotation about z.
    Tween RotateZ(Transform& transform, float endDegrees, float duration);
    // World rotation to a quaternion along the shortest arc (relative: end applied on top).
    Tween Rotate(Transform& transform, const Quaternion& end, float duration);
    // World path from the position at the start through the points (Catmull-Rom), at constant
    // speed along the curve; `resolution` length samples per segment.
    Tween Path(Transform& transform, std::span<const Vector3> points, float duration, int resolution = 10);
    Tween Path(Transform& transform, std::initializer_list<Vector3> points, float duration,
               int resolution = 10);

    // Calls fn after `seconds` (scaled time unless SetUpdate(true)); no target.
    Tween DelayedCall(float seconds, std::function<void()> fn);
    Sequence CreateSequence();

    bool IsTweening(const Object* target) const;
    // Live tweens, those inside sequences included.
    std::size_t ActiveCount() const { return alive_; }
    // Records ever made (live plus pooled).
    std::size_t PoolSize() const { return records_.size(); }
    std::uint32_t Serial() const { return serial_; }

  private:
    friend class Tween;
    friend class Sequence;
    using Record = detail::TweenRecord;

    struct ActiveEntry
    {
        std::uint32_t index;
        std::uint32_t generation;
    };

    // Handles.
    Record* Resolve(std::uint32_t index, std::uint32_t generation);
    Tween HandleOf(const Record& r) const { return Tween(serial_, r.self, r.Generation()); }
    detail::TweenClock& ClockOf(std::uint32_t index)
    {
        return clockChunks_[index >> ClockChunkBits][index & (ClockChunk - 1)];
    }

    // Creation.
    Record& Allocate(detail::TweenKind kind, Object* target, float duration);
    Tween Invalid(const char* what);
    template <class V>
    Tween ValueTween(Object* target, std::function<V()> getter, std::function<void(V)> setter, const V& end,
                     float duration);
    Tween Transform3(Transform& t, detail::TweenProperty property, const Vector3& end, float duration);
    void SetTarget(Record& r, Object* target);
    void Link(Record& r);
    void Unlink(Record& r);

    // Values.
    Vector4 Read(const Record& r) const;
    void Write(Record& r, const Vector4& v);
    void ApplyFrom(Record& r, const Vector4& value, int dims, bool relative, bool swap);

    // Stepping.
    // Moves a started (or starting) tween on by dt seconds; it dies when it reaches its end.
    void Run(Record& r, double dt);
    void GoTo(Record& r, double position);
    void Startup(Record& r);
    void Render(Record& r, int cycle, double fraction);
    float EaseAt(const Record& r, float t) const;
    void DriveSequence(Record& s, int cycle, double playhead);
    void DriveChildren(Record& s, double playhead);
    void Rewind(Record& r);
    void RewindChildren(Record& s);
    bool TargetGone(const Record& r) const;

    // Sequences.
    bool CanAddTo(Record& seq, const char* what);
    void AddChild(Record& seq, const Tween& child, double at, bool join);
    void AddCallback(Record& seq, double at, std::function<void()> fn);
    static void InsertEntry(Record& seq, detail::SequenceEntry entry);
    void AddInterval(Record& seq, double seconds, bool prepend);

    // Death.
    void Kill(Record& r, bool complete);
    void Complete(Record& r);
    void Retire(Record& r);
    void Enter() { ++busy_; }
    void Leave();

    std::uint32_t serial_;
    std::deque<Record> records_;
    // The records' clock entries, in fixed chunks so their addresses survive the pool growing
    // inside a callback; entry i belongs to records_[i].
    static constexpr std::uint32_t ClockChunkBits = 10;
    static constexpr std::uint32_t ClockChunk = 1u << ClockChunkBits;
    std::vector<std::unique_ptr<detail::TweenClock[]>> clockChunks_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> dying_;
    std::vector<ActiveEntry> active_;
    std::vector<ActiveEntry> killScratch_;
    TweenTargetIndex targets_;
    std::size_t alive_ = 0;
    int busy_ = 0; // inside a step, a kill or a callback: freeing waits
};

} // namespace Engine
