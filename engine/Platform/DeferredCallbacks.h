#pragma once
// The callback queue of a local stand-in of an outside service: what the service reports is queued
// with the moment it is due (seconds of the engine's unscaled frame clock) and delivered in a later
// frame by Drain, on the main thread, never inside the call that caused it. Items fall due in the
// order of their moment, ties in the order they were queued; an item queued while a drain runs
// waits for the next drain, whatever its moment.
#include <cstdint>
#include <functional>
#include <vector>

namespace Engine
{

class DeferredCallbacks
{
public:
    void Post(double Due, std::function<void()> Callback);
    // Runs every item queued before this call whose moment is at or before Now.
    void Drain(double Now);
    // Drops everything still queued.
    void Clear() { items_.clear(); }
    std::size_t Pending() const { return items_.size(); }
    // The earliest moment still queued; negative when nothing is.
    double NextDue() const;

private:
    struct Item
    {
        double due;
        std::uint64_t sequence;
        std::function<void()> callback;
    };
    std::vector<Item> items_;
    std::uint64_t nextSequence_ = 0;
};

} // namespace Engine
