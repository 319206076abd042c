#pragma once
// Internal to the tween system: one pooled tween record, read and written by TweenManager and the
// Tween / Sequence handles. Records live in a deque, so their addresses are stable while callbacks
// create more; a killed record keeps its memory until the manager is no longer inside a step or
// callback, and Reset keeps the buffers' capacity for the next tween.

#include <cstdint>
#include <functional>
#include <limits>
#include <variant>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Core/Object.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/PunchCurve.h"
#include "engine/Tween/Tween.h"
#include "engine/Tween/TweenPath.h"

namespace Engine
{

class Transform;

namespace detail
{

inline constexpr std::uint32_t NoRecord = 0xffffffffu;
inline constexpr double TweenEpsilon = 1e-6;

enum class TweenState : std::uint8_t
{
    Free,
    Alive,
    Dying, // killed; handles are inert, memory kept until the manager is idle
};

enum class TweenKind : std::uint8_t
{
    Lerp,    // start + (end - start) x eased fraction, on 1 to 4 components
    RotateZ, // an angle about z (degrees, in x of the values) written as a rotation
    Slerp,   // a quaternion (x, y, z, w in the values)
    Punch,
    Path,
    Call,
    Sequence,
};

// Where the value is read and written: the callables, or a transform directly.
enum class TweenProperty : std::uint8_t
{
    Callables,
    Position,
    LocalPosition,
    LocalScale,
    Rotation,
};

template <class V> struct TweenAccessor
{
    std::function<V()> get;
    std::function<void(V)> set;
};
using TweenAccessors = std::variant<std::monostate, TweenAccessor<float>, TweenAccessor<Vector2>,
                                    TweenAccessor<Vector3>, TweenAccessor<Vector4>>;

struct SequenceEntry
{
    std::uint32_t index = NoRecord; // NoRecord: a callback entry
    std::uint32_t generation = 0;
    double start = 0.0;
    double length = 0.0;
    std::function<void()> callback;
    bool fired = false;
};

// What the frame step reads of every live tween, waiting ones included: liveness, whether a
// sequence drives it, pause and time base, the delay and the target's handle. These live apart
// from the big records, one small entry per record in a compact store with stable addresses, so
// a tween waiting out its delay costs the step this entry and its target's liveness alone. Two
// entries share a cache line.
struct TweenClock
{
    ObjectHandle targetHandle{};
    std::uint32_t generation = 1;
    float delay = 0.0f; // as set (a float, so no precision is lost keeping it in one)
    TweenState state = TweenState::Free;
    bool unscaled : 1 = false;
    bool paused : 1 = false;
    bool delayDone : 1 = false;
    bool hasTarget : 1 = false;  // the record has a target (its handle may already read as gone)
    bool inSequence : 1 = false; // a sequence drives it (the record's parent)
    double delayElapsed = 0.0;

    bool IsAlive(std::uint32_t gen) const { return state == TweenState::Alive && generation == gen; }
    // Alive and advanced by the frame step itself rather than by a sequence.
    bool Stepped(std::uint32_t gen) const { return IsAlive(gen) && !inSequence; }
    // The tween has a target and it reads as destroyed (or gone from the current world).
    bool TargetGone() const { return hasTarget && !IsHandleAlive(targetHandle); }
    // Back to a blank entry (generation kept).
    void Reset();
};

struct TweenRecord
{
    // What a running tween reads every step comes first, packed into the first cache lines; the
    // callbacks, buffers and sequence data follow.
    TweenClock* clock = nullptr; // this record's entry in the manager's clock store; never null
    std::uint32_t self = 0;
    TweenKind kind = TweenKind::Call;
    TweenProperty property = TweenProperty::Callables;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    bool started = false; // start values taken, OnStart fired
    bool completed = false;
    bool relative = false;
    bool fromSet = false; // From fixed start and end
    int loops = 1;        // < 0: for ever
    float overshoot = Easing::DefaultOvershoot;
    std::uint32_t parent = NoRecord; // the sequence driving this tween
    Object* target = nullptr;
    Transform* transform = nullptr;
    double duration = 0.0; // one loop
    double position = 0.0; // seconds into the loops
    Vector4 start{0.0f};
    Vector4 end{0.0f};
    std::function<void()> onUpdate;
    std::function<float(float)> curve; // a keyframed ease, replacing `ease`

    // Target chain in the target index.
    std::uint32_t prevOnTarget = NoRecord;
    std::uint32_t nextOnTarget = NoRecord;

    // What is animated.
    int dims = 0;         // components of the value: 1 to 4 (a rotation is 4)
    Vector4 endArg{0.0f}; // the end as given (an offset when relative)
    TweenAccessors access;
    PunchCurve punch;
    TweenPath path;
    int pathResolution = 10;

    // Callbacks.
    std::function<void()> onStart;
    std::function<void()> onComplete;
    std::function<void()> onKill;
    std::function<void()> call; // a delayed call's function, before OnComplete

    // A sequence's timeline.
    std::vector<SequenceEntry> entries;
    double lastPlaced = 0.0; // where the last appended or inserted piece starts (for Join)
    double playhead = -1.0;  // timeline position last driven to; -1 before the first
    int cycle = 0;           // loop the children were last driven in

    double FullDuration() const
    {
        return loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops;
    }
    // Loop a position falls in; the very end belongs to the last loop.
    int LoopAt(double pos) const;
    // Loops run to their end by a position.
    int LoopsDoneAt(double pos) const;
    bool IsAlive(std::uint32_t gen) const { return clock->IsAlive(gen); }
    std::uint32_t Generation() const { return clock->generation; }
    // Back to a blank record and clock entry (generation and index kept, buffers keep their
    // capacity).
    void Reset();
};

} // namespace detail
} // namespace Engine
