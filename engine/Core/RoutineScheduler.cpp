/*
 * Drives coroutine routines. Starting one runs it at once until it suspends or ends, SetWait
 * records what it then waits for, and the two frame steps resume the entries that have come due.
 * Finish destroys the coroutine frame and marks the entry, while Compact later drops marked
 * entries from the list. Handles refer to entries weakly, so they may outlive them.
 */
#include "engine/Core/RoutineScheduler.h"

#include <algorithm>

#include "engine/Core/Component.h"
#include "engine/Core/Log.h"

namespace Engine
{
namespace
{
// Absorbs rounding in summed frame times: at 0.99999995 a target of 1.0 is due, the gap of 5e-8
// being smaller.
constexpr double TimeEpsilon = 1e-7;
RoutineScheduler* g_activeScheduler = nullptr; // the scheduler of the current world, for SetWait
} // namespace

namespace detail
{
// Negative durations count as zero, so at scaledNow 2.0 a wait of 0.5 is due at 2.5 and one of -1
// at 2.0. ResumeDue still holds the latter until a later frame than waitFrame.
void SetWait(RoutineEntry* entry, std::coroutine_handle<> leaf, WaitKind kind, double seconds,
             std::function<bool()> predicate)
{
    if (entry == nullptr)
        return;
    RoutineScheduler* s = g_activeScheduler;
    entry->leaf = leaf;
    entry->wait = kind;
    entry->waitFrame = s ? s->frameNow : 0;
    entry->predicate = std::move(predicate);
    if (kind == WaitKind::Seconds)
        entry->target = (s ? s->scaledNow : 0.0) + (seconds > 0.0 ? seconds : 0.0);
    else if (kind == WaitKind::SecondsRealtime)
        entry->target = (s ? s->unscaledNow : 0.0) + (seconds > 0.0 ? seconds : 0.0);
}

void RethrowIfAny(std::exception_ptr& e)
{
    if (e)
    {
        // Cleared before the throw, so a stored exception is raised only once.
        std::exception_ptr copy = e;
        e = nullptr;
        std::rethrow_exception(copy);
    }
}
} // namespace detail

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::StartRaw(std::coroutine_handle<> h, detail::PromiseBase* promise,
                                         std::exception_ptr* exc, Component* owner)
{
    auto e = std::make_shared<RoutineEntry>();
    e->owner = owner;
    e->scheduler = this;
    e->destroyHandle = h;
    e->leaf = h;
    e->exception = exc;
    promise->entry = e.get();
    entries_.push_back(e);
    if (owner)
        owner->routines_.push_back(e.get());
    RoutineHandle handle(e);
    Resume(e);
    return handle;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineEntry>& keep)
{
    RoutineEntry* e = keep.get();
    // Restored after the resume, because a routine may start another one and nest a second Resume
    // inside this one.
    RoutineScheduler* prev = g_activeScheduler;
    g_activeScheduler = this;
    // Reset before resuming, since the routine sets its next wait while it runs.
    e->wait = WaitKind::None;
    e->predicate = nullptr;
    ++e->running;
    std::coroutine_handle<> leaf = e->leaf;
    leaf.resume();
    --e->running;
    g_activeScheduler = prev;
    // An outer resume of this entry is still on the stack; it does the ending when control returns
    // to it.
    if (e->running > 0)
        return;
    if (e->exception && *e->exception)
    {
        try
        {
            std::rethrow_exception(*e->exception);
        }
        catch (const std::exception& ex)
        {
            Log::Error(fmt::format("Exception in a routine: {}", ex.what()));
        }
        catch (...)
        {
            Log::Error("Exception in a routine");
        }
        *e->exception = nullptr;
        // A routine that threw is logged and ended here, so its exception does not break off the
        // frame step for the others.
        e->cancelled = true;
    }
    if (e->cancelled || e->destroyHandle.done())
        Finish(e);
}

void RoutineScheduler::Finish(RoutineEntry* e)
{
    if (e->finished)
        return;
    // Set before the frame is destroyed: destructors of its locals may ask to stop this routine
    // again, and the check above then returns.
    e->finished = true;
    if (e->owner)
    {
        auto& v = e->owner->routines_;
        v.erase(std::remove(v.begin(), v.end(), e), v.end());
        e->owner = nullptr;
    }
    e->predicate = nullptr;
    if (e->destroyHandle)
    {
        auto h = e->destroyHandle;
        e->destroyHandle = {};
        e->leaf = {};
        h.destroy(); // destroys nested child frames with it
    }
    ++deadCount_;
}

void RoutineScheduler::Stop(RoutineEntry* e)
{
    if (e == nullptr || e->finished)
        return;
    // A coroutine frame must not be destroyed while it executes, so a running routine is only
    // flagged and Resume finishes it afterwards.
    if (e->running > 0)
    {
        e->cancelled = true; // ends when it next suspends
        return;
    }
    Finish(e);
}

void RoutineScheduler::StopAllOf(Component* owner)
{
    if (owner == nullptr || owner->routines_.empty())
        return;
    // Copied because Finish erases entries from the owner's list during the loop.
    std::vector<RoutineEntry*> list = owner->routines_;
    for (RoutineEntry* e : list)
        Stop(e);
}

void RoutineScheduler::StopAll()
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
    {
        auto e = entries_[i];
        if (!e->finished)
        {
            e->running = 0;
            Finish(e.get());
        }
    }
    entries_.clear();
    deadCount_ = 0;
}

std::size_t RoutineScheduler::RunningCount() const
{
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->finished; }));
}

void RoutineScheduler::ResumeDue(double scaledTime, double unscaledTime, std::uint64_t frame)
{
    // The size is taken once, so routines started during this pass are first considered in a later
    // one.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        // Holds its own reference, as a routine started during the resume can make the vector
        // reallocate.
        std::shared_ptr<RoutineEntry> e = entries_[i];
        if (e->finished || e->cancelled || e->running > 0)
            continue;
        if (e->owner && e->owner->IsDestroyed())
        {
            Stop(e.get()); // destruction requested: no further resumes
            continue;
        }
        if (e->waitFrame >= frame)
            continue; // waits resume at the earliest on the next frame
        bool due = false;
        switch (e->wait)
        {
        case WaitKind::Seconds:
            due = scaledTime + TimeEpsilon >= e->target;
            break;
        case WaitKind::SecondsRealtime:
            due = unscaledTime + TimeEpsilon >= e->target;
            break;
        case WaitKind::NextFrame:
            due = true;
            break;
        case WaitKind::Until:
            due = !e->predicate || e->predicate();
            break;
        case WaitKind::EndOfFrame:
        case WaitKind::None:
            break;
        }
        // Checked again because the predicate itself may have stopped this routine.
        if (due && !e->finished && !e->cancelled)
            Resume(e);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame(std::uint64_t frame)
{
    // Collecting first means a routine that waits for the end of the frame again is resumed once
    // per call. Unlike ResumeDue, waits begun in this same frame count.
    scratch_.clear();
    for (const auto& e : entries_)
        if (!e->finished && !e->cancelled && e->running == 0 && e->wait == WaitKind::EndOfFrame &&
            e->waitFrame <= frame)
            scratch_.push_back(e);
    for (auto& e : scratch_)
        if (!e->finished && !e->cancelled && e->wait == WaitKind::EndOfFrame)
            Resume(e);
    scratch_.clear();
    Compact();
}

void RoutineScheduler::Compact()
{
    // Sweeps once a quarter of the entries are finished: of 100, 24 are left in place and the 25th
    // triggers the erase.
    if (deadCount_ == 0 || deadCount_ * 4 < entries_.size())
        return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->finished; }),
                   entries_.end());
    deadCount_ = 0;
}

// A routine stopped from within counts as not running at once, even before its frame is destroyed.
bool RoutineHandle::IsRunning() const
{
    auto e = entry_.lock();
    return e && !e->finished && !e->cancelled;
}

void RoutineHandle::Stop()
{
    if (auto e = entry_.lock())
    {
        if (!e->finished && e->scheduler)
            e->scheduler->Stop(e.get());
    }
    entry_.reset();
}

} // namespace Engine
