/*
 * Keeps tweens in a pool of reusable records and advances them once per frame step. Update walks
 * the active list, runs down delays and calls Run, which goes through GoTo to start the tween,
 * render its value and fire its callbacks; a sequence renders by driving its children through the
 * same GoTo. Callbacks may kill or create tweens at nearly every step, so code that has called out
 * compares the generation again before it goes on. Killed records are only marked and queued, and
 * the outermost Leave resets them, so a record is not reused while work on it is under way.
 */
#include "engine/Tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Object.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"

namespace Engine
{

using detail::NoRecord;
using detail::SequenceEntry;
using detail::TweenAccessor;
using detail::TweenEpsilon;
using detail::TweenKind;
using detail::TweenProperty;
using detail::TweenState;

namespace
{
// Counts from 1, because 0 is the serial of a default handle and must not match a manager.
std::uint32_t NextManagerSerial()
{
    static std::uint32_t serial = 0;
    return ++serial;
}

Vector4 Pack(float v)
{
    return Vector4(v, 0.0f, 0.0f, 0.0f);
}
Vector4 Pack(const Vector2& v)
{
    return Vector4(v.x, v.y, 0.0f, 0.0f);
}
Vector4 Pack(const Vector3& v)
{
    return Vector4(v, 0.0f);
}
Vector4 Pack(const Vector4& v)
{
    return v;
}
Vector4 Pack(const Quaternion& q)
{
    return Vector4(q.x, q.y, q.z, q.w);
}
// Pack stores x, y, z, w, while the constructor takes w first.
Quaternion ToQuaternion(const Vector4& v)
{
    return Quaternion(v.w, v.x, v.y, v.z);
}

template <class V> V Unpack(const Vector4& v)
{
    if constexpr (std::is_same_v<V, float>)
        return v.x;
    else if constexpr (std::is_same_v<V, Vector2>)
        return Vector2(v.x, v.y);
    else if constexpr (std::is_same_v<V, Vector3>)
        return Vector3(v.x, v.y, v.z);
    else
        return v;
}

template <class V> constexpr int DimsOf()
{
    if constexpr (std::is_same_v<V, float>)
        return 1;
    else if constexpr (std::is_same_v<V, Vector2>)
        return 2;
    else if constexpr (std::is_same_v<V, Vector3>)
        return 3;
    else
        return 4;
}

// Exactly the ends at 0 and 1, so a finished tween holds its end value to the bit.
Vector4 Mix(const Vector4& a, const Vector4& b, float e)
{
    // The ends are returned as they are because a + (b - a) can differ from b in the last bits.
    if (e == 1.0f)
        return b;
    if (e == 0.0f)
        return a;
    return a + (b - a) * e;
}

// The signed turn from a to b the short way round, in (-180, 180].
float ShortestTurn(float a, float b)
{
    // From 350 to 10 the difference is -340, which becomes +20; from 10 to 350 it is 340, which
    // becomes -20. fmod first removes whole turns, so one correction is enough.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    else if (d <= -180.0f)
        d += 360.0f;
    return d;
}

double Seconds(float s)
{
    return std::isfinite(s) && s > 0.0f ? static_cast<double>(s) : 0.0;
}

enum class Afterwards
{
    Clear, // a once-only callback (OnStart, OnKill)
    Keep,  // may fire again (OnUpdate; OnComplete of a tween in a looping sequence)
};

// Callbacks are taken out of their slot while they run, so they may replace or clear it, or
// kill their own tween, without destroying the function that is running.
void Fire(std::function<void()>& slot, Afterwards afterwards)
{
    if (!slot)
        return;
    std::function<void()> fn = std::move(slot);
    // A moved-from std::function is in an unspecified state, so the slot is emptied explicitly;
    // the test after the call relies on that.
    slot = nullptr;
    fn();
    // If the callback stored a replacement in the slot, the replacement stays and the old function
    // is dropped.
    if (afterwards == Afterwards::Keep && !slot)
        slot = std::move(fn);
}
} // namespace

TweenManager::TweenManager() : serial_(NextManagerSerial())
{
}

TweenManager::~TweenManager() = default;

// The three hooks capture this, and the frame hook also the world by reference, so both must
// outlive the registrations. Tweens thus advance at their frame step, die with a destroyed target,
// and are all killed at teardown while their callbacks can still run.
void TweenManager::Attach(World& world)
{
    world.AddFrameWork(FrameStep::Tweens, [this, &world] {
        Update(world.GetTime().deltaTime, world.GetTime().unscaledDeltaTime);
    });
    world.AddDestroyListener([this](Object& destroyed) { KillTarget(&destroyed); });
    world.AddTeardown([this] { KillAll(); });
}

// ----- handles and records -----

detail::TweenRecord* TweenManager::Resolve(std::uint32_t index, std::uint32_t generation)
{
    // The bounds test has to come first, since ClockOf would otherwise look up a chunk that may
    // not exist.
    if (index >= records_.size() || !ClockOf(index).IsAlive(generation))
        return nullptr;
    return &records_[index];
}

// Takes a free record or grows the pool, then enters it in the active list and on its target's
// chain. The creation functions fill in what their kind needs afterwards; until the first step
// nothing reads the target value.
detail::TweenRecord& TweenManager::Allocate(TweenKind kind, Object* target, float duration)
{
    std::uint32_t index;
    if (!free_.empty())
    {
        index = free_.back();
        free_.pop_back();
    }
    else
    {
        index = static_cast<std::uint32_t>(records_.size());
        // A new chunk is due whenever the index is a multiple of ClockChunk, a test that holds
        // only for powers of two: with 256, index 256 & 255 is 0 and opens the second chunk.
        // Chunks never move, so a record's clock pointer stays valid as the pool grows.
        if ((index & (ClockChunk - 1)) == 0)
            clockChunks_.push_back(std::make_unique<detail::TweenClock[]>(ClockChunk));
        records_.emplace_back();
        // Set once for the life of the slot. The reuse path above does not set them again, so
        // Reset must leave both alone.
        records_.back().self = index;
        records_.back().clock = &ClockOf(index);
    }
    Record& r = records_[index];
    r.clock->state = TweenState::Alive;
    r.kind = kind;
    // A negative, infinite or NaN duration does not refuse the tween: it becomes one of zero
    // length, which reaches its end in its first step.
    if (!std::isfinite(duration) || duration < 0.0f)
    {
        Log::Warningf("Tween duration {} is not valid; using 0", duration);
        duration = 0.0f;
    }
    r.duration = duration;
    // Calls and sequences measure time, so an ease other than Linear would distort them unasked.
    r.ease = (kind == TweenKind::Call || kind == TweenKind::Sequence) ? Ease::Linear : Ease::OutQuad;
    SetTarget(r, target);
    // The entry carries the generation, so it stops matching once the tween dies, even if the slot
    // is soon used again.
    active_.push_back(ActiveEntry{index, r.Generation()});
    ++alive_;
    return r;
}

Tween TweenManager::Invalid(const char* what)
{
    Log::Errorf("Tween not created: {}", what);
    return Tween();
}

void TweenManager::SetTarget(Record& r, Object* target)
{
    // Unlink reads the old r.target and Link the new one, so the assignment has to stand between
    // them.
    Unlink(r);
    r.target = target;
    r.clock->hasTarget = target != nullptr;
    r.clock->targetHandle = target ? target->Handle() : ObjectHandle{};
    Link(r);
}

// Pushes the record on the front of its target's chain, so chains run newest first. The links are
// pool indices and not pointers; a record without a target is on no chain.
void TweenManager::Link(Record& r)
{
    if (r.target == nullptr)
        return;
    const std::uint32_t head = targets_.Head(r.target);
    r.prevOnTarget = NoRecord;
    r.nextOnTarget = head;
    if (head != NoRecord)
        records_[head].prevOnTarget = r.self;
    targets_.SetHead(r.target, r.self);
}

void TweenManager::Unlink(Record& r)
{
    if (r.target == nullptr)
        return;
    // No predecessor means this record is the head, so its successor takes over. For the last
    // tween that is NoRecord, which empties the chain and makes IsTweening answer false.
    if (r.prevOnTarget != NoRecord)
        records_[r.prevOnTarget].nextOnTarget = r.nextOnTarget;
    else
        targets_.SetHead(r.target, r.nextOnTarget);
    if (r.nextOnTarget != NoRecord)
        records_[r.nextOnTarget].prevOnTarget = r.prevOnTarget;
    r.prevOnTarget = NoRecord;
    r.nextOnTarget = NoRecord;
}

bool TweenManager::TargetGone(const Record& r) const
{
    return r.clock->TargetGone();
}

bool TweenManager::IsTweening(const Object* target) const
{
    return target != nullptr && targets_.Head(target) != NoRecord;
}

// ----- creation -----

template <class V>
Tween TweenManager::ValueTween(Object* target, std::function<V()> getter, std::function<void(V)> setter,
                               const V& end, float duration)
{
    // Tested before Allocate, so a refused tween leaves no record behind.
    if (!getter || !setter)
        return Invalid("a value tween needs a getter and a setter");
    Record& r = Allocate(TweenKind::Lerp, target, duration);
    r.property = TweenProperty::Callables;
    r.dims = DimsOf<V>();
    r.access = TweenAccessor<V>{std::move(getter), std::move(setter)};
    r.endArg = Pack(end);
    return HandleOf(r);
}

Tween TweenManager::To(Object* target, std::function<float()> getter, std::function<void(float)> setter,
                       float end, float duration)
{
    return ValueTween<float>(target, std::move(getter), std::move(setter), end, duration);
}
Tween TweenManager::To(Object* target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                       const Vector2& end, float duration)
{
    return ValueTween<Vector2>(target, std::move(getter), std::move(setter), end, duration);
}
Tween TweenManager::To(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                       const Vector3& end, float duration)
{
    return ValueTween<Vector3>(target, std::move(getter), std::move(setter), end, duration);
}
Tween TweenManager::To(Object* target, std::function<Vector4()> getter, std::function<void(Vector4)> setter,
                       const Vector4& end, float duration)
{
    return ValueTween<Vector4>(target, std::move(getter), std::move(setter), end, duration);
}

Tween TweenManager::Punch(Object* target, std::function<Vector3()> getter,
                          std::function<void(Vector3)> setter, const Vector3& punch, float duration,
                          int vibrato, float elasticity)
{
    if (!getter || !setter)
        return Invalid("a punch needs a getter and a setter");
    Record& r = Allocate(TweenKind::Punch, target, duration);
    r.property = TweenProperty::Callables;
    r.dims = 3;
    r.access = TweenAccessor<Vector3>{std::move(getter), std::move(setter)};
    // Uses r.duration and not the argument: Allocate has replaced invalid values by 0, and Build
    // computes its number of swings from it.
    r.punch.Build(punch, static_cast<float>(r.duration), vibrato, elasticity);
    return HandleOf(r);
}

// Shared by the move and scale tweens. The transform's game object becomes the target, so killing
// by that object finds the tween, and its destruction ends it.
Tween TweenManager::Transform3(Transform& t, TweenProperty property, const Vector3& end, float duration)
{
    Record& r = Allocate(TweenKind::Lerp, &t.gameObject(), duration);
    r.property = property;
    r.transform = &t;
    r.dims = 3;
    r.endArg = Pack(end);
    return HandleOf(r);
}

Tween TweenManager::Move(Transform& t, const Vector3& end, float duration)
{
    return Transform3(t, TweenProperty::Position, end, duration);
}
Tween TweenManager::MoveLocal(Transform& t, const Vector3& end, float duration)
{
    return Transform3(t, TweenProperty::LocalPosition, end, duration);
}
Tween TweenManager::Scale(Transform& t, const Vector3& end, float duration)
{
    return Transform3(t, TweenProperty::LocalScale, end, duration);
}
Tween TweenManager::Scale(Transform& t, float end, float duration)
{
    return Transform3(t, TweenProperty::LocalScale, Vector3(end), duration);
}

Tween TweenManager::PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato,
                               float elasticity)
{
    Record& r = Allocate(TweenKind::Punch, &t.gameObject(), duration);
    r.property = TweenProperty::LocalScale;
    r.transform = &t;
    r.dims = 3;
    r.punch.Build(punch, static_cast<float>(r.duration), vibrato, elasticity);
    return HandleOf(r);
}

Tween TweenManager::RotateZ(Transform& t, float endDegrees, float duration)
{
    Record& r = Allocate(TweenKind::RotateZ, &t.gameObject(), duration);
    r.property = TweenProperty::Rotation;
    r.transform = &t;
    // One component, although the property is a quaternion: the tween works on the angle in
    // degrees, and this lets From(float) pass the check in ApplyFrom.
    r.dims = 1;
    r.endArg = Pack(endDegrees);
    return HandleOf(r);
}

Tween TweenManager::Rotate(Transform& t, const Quaternion& end, float duration)
{
    Record& r = Allocate(TweenKind::Slerp, &t.gameObject(), duration);
    r.property = TweenProperty::Rotation;
    r.transform = &t;
    r.dims = 4;
    // Slerp expects unit quaternions, and the end is also written as it stands when the tween
    // finishes.
    r.endArg = Pack(glm::normalize(end));
    return HandleOf(r);
}

Tween TweenManager::Path(Transform& t, std::span<const Vector3> points, float duration, int resolution)
{
    Record& r = Allocate(TweenKind::Path, &t.gameObject(), duration);
    r.property = TweenProperty::Position;
    r.transform = &t;
    r.dims = 3;
    // Only the waypoints are stored here. The curve is built in Startup, because it begins at the
    // position the transform has when the tween starts.
    r.path.SetWaypoints(points);
    r.pathResolution = std::max(1, resolution);
    return HandleOf(r);
}

Tween TweenManager::Path(Transform& t, std::initializer_list<Vector3> points, float duration, int resolution)
{
    return Path(t, std::span<const Vector3>(points.begin(), points.size()), duration, resolution);
}

// The wait is the tween's duration, not its delay, so inside a sequence it takes up that much of
// the timeline. GoTo fires the function on reaching the end; with 0 seconds that is the first
// step. Invalid times become 0 here, before Allocate could warn about them.
Tween TweenManager::DelayedCall(float seconds, std::function<void()> fn)
{
    Record& r = Allocate(TweenKind::Call, nullptr, static_cast<float>(Seconds(seconds)));
    r.call = std::move(fn);
    return HandleOf(r);
}

Sequence TweenManager::CreateSequence()
{
    // Starts with no length; every piece added extends it.
    Record& r = Allocate(TweenKind::Sequence, nullptr, 0.0f);
    return Sequence(HandleOf(r));
}

// ----- values -----

Vector4 TweenManager::Read(const Record& r) const
{
    switch (r.property)
    {
    case TweenProperty::Callables:
        return std::visit(
            [](const auto& a) -> Vector4
            {
                // The monostate alternative is a record without accessors; it reads as zero, and
                // Write ignores it.
                if constexpr (std::is_same_v<std::decay_t<decltype(a)>, std::monostate>)
                    return Vector4(0.0f);
                else
                    return a.get ? Pack(a.get()) : Vector4(0.0f);
            },
            r.access);
    case TweenProperty::Position:
        return Pack(r.transform->Position());
    case TweenProperty::LocalPosition:
        return Pack(r.transform->LocalPosition());
    case TweenProperty::LocalScale:
        return Pack(r.transform->LocalScale());
    case TweenProperty::Rotation:
        return Pack(r.transform->Rotation());
    }
    return Vector4(0.0f);
}

void TweenManager::Write(Record& r, const Vector4& v)
{
    switch (r.property)
    {
    case TweenProperty::Callables:
        std::visit(
            [&v](auto& a)
            {
                using A = std::decay_t<decltype(a)>;
                if constexpr (!std::is_same_v<A, std::monostate>)
                {
                    using V = std::decay_t<decltype(a.get())>;
                    if (a.set)
                        a.set(Unpack<V>(v));
                }
            },
            r.access);
        return;
    case TweenProperty::Position:
        r.transform->SetPosition(Vector3(v));
        return;
    case TweenProperty::LocalPosition:
        r.transform->SetLocalPosition(Vector3(v));
        return;
    case TweenProperty::LocalScale:
        r.transform->SetLocalScale(Vector3(v));
        return;
    case TweenProperty::Rotation:
        r.transform->SetRotation(ToQuaternion(v));
        return;
    }
}

// Sets both ends now instead of at the start, and writes the start value at once. With a current
// value of 2 and an end of 10, From() runs from 10 to 2, From(5) from 5 to 2, and From(3, true)
// also from 5 to 2. A swap reads r.relative here, so SetRelative has to be called before From() to
// have an effect.
void TweenManager::ApplyFrom(Record& r, const Vector4& value, int dims, bool relative, bool swap)
{
    if (r.started)
    {
        Log::Warning("Tween.From on a tween that has already started is ignored");
        return;
    }
    const bool valueKind =
        r.kind == TweenKind::Lerp || r.kind == TweenKind::RotateZ || r.kind == TweenKind::Slerp;
    if (!valueKind)
    {
        Log::Warning("Tween.From only applies to value tweens");
        return;
    }
    // A swap brings no value, so there is nothing to compare. A slerp accepts only the swap,
    // because four loose components are not taken as a rotation.
    if (!swap && (dims != r.dims || r.kind == TweenKind::Slerp))
    {
        Log::Errorf("Tween.From with a {}-component value on a {}-component tween is ignored", dims, r.dims);
        return;
    }
    // A target that is gone must not be read; the tween is left for the next step to kill.
    if (TargetGone(r))
        return;
    const Vector4 current = Read(r);
    switch (r.kind)
    {
    case TweenKind::Lerp:
        r.end = current;
        if (swap)
            r.start = r.relative ? current + r.endArg : r.endArg;
        else
            r.start = relative ? current + value : value;
        break;
    case TweenKind::RotateZ:
    {
        const float a = Math::AngleZ(ToQuaternion(current));
        const float given = swap ? r.endArg.x : value.x;
        const bool rel = swap ? r.relative : relative;
        r.end = Pack(a);
        // An absolute angle is moved to the near side of the current one: at 10 degrees a given
        // 350 becomes -10, so the tween turns 20 degrees and not 340. A relative one is added as
        // it is and may exceed a full turn.
        r.start = Pack(rel ? a + given : a + ShortestTurn(a, given));
        break;
    }
    default: // Slerp, swap only
        r.end = current;
        r.start = r.relative ? Pack(ToQuaternion(r.endArg) * ToQuaternion(current)) : r.endArg;
        break;
    }
    // Tells Startup to keep these ends rather than capture them again from the value written next.
    r.fromSet = true;
    Render(r, 0, 0.0);
}

// ----- stepping -----

float TweenManager::EaseAt(const Record& r, float t) const
{
    return r.curve ? r.curve(t) : Easing::Evaluate(r.ease, t, r.overshoot);
}

// Advances the tweens that no sequence drives. Enter and Leave bracket the walk, so indices of
// tweens killed in it are not handed out again before it ends.
void TweenManager::Update(float scaledDelta, float unscaledDelta)
{
    Enter();
    // Tweens created by callbacks during this step are appended beyond n: they wait for the next.
    // The list is compacted as it is walked: an entry stays while its tween is alive and not
    // driven by a sequence. One that dies or joins a sequence after its turn stays until the next
    // step, which skips it (its generation or sequence flag no longer match) and drops it then.
    // Until a tween's delay has run out only its clock entry is read, never its record.
    const std::size_t n = active_.size();
    std::size_t w = 0;
    for (std::size_t i = 0; i < n; ++i)
    {
        // A copy, because a callback that creates a tween appends to active_ and may move its
        // storage.
        const ActiveEntry e = active_[i];
        detail::TweenClock& c = ClockOf(e.index);
        if (!c.Stepped(e.generation))
            continue;
        // Comes before the pause and delay tests, so paused and waiting tweens are also dropped
        // when their target goes.
        if (c.TargetGone())
        {
            Kill(records_[e.index], false);
            continue;
        }
        if (!c.paused)
        {
            double dt = c.unscaled ? unscaledDelta : scaledDelta;
            if (!c.delayDone)
            {
                c.delayElapsed += dt;
                // The epsilon keeps rounding in the summed deltas from costing an extra frame at
                // the end of a delay.
                if (c.delayElapsed + TweenEpsilon < c.delay)
                {
                    active_[w++] = e;
                    continue;
                }
                c.delayDone = true;
                // What the step has left over goes to the tween: with a delay of 0.5 and steps of
                // 0.2 the third reaches 0.6, so the tween starts 0.1 s in.
                dt = std::max(0.0, c.delayElapsed - c.delay);
            }
            Run(records_[e.index], dt);
            // The tween may have completed or been killed in Run; its entry is then not kept.
            if (!c.Stepped(e.generation))
                continue;
        }
        active_[w++] = e;
    }
    // Moves the tweens created during the walk down behind the survivors. They have not been
    // advanced, and those that have died or joined a sequence since are left out.
    for (std::size_t i = n; i < active_.size(); ++i)
    {
        const ActiveEntry e = active_[i];
        if (ClockOf(e.index).Stepped(e.generation))
            active_[w++] = e;
    }
    active_.resize(w);
    Leave();
}

// One step of a tween outside a sequence. An overshoot is cut to the full length: at 0.9 of 1 s, a
// step of 0.25 lands on 1 and not 1.15. Tweens looping for ever have an infinite length and never
// count as done.
void TweenManager::Run(Record& r, double dt)
{
    const std::uint32_t gen = r.Generation();
    const double full = r.FullDuration();
    double pos = r.position + dt;
    const bool done = pos + TweenEpsilon >= full;
    if (done)
        pos = full;
    GoTo(r, pos);
    // GoTo has already fired OnComplete, so this kill does not complete again; it only retires the
    // record and fires OnKill. The generation test skips it if a callback was quicker.
    if (done && r.IsAlive(gen))
        Kill(r, false);
}

void TweenManager::Startup(Record& r)
{
    // Set before any getter or callback runs, so a Kill(true) from OnStart goes on to the end
    // without starting the tween a second time.
    r.started = true;
    switch (r.kind)
    {
    case TweenKind::Lerp:
        if (!r.fromSet)
        {
            // Captured now and not at creation, so a tween that waited picks up the value other
            // code or an earlier tween has left.
            r.start = Read(r);
            r.end = r.relative ? r.start + r.endArg : r.endArg;
        }
        break;
    case TweenKind::RotateZ:
        if (!r.fromSet)
        {
            const float a = Math::AngleZ(ToQuaternion(Read(r)));
            r.start = Pack(a);
            // The end may lie outside one turn on purpose: from 170 to -170 it becomes 190, and
            // interpolating plain numbers then turns 20 degrees the short way.
            r.end = Pack(r.relative ? a + r.endArg.x : a + ShortestTurn(a, r.endArg.x));
        }
        break;
    case TweenKind::Slerp:
        if (!r.fromSet)
        {
            r.start = Read(r);
            // The relative turn is multiplied on the left, so it is applied after the start
            // rotation.
            r.end = r.relative ? Pack(ToQuaternion(r.endArg) * ToQuaternion(r.start)) : r.endArg;
        }
        break;
    case TweenKind::Punch:
        r.start = Read(r);
        break;
    case TweenKind::Path:
        r.start = Read(r);
        r.path.Build(Vector3(r.start), r.relative, r.pathResolution);
        break;
    case TweenKind::Call:
    case TweenKind::Sequence:
        break;
    }
    // Endless loops of zero length have no end to reach and no position within them.
    if (r.loops < 0 && !(r.duration > 0.0))
    {
        Log::Warning("A tween without duration cannot loop for ever; it plays once");
        r.loops = 1;
    }
    // Fired after the ends are captured: a change OnStart makes to the property does not become
    // the start value, and the first render overwrites it.
    Fire(r.onStart, Afterwards::Clear);
}

// Puts a tween at a position counted over all its loops, forwards or backwards, and fires whatever
// that brings. Run uses it for free tweens, DriveChildren for those in a sequence and Complete to
// jump to the end. The generation is compared after each call out, since setters and callbacks can
// kill the tween.
void TweenManager::GoTo(Record& r, double pos)
{
    const std::uint32_t gen = r.Generation();
    if (!r.started)
    {
        Startup(r);
        if (!r.IsAlive(gen))
            return;
    }
    const double full = r.FullDuration();
    pos = std::clamp(pos, 0.0, full);
    r.position = pos;
    const int cycle = r.LoopAt(pos);
    // Stays 1 for a tween without duration, which so goes straight to its end value.
    double fraction = 1.0;
    if (r.duration > 0.0)
    {
        const double local = pos - cycle * r.duration;
        // Snapping to exactly 1 near the end of a loop lets the curves and Mix give the exact end
        // value in spite of rounding.
        fraction = local + TweenEpsilon >= r.duration ? 1.0 : std::max(0.0, local / r.duration);
    }
    // Odd loops of a yoyo run backwards: with loops of 2 s, position 2.5 is 0.5 into loop 1, so
    // 0.25 becomes 0.75.
    if (r.loopType == LoopType::Yoyo && cycle % 2 == 1)
        fraction = 1.0 - fraction;
    Render(r, cycle, fraction);
    if (!r.IsAlive(gen))
        return;
    Fire(r.onUpdate, Afterwards::Keep);
    if (!r.IsAlive(gen))
        return;
    if (pos + TweenEpsilon < full)
    {
        // A sequence can take a finished tween back before its end; clearing the flag lets it
        // complete again on the next pass.
        r.completed = false;
        return;
    }
    if (r.completed)
        return;
    // Set before the callbacks, so a Kill(true) from within them does not fire them twice.
    r.completed = true;
    Fire(r.call, Afterwards::Keep);
    if (r.IsAlive(gen))
        Fire(r.onComplete, Afterwards::Keep);
}

void TweenManager::Render(Record& r, int cycle, double fraction)
{
    switch (r.kind)
    {
    case TweenKind::Lerp:
        Write(r, Mix(r.start, r.end, EaseAt(r, static_cast<float>(fraction))));
        return;
    case TweenKind::RotateZ:
        // The angle is interpolated as a number and only then made a rotation, which is what
        // allows turns of more than 180 degrees.
        Write(r, Pack(Math::EulerZ(Mix(r.start, r.end, EaseAt(r, static_cast<float>(fraction))).x)));
        return;
    case TweenKind::Slerp:
    {
        const float e = EaseAt(r, static_cast<float>(fraction));
        // The ends are written as stored, so the final rotation does not depend on slerp's
        // rounding.
        if (e == 1.0f || e == 0.0f)
            Write(r, e == 1.0f ? r.end : r.start);
        else
            Write(r, Pack(glm::slerp(ToQuaternion(r.start), ToQuaternion(r.end), e)));
        return;
    }
    case TweenKind::Punch:
    {
        // The fraction goes in without easing, because the curve applies the ease within each
        // swing. At fraction 1 the offset is zero, so the value is the start again.
        const Vector3 offset =
            r.punch.Evaluate(fraction * r.duration, [this, &r](float f) { return EaseAt(r, f); });
        Write(r, r.start + Vector4(offset, 0.0f));
        return;
    }
    case TweenKind::Path:
        Write(r, Pack(r.path.Evaluate(EaseAt(r, static_cast<float>(fraction)))));
        return;
    case TweenKind::Call:
        return;
    case TweenKind::Sequence:
    {
        // A linear sequence skips EaseAt and its detour through float, so its playhead keeps
        // double precision. An overshooting ease can put the playhead outside the timeline;
        // DriveChildren clamps the time each child gets.
        const bool eased = r.curve || r.ease != Ease::Linear;
        const double p = eased ? EaseAt(r, static_cast<float>(fraction)) * r.duration : fraction * r.duration;
        DriveSequence(r, cycle, p);
        return;
    }
    }
}

// ----- sequences -----

void TweenManager::DriveSequence(Record& s, int cycle, double playhead)
{
    // Brings the children to a playhead in the given loop, playing out every loop a long step has
    // crossed. For a 1 s restart sequence going from 0.8 to 1.3, the children run to 1.0, are
    // rewound, and then run to 0.3, so pieces near the end still complete.
    const std::uint32_t gen = s.Generation();
    while (s.cycle < cycle)
    {
        // Finish the loop the children are in, so everything in it completes and fires.
        const bool backward = s.loopType == LoopType::Yoyo && s.cycle % 2 == 1;
        DriveChildren(s, backward ? 0.0 : s.duration);
        if (!s.IsAlive(gen))
            return;
        ++s.cycle;
        // A yoyo needs no rewind: its next loop begins where this one ended, with the children
        // already there.
        if (s.loopType == LoopType::Restart)
            RewindChildren(s);
    }
    // Driven back by an enclosing yoyo: the children follow the playhead directly.
    s.cycle = cycle;
    DriveChildren(s, playhead);
}

void TweenManager::DriveChildren(Record& s, double p)
{
    // Moves the children from the last playhead to p, in timeline order going forward and in
    // reverse going back. CanAddTo refuses pieces once a sequence has started, so n and the
    // references into entries hold across callbacks.
    const std::uint32_t gen = s.Generation();
    const std::size_t n = s.entries.size();
    if (p >= s.playhead)
    {
        // Entries are in start order: the first one not reached ends the pass.
        for (std::size_t i = 0; i < n; ++i)
        {
            SequenceEntry& e = s.entries[i];
            const double local = p - e.start;
            if (local + TweenEpsilon < 0.0)
                break;
            if (e.index == NoRecord)
            {
                if (!e.fired)
                {
                    // Marked before the call; the flag is cleared again only by a rewind or by a
                    // playhead that moves back before the callback.
                    e.fired = true;
                    if (e.callback)
                        e.callback();
                    if (!s.IsAlive(gen))
                        return;
                }
                continue;
            }
            Record& c = records_[e.index];
            // Skips children that were killed alone and those that have finished, so a finished
            // child does not overwrite its property in each later step.
            if (!c.IsAlive(e.generation) || (c.completed && local + TweenEpsilon >= e.length))
                continue;
            // Update passes over children, so this is where a vanished target is noticed during
            // forward play.
            if (TargetGone(c))
                Kill(c, false);
            else
                GoTo(c, std::clamp(local, 0.0, e.length));
            if (!s.IsAlive(gen))
                return;
        }
    }
    else
    {
        // Later pieces are undone first, so where two share a property the earlier one writes last
        // and its value shows.
        for (std::size_t i = n; i-- > 0;)
        {
            SequenceEntry& e = s.entries[i];
            if (e.index == NoRecord)
            {
                if (p + TweenEpsilon < e.start)
                    e.fired = false;
                continue;
            }
            Record& c = records_[e.index];
            if (!c.IsAlive(e.generation) || !c.started)
                continue;
            const double local = std::clamp(p - e.start, 0.0, e.length);
            // The child is already there. One at 1 to 2 s stays untouched while the playhead
            // returns from 3 to 2.5, since both times clamp to its end.
            if (c.position == local)
                continue;
            if (TargetGone(c))
                Kill(c, false);
            else
                GoTo(c, local);
            if (!s.IsAlive(gen))
                return;
        }
    }
    s.playhead = p;
}

// Puts a tween back to its start value without firing anything. started stays set, so the next
// loop reuses the captured ends and does not fire OnStart again, while clearing completed lets
// OnComplete fire once more.
void TweenManager::Rewind(Record& r)
{
    if (!r.started)
        return;
    if (r.kind == TweenKind::Sequence)
    {
        RewindChildren(r);
        r.cycle = 0;
    }
    else if (!TargetGone(r))
        Render(r, 0, 0.0);
    r.position = 0.0;
    r.completed = false;
}

void TweenManager::RewindChildren(Record& s)
{
    // Last to first, so where pieces share a property the earliest one's start value is left.
    for (std::size_t i = s.entries.size(); i-- > 0;)
    {
        SequenceEntry& e = s.entries[i];
        e.fired = false;
        if (e.index != NoRecord && records_[e.index].IsAlive(e.generation))
            Rewind(records_[e.index]);
    }
    // Below every start, so a playhead of 0 counts as forward and pieces at time 0 are reached
    // again.
    s.playhead = -1.0;
}

void TweenManager::InsertEntry(Record& seq, SequenceEntry entry)
{
    // After every entry with the same start: pieces at one time keep the order they were added in.
    const auto pos = std::upper_bound(seq.entries.begin(), seq.entries.end(), entry.start,
                                      [](double at, const SequenceEntry& x) { return at < x.start; });
    // DriveChildren stops at the first entry it has not reached, so the list must stay sorted by
    // start.
    seq.entries.insert(pos, std::move(entry));
}

// The timeline is closed once it plays, because DriveChildren walks it, and once it is nested,
// because the parent has already recorded its length.
bool TweenManager::CanAddTo(Record& seq, const char* what)
{
    if (seq.kind != TweenKind::Sequence)
    {
        Log::Errorf("Sequence.{} on a tween that is not a sequence", what);
        return false;
    }
    if (seq.started)
    {
        Log::Errorf("Sequence.{} after the sequence started is ignored", what);
        return false;
    }
    if (seq.parent != NoRecord)
    {
        Log::Errorf("Sequence.{} on a sequence nested in another is ignored", what);
        return false;
    }
    return true;
}

void TweenManager::AddChild(Record& seq, const Tween& child, double at, bool join)
{
    const char* what = join ? "Join" : "Append/Insert";
    if (!CanAddTo(seq, what))
        return;
    // An index means something only in the pool it came from, so the serial is compared before it
    // is resolved.
    Record* c = child.manager_ == serial_ ? Resolve(child.index_, child.generation_) : nullptr;
    if (c == nullptr)
    {
        Log::Warningf("Sequence.{}: the tween is not active", what);
        return;
    }
    // A tween has one parent at most. Since CanAddTo also refuses nested sequences, no sequence
    // can end up inside itself, and walks along parents come to an end.
    if (c == &seq || c->parent != NoRecord || c->started)
    {
        Log::Errorf("Sequence.{}: the tween is this sequence, already in a sequence, or already started",
                    what);
        return;
    }
    // An endless child would give the sequence an infinite length and leave no finite place for
    // what is appended next.
    if (c->loops < 0)
    {
        Log::Warning("A tween looping for ever cannot join a sequence; it plays once");
        c->loops = 1;
    }
    c->parent = seq.self;
    // Update no longer steps the tween from here on and drops its active entry; only the sequence
    // moves it.
    c->clock->inSequence = true;
    // The delay becomes part of the entry's start below, so it must not be waited out a second
    // time.
    c->clock->delayDone = true;
    SequenceEntry e;
    e.index = c->self;
    e.generation = c->Generation();
    e.start = at + c->clock->delay;
    e.length = c->FullDuration();
    InsertEntry(seq, std::move(e));
    // The time without the delay. Appending a 1 s tween with a delay of 0.5 to a 2 s sequence
    // gives start 2.5, length 1, a new total of 3.5 and lastPlaced 2.
    seq.lastPlaced = at;
    seq.duration = std::max(seq.duration, at + c->clock->delay + c->FullDuration());
}

void TweenManager::AddCallback(Record& seq, double at, std::function<void()> fn)
{
    if (!CanAddTo(seq, "AppendCallback/InsertCallback"))
        return;
    // The entry refers to no record, which is how DriveChildren tells a callback from a tween. A
    // callback placed beyond the end extends the sequence up to it.
    SequenceEntry e;
    e.start = at;
    e.callback = std::move(fn);
    InsertEntry(seq, std::move(e));
    seq.lastPlaced = at;
    seq.duration = std::max(seq.duration, at);
}

void TweenManager::AddInterval(Record& seq, double seconds, bool prepend)
{
    if (!CanAddTo(seq, prepend ? "PrependInterval" : "AppendInterval"))
        return;
    if (prepend)
    {
        // All starts move by the same amount, so their order holds.
        for (SequenceEntry& e : seq.entries)
            e.start += seconds;
        seq.lastPlaced += seconds;
    }
    else
        seq.lastPlaced = seq.duration;
    seq.duration += seconds;
}

// ----- death -----

void TweenManager::Kill(Record& r, bool complete)
{
    // A tween that is already dying is left alone, so Kill from its own OnKill does nothing.
    if (r.clock->state != TweenState::Alive)
        return;
    Enter();
    const std::uint32_t gen = r.Generation();
    if (complete)
        Complete(r);
    // Completing runs callbacks, and one of them may have killed the tween already.
    if (r.IsAlive(gen))
        Retire(r);
    Leave();
}

void TweenManager::Complete(Record& r)
{
    r.clock->delayDone = true;
    // Three loops of 1 s are left when the position is 2.5: loop 2 is the current one, and the
    // full length becomes a finite 3.
    if (r.loops < 0) // looping for ever: this loop is the last
        r.loops = r.LoopAt(r.position) + 1;
    // Starts the tween first if it was still waiting, so OnStart precedes OnComplete here too.
    GoTo(r, r.FullDuration());
}

// Marks the tween dead and queues its record for Leave. The generation changes before any
// callback, so handles are already inert in OnKill. The children of a sequence are retired inside
// the loop, so their OnKill runs before the sequence's own.
void TweenManager::Retire(Record& r)
{
    r.clock->state = TweenState::Dying;
    ++r.clock->generation;
    --alive_;
    Unlink(r);
    dying_.push_back(r.self);
    if (r.kind == TweenKind::Sequence)
        for (std::size_t i = 0; i < r.entries.size(); ++i)
        {
            const SequenceEntry& e = r.entries[i];
            if (e.index != NoRecord && records_[e.index].IsAlive(e.generation))
                Retire(records_[e.index]);
        }
    Fire(r.onKill, Afterwards::Clear);
}

// Only the outermost call resets records; inner ones just count down, since code further up the
// stack may still hold references to dying records.
void TweenManager::Leave()
{
    if (busy_ > 1)
    {
        --busy_;
        return;
    }
    // Still busy while records are reset: a captured object's destructor may kill more tweens.
    for (std::size_t i = 0; i < dying_.size(); ++i)
    {
        // dying_ is read by index and its size is tested each time round, because resetting a
        // record can add more entries.
        Record& r = records_[dying_[i]];
        r.Reset();
        free_.push_back(r.self);
    }
    dying_.clear();
    busy_ = 0;
}

void TweenManager::KillTarget(const Object* target, bool complete)
{
    if (target == nullptr)
        return;
    const std::uint32_t head = targets_.Head(target);
    if (head == NoRecord)
        return;
    // The tweens are listed first because killing one unlinks it and clears the links the walk
    // would follow.
    Enter();
    // Only the tweens on the target now; the chain runs newest first, so kill from its end.
    const std::size_t base = killScratch_.size();
    for (std::uint32_t i = head; i != NoRecord; i = records_[i].nextOnTarget)
        killScratch_.push_back(ActiveEntry{i, records_[i].Generation()});
    for (std::size_t k = killScratch_.size(); k-- > base;)
    {
        const ActiveEntry e = killScratch_[k];
        Record& r = records_[e.index];
        // An earlier kill may have taken this one along, for instance a sequence and a child on
        // the same target.
        if (r.IsAlive(e.generation))
            Kill(r, complete);
    }
    killScratch_.resize(base);
    Leave();
}

void TweenManager::KillAll(bool complete)
{
    Enter();
    // Fixed before the loop, so records that callbacks add to the end of the pool are not visited.
    const std::size_t n = records_.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        Record& r = records_[i];
        // Children are left to their sequence, which retires them and, when completing, first
        // drives them to the end in timeline order.
        if (r.clock->state == TweenState::Alive && r.parent == NoRecord)
            Kill(r, complete);
    }
    Leave();
}

} // namespace Engine
