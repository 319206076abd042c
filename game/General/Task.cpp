/*
 * Keeps a goal's points and elapsed time and raises its events. DeltaProgress and SetProgress each
 * work out the missing one of change and new total, then meet in ChangePoints; UpdateTime raises
 * completion by itself when the time is up.
 */
#include "game/General/Task.h"

#include <cmath>
#include <limits>

namespace Nemora
{

namespace
{
// Half-to-even rounding into the 32-bit range (a clock that ran for ever must not overflow).
int RoundSeconds(float seconds)
{
    // NaN is not below zero, so it gives the maximum, as positive infinity does.
    if (!std::isfinite(seconds))
        return seconds < 0.0f ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    // Limits are tested as double before the cast, since converting an out-of-range value to int
    // is undefined.
    const double r = std::nearbyint(static_cast<double>(seconds));
    if (r >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}
} // namespace

void Task::UpdateTime(float GameElapsedTime)
{
    if (!Time)
        return;
    // Started at 10 and called with 72.6, this stores 63, which is past a limit of 60.
    Time->Amount = RoundSeconds(GameElapsedTime - StartTime);
    if (Time->Amount >= Time->MaxAmount)
    {
        const int points = Progress ? Progress->Amount : 0;
        EventOnTaskComplete.Raise(points, 0, points);
    }
}

void Task::DeltaProgress(int Delta)
{
    if (!Progress)
        return;
    const int previous = Progress->Amount;
    ChangePoints(previous, Delta, Corvant::Item::SaturatingAdd(previous, Delta));
}

void Task::SetProgress(int NewProgress)
{
    if (!Progress)
        return;
    const int previous = Progress->Amount;
    // Going from 10 to 4 reports (10, -6, 4).
    ChangePoints(previous, Corvant::Item::SaturatingSub(NewProgress, previous), NewProgress);
}

void Task::ChangePoints(int Previous, int Delta, int Current)
{
    // Stored before the event, so handlers that read the goal see the new total.
    Progress->Amount = Current;
    EventOnTaskProgress.Raise(Previous, Delta, Current);
    // The progress handlers may have replaced the items; ask again.
    if (Progress && Progress->Amount >= Progress->MaxAmount)
        EventOnTaskComplete.Raise(Previous, Delta, Progress->Amount);
}

void Task::Restart(float WorldSeconds)
{
    if (Time)
        Time->Amount = 0;
    StartTime = WorldSeconds;
    CurrentTime = WorldSeconds;
    if (Progress)
        Progress->Amount = 0;
}

} // namespace Nemora
