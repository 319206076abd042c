/*
 * Answers time queries from the current world's FrameTime, so a world must be current before any
 * call.
 */
#include "engine/Core/Time.h"

#include "engine/Core/World.h"

namespace Engine
{
static FrameTime& T() { return World::Current()->GetTime(); }

float Time::DeltaTime() { return T().deltaTime; }
float Time::UnscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::TimeScale() { return T().timeScale; }
// Negative and NaN scales both fail the comparison and become 0.
void Time::SetTimeScale(float scale) { T().timeScale = scale >= 0.0f ? scale : 0.0f; }
float Time::ScaledTime() { return static_cast<float>(T().time); }
double Time::ScaledTimeExact() { return T().time; }
float Time::UnscaledTime() { return static_cast<float>(T().unscaledTime); }
// Subtracted as doubles before narrowing, so small differences survive large clock values.
float Time::TimeSinceLevelLoad() { return static_cast<float>(T().time - T().levelLoadTime); }
float Time::RealtimeSinceStartup() { return static_cast<float>(T().unscaledTime); }
std::uint64_t Time::FrameCount() { return T().frameCount; }
} // namespace Engine
