#include "engine/Platform/DeferredCallbacks.h"

#include <algorithm>

namespace Engine
{

namespace
{
// Frame times are sums of binary fractions; a due moment computed the same way may sit a rounding
// step above the clock that reached it.
constexpr double DueEpsilon = 1e-7;
} // namespace

void DeferredCallbacks::Post(double Due, std::function<void()> Callback)
{
    if (Callback)
        items_.push_back(Item{Due, nextSequence_++, std::move(Callback)});
}

void DeferredCallbacks::Drain(double Now)
{
    const std::uint64_t limit = nextSequence_;
    std::vector<Item> due;
    for (auto it = items_.begin(); it != items_.end();)
    {
        if (it->sequence < limit && it->due <= Now + DueEpsilon)
        {
            due.push_back(std::move(*it));
            it = items_.erase(it);
        }
        else
            ++it;
    }
    std::stable_sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (Item& item : due)
        item.callback();
}

double DeferredCallbacks::NextDue() const
{
    double next = -1.0;
    for (const Item& item : items_)
        if (next < 0.0 || item.due < next)
            next = item.due;
    return next;
}

} // namespace Engine
