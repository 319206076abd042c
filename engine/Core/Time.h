#pragma once
// Frame time. The world owns one FrameTime; Engine::Time reads the current world's.
// TimeSinceLevelLoad and the scaled clock are constant within a frame. RealtimeSinceStartup is the
// sum of unscaled frame times (deterministic in headless runs); wall-clock dates come from Clock.

#include <cstdint>

namespace Engine
{

struct FrameTime
{
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    double time = 0.0;         // scaled seconds since start
    double unscaledTime = 0.0; // unscaled seconds since start
    double levelLoadTime = 0.0;
    std::uint64_t frameCount = 0;
    float maximumDeltaTime = 0.25f;
};

class Time
{
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float ScaledTime();   // seconds of scaled time since start
    static float UnscaledTime(); // seconds of unscaled time since start
    static double ScaledTimeExact();
    static float TimeSinceLevelLoad();
    static float RealtimeSinceStartup();
    static std::uint64_t FrameCount();
};

} // namespace Engine
