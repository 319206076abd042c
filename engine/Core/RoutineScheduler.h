#pragma once
// The world's list of running routines, resumed in start order. Internal to the engine.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Core/Coroutine.h"

namespace Engine
{

struct RoutineEntry
{
    Component* owner = nullptr;
    class RoutineScheduler* scheduler = nullptr;
    std::coroutine_handle<detail::PromiseBase> top{};
    std::coroutine_handle<> destroyHandle{}; // the top frame, destroyed when the routine ends
    std::coroutine_handle<> leaf{};          // the innermost suspended frame
    WaitKind wait = WaitKind::None;
    double target = 0.0;        // seconds waits: the time at which it is due
    std::uint64_t waitFrame = 0; // the frame in which the wait began
    std::function<bool()> predicate;
    std::exception_ptr* exception = nullptr;
    int running = 0;            // nesting depth of resumes in progress
    bool cancelled = false;
    bool finished = false;
};

class RoutineScheduler
{
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();

    template <class T> RoutineHandle Start(Routine<T> routine, Component* owner)
    {
        auto h = routine.Release();
        if (!h)
            return RoutineHandle();
        return StartRaw(std::coroutine_handle<>(h), &h.promise(), &h.promise().exception, owner);
    }

    // Frame steps.
    void ResumeDue(double scaledTime, double unscaledTime, std::uint64_t frame);
    void ResumeEndOfFrame(std::uint64_t frame);

    void Stop(RoutineEntry* e);
    void StopAllOf(Component* owner);
    void StopAll();
    std::size_t RunningCount() const;

    // Set by the world each frame so waits can record when they began.
    double scaledNow = 0.0;
    double unscaledNow = 0.0;
    std::uint64_t frameNow = 0;

private:
    RoutineHandle StartRaw(std::coroutine_handle<> h, detail::PromiseBase* promise, std::exception_ptr* exc,
                           Component* owner);
    void Resume(const std::shared_ptr<RoutineEntry>& e);
    void Finish(RoutineEntry* e);
    void Compact();

    std::vector<std::shared_ptr<RoutineEntry>> entries_;
    std::vector<std::shared_ptr<RoutineEntry>> scratch_;
    std::size_t deadCount_ = 0;
};

} // namespace Engine
