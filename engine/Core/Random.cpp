/*
 * Draws integers, reals and 2D points from one seeded 64-bit generator, letting queued scripted
 * values answer before it does. The circle helpers go through the float Range, so scripted floats
 * steer them too. The static Random functions forward to the current world's source, so a world
 * must be current when they are called.
 */
#include "engine/Core/Random.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/World.h"

namespace Engine
{

void RandomSource::Seed(std::uint64_t seed)
{
    seed_ = seed;
    gen_.seed(seed);
    draws_ = 0;
}

double RandomSource::Unit()
{
    ++draws_;
    // 53 random bits -> [0, 1)
    return static_cast<double>(gen_() >> 11) * (1.0 / 9007199254740992.0);
}

int RandomSource::Range(int a, int b)
{
    if (!scriptedInts_.empty())
    {
        int v = scriptedInts_.front();
        scriptedInts_.pop_front();
        // The scripted value is used up even when the range is empty; clamp must not see b - 1
        // below a.
        if (a >= b)
            return a;
        return std::clamp(v, a, b - 1);
    }
    if (a >= b)
        return a;
    // Widened before subtracting so extreme bounds cannot overflow int: a = -2147483648 and b =
    // 2147483647 give 4294967295.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    ++draws_;
    // Rejection sampling keeps the draw exactly uniform.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    // The limit is a multiple of span. For span 6 it is UINT64_MAX - 3, so the four highest draws
    // are repeated.
    std::uint64_t r;
    do
        r = gen_();
    while (r >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

float RandomSource::Range(float a, float b)
{
    const float lo = std::min(a, b), hi = std::max(a, b);
    if (!scriptedFloats_.empty())
    {
        float v = scriptedFloats_.front();
        scriptedFloats_.pop_front();
        return std::clamp(v, lo, hi);
    }
    // Inclusive of both ends: scale a draw over [0, 1] with 2^24 + 1 equally likely values.
    ++draws_;
    const std::uint64_t r = gen_() % (16777216ull + 1ull);
    const float t = static_cast<float>(static_cast<double>(r) / 16777216.0);
    return lo + (hi - lo) * t;
}

Vector2 RandomSource::InsideUnitCircle()
{
    const float angle = Range(0.0f, 2.0f * Math::Pi);
    // The root evens out density: a draw of 0.25 gives radius 0.5, which encloses a quarter of the
    // disc.
    const float r = std::sqrt(Range(0.0f, 1.0f));
    return Vector2(r * std::cos(angle), r * std::sin(angle));
}

Vector2 RandomSource::OnUnitCircle()
{
    const float angle = Range(0.0f, 2.0f * Math::Pi);
    return Vector2(std::cos(angle), std::sin(angle));
}

void RandomSource::ScriptInts(std::initializer_list<int> values)
{
    scriptedInts_.insert(scriptedInts_.end(), values.begin(), values.end());
}
void RandomSource::ScriptFloats(std::initializer_list<float> values)
{
    scriptedFloats_.insert(scriptedFloats_.end(), values.begin(), values.end());
}
void RandomSource::ClearScript()
{
    scriptedInts_.clear();
    scriptedFloats_.clear();
}

int Random::Range(int a, int b) { return Source().Range(a, b); }
float Random::Range(float a, float b) { return Source().Range(a, b); }
float Random::Value() { return Source().Value(); }
Vector2 Random::InsideUnitCircle() { return Source().InsideUnitCircle(); }
RandomSource& Random::Source() { return World::Current()->GetRandom(); }

} // namespace Engine
