#pragma once
// The four growth curves of a worm, each evaluated at the worm's score taken as a real: Length (the
// target last segment index), Scale (head and segment size, which also scales forward speed),
// RotationSpeed (the head's turning rate) and CameraFOV (the player camera's lens aim).
//
// Contract: the getters never fail and stay inside the ranges the worm and the camera can use, even
// for a curve that overshoots between its keys: GetLength in [0, MaxLength], GetScale in
// [MinScale, MaxScale], GetRotationSpeed in [MinRotationSpeed, MaxRotationSpeed], GetCamFOV in
// [MinCamFOV, MaxCamFOV]. The camera clamps its aim to its own limits on top of that.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/Configs/AnimationCurve.h"

namespace Nemora
{

class ConfigReader;

class WormPointsSO
{
  public:
    static constexpr float MaxLength = 2000.0f;
    static constexpr float MinScale = 0.05f;
    static constexpr float MaxScale = 20.0f;
    static constexpr float MinRotationSpeed = 0.05f;
    static constexpr float MaxRotationSpeed = 100.0f;
    static constexpr float MinCamFOV = 1.0f;
    static constexpr float MaxCamFOV = 179.0f;

    // Safe curves: flat values a worm and a camera can live with.
    AnimationCurve Length = AnimationCurve::Constant(8.0f);
    AnimationCurve Scale = AnimationCurve::Constant(1.0f);
    AnimationCurve RotationSpeed = AnimationCurve::Constant(4.0f);
    AnimationCurve CameraFOV = AnimationCurve::Constant(30.0f);

    // The Length value at the score, halves to even.
    int GetLength(int Points) const;
    float GetScale(int Points) const;
    float GetRotationSpeed(int Points) const;
    float GetCamFOV(int Points) const;

    // {"Length": {"Keys": [{"Time", "Value", "InTangent", "OutTangent"}, ...]}, "Scale": ..., ...}.
    // A curve that is missing or unusable (no keys, a key with a non-finite number or a value outside
    // the getter's range) is logged and keeps its safe flat curve.
    static WormPointsSO Read(const ConfigReader& reader);
};

} // namespace Nemora
