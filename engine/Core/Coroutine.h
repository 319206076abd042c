#pragma once
// Timed routines as C++20 coroutines.
//
// A routine is a function returning Engine::Coroutine (or Engine::Async<T> for one that produces a
// value). Component::StartCoroutine runs it synchronously up to its first wait and returns a
// move-only RoutineHandle. A routine awaits:
//   co_await WaitForSeconds{s};          scaled time; resumes on the first frame whose accumulated
//                                        scaled time since the wait began is at least s
//   co_await WaitForSecondsRealtime{s};  the same in unscaled time
//   co_await WaitForNextFrame{};         the next frame
//   co_await WaitForEndOfFrame{};        the end of this frame (after LateUpdate and rendering)
//   co_await WaitUntil{[]{ return ...; }};  polled once a frame from the next frame on
//   co_await SomeAsync();                another routine, run as a child; resumes when it ends
// Waits resume in the frame's routine step (after Update), end-of-frame waits at the end of the
// frame. Every wait except the end of frame resumes at the earliest on the next frame.
// A routine stops when it returns, when stopped through its handle or StopAllCoroutines, when its
// component is destroyed, or when its object is deactivated; it never resumes on reactivation.
// A routine that stops itself (directly or by deactivating its own object) runs on to its next
// wait and is then ended. An exception escaping a routine is logged and ends it.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace Engine
{

class Component;
struct RoutineEntry;

enum class WaitKind : std::uint8_t
{
    None,
    Seconds,
    SecondsRealtime,
    NextFrame,
    EndOfFrame,
    Until
};

namespace detail
{
struct PromiseBase
{
    RoutineEntry* entry = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter
    {
        bool await_ready() noexcept { return false; }
        template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept
        {
            auto c = h.promise().continuation;
            if (c)
                return c;
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }
};

void SetWait(RoutineEntry* entry, std::coroutine_handle<> leaf, WaitKind kind, double seconds,
             std::function<bool()> predicate);
void RethrowIfAny(std::exception_ptr& e);
} // namespace detail

template <class T> class Routine;

namespace detail
{
template <class T> struct Promise : PromiseBase
{
    std::optional<T> value;
    Routine<T> get_return_object();
    template <class U> void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
};
template <> struct Promise<void> : PromiseBase
{
    Routine<void> get_return_object();
    void return_void() noexcept {}
};
} // namespace detail

// Owner of a coroutine frame that has not been started, or of a child while it runs.
template <class T> class [[nodiscard]] Routine
{
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o)
        {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(h_); }
    Handle Release() { return std::exchange(h_, {}); }

    // Awaiting a routine from another routine runs it as a child.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept
    {
        h_.promise().entry = parent.promise().entry;
        h_.promise().continuation = parent;
        return h_;
    }
    T await_resume()
    {
        if (!h_)
        {
            if constexpr (!std::is_void_v<T>)
                return T{};
            else
                return;
        }
        detail::RethrowIfAny(h_.promise().exception);
        if constexpr (!std::is_void_v<T>)
        {
            if (h_.promise().value)
                return std::move(*h_.promise().value);
            return T{};
        }
    }

private:
    void Reset()
    {
        if (h_)
            h_.destroy();
        h_ = {};
    }
    Handle h_{};
};

template <class T> Routine<T> detail::Promise<T>::get_return_object()
{
    return Routine<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Routine<void> detail::Promise<void>::get_return_object()
{
    return Routine<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

using Coroutine = Routine<void>;
// An awaitable task producing a value (asset loads, the match set-up); named so as not to clash
// with the game's points goal.
template <class T> using Async = Routine<T>;

struct WaitBase
{
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

struct WaitForSeconds : WaitBase
{
    float seconds = 0.0f;
    explicit WaitForSeconds(float s) : seconds(s) {}
    template <class P> void await_suspend(std::coroutine_handle<P> h)
    {
        detail::SetWait(h.promise().entry, h, WaitKind::Seconds, seconds, {});
    }
};

struct WaitForSecondsRealtime : WaitBase
{
    float seconds = 0.0f;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    template <class P> void await_suspend(std::coroutine_handle<P> h)
    {
        detail::SetWait(h.promise().entry, h, WaitKind::SecondsRealtime, seconds, {});
    }
};

struct WaitForNextFrame : WaitBase
{
    template <class P> void await_suspend(std::coroutine_handle<P> h)
    {
        detail::SetWait(h.promise().entry, h, WaitKind::NextFrame, 0.0, {});
    }
};

struct WaitForEndOfFrame : WaitBase
{
    template <class P> void await_suspend(std::coroutine_handle<P> h)
    {
        detail::SetWait(h.promise().entry, h, WaitKind::EndOfFrame, 0.0, {});
    }
};

struct WaitUntil : WaitBase
{
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    template <class P> void await_suspend(std::coroutine_handle<P> h)
    {
        detail::SetWait(h.promise().entry, h, WaitKind::Until, 0.0, std::move(predicate));
    }
};

struct WaitWhile : WaitUntil
{
    explicit WaitWhile(std::function<bool()> p)
        : WaitUntil([q = std::move(p)] { return !q(); })
    {
    }
};

// Move-only handle of a started routine.
class RoutineHandle
{
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineEntry> e) : entry_(std::move(e)) {}
    RoutineHandle(RoutineHandle&&) noexcept = default;
    RoutineHandle& operator=(RoutineHandle&&) noexcept = default;
    RoutineHandle(const RoutineHandle&) = delete;
    RoutineHandle& operator=(const RoutineHandle&) = delete;

    bool IsRunning() const;
    // Stops the routine (no-op when it has ended) and empties the handle.
    void Stop();
    explicit operator bool() const { return IsRunning(); }

private:
    friend class RoutineScheduler;
    std::weak_ptr<RoutineEntry> entry_;
};

} // namespace Engine
