#pragma once
// The world's one seedable random source. Tests can script the next draws: scripted integers and
// reals are consumed first (a scripted value outside the asked range is clamped into it), then the
// generator continues. Engine::Random reads the current world's source.

#include <cstdint>
#include <deque>
#include <random>

#include "engine/Core/Math.h"

namespace Engine
{

class RandomSource
{
public:
    explicit RandomSource(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t SeedValue() const { return seed_; }

    // Integer in [a, b); answers a when a >= b.
    int Range(int a, int b);
    // Real in [a, b], both ends included (order of a and b does not matter).
    float Range(float a, float b);
    float Value() { return Range(0.0f, 1.0f); }
    // Uniform by area in the unit disc.
    Vector2 InsideUnitCircle();
    Vector2 OnUnitCircle();
    bool Chance(float probability) { return Value() < probability; }

    void ScriptInts(std::initializer_list<int> values);
    void ScriptFloats(std::initializer_list<float> values);
    void ClearScript();
    std::uint64_t Draws() const { return draws_; }

private:
    double Unit(); // [0, 1)
    std::mt19937_64 gen_;
    std::uint64_t seed_ = 1;
    std::uint64_t draws_ = 0;
    std::deque<int> scriptedInts_;
    std::deque<float> scriptedFloats_;
};

class Random
{
public:
    static int Range(int a, int b);
    static float Range(float a, float b);
    static float Value();
    static Vector2 InsideUnitCircle();
    static RandomSource& Source();
};

} // namespace Engine
