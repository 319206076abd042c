/*
 * Reads the growth curves and evaluates them within fixed limits. Limits are applied twice:
 * ReadCurve refuses keys outside them, and Sample clamps each result, because tangents can carry a
 * curve past its keys. Both sides use the same constants, so a changed limit applies to loading
 * and evaluation alike.
 */
#include "game/Configs/WormPointsSO.h"

#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Core/Math.h"
#include "game/Configs/ConfigReader.h"

namespace Nemora
{

namespace
{
float Sample(const AnimationCurve& curve, int points, float lo, float hi)
{
    // The score is the curve's time axis. A result that is not finite gives the lower limit, even
    // for positive infinity, because clamping would let a NaN through.
    const float v = curve.Evaluate(static_cast<float>(points));
    return std::isfinite(v) ? Engine::Math::Clamp(v, lo, hi) : lo;
}

// One curve member; the safe curve stays on any problem.
void ReadCurve(const ConfigReader& reader, const char* member, float lo, float hi, AnimationCurve& out)
{
    const ConfigReader curve = reader.Child(member);
    if (!curve.IsObject())
        return;
    const nlohmann::json* keys = curve.Array("Keys");
    if (!keys)
        return;
    if (keys->empty())
    {
        curve.Problem("Keys", "has no keys", "a flat curve");
        return;
    }
    // Keys gather in a local list and reach the output only after the last one has passed. One bad
    // key therefore discards the whole curve, and a half-read curve is never left behind.
    std::vector<Keyframe> frames;
    for (std::size_t i = 0; i < keys->size(); ++i)
    {
        const nlohmann::json& k = (*keys)[i];
        const std::string where = fmt::format("Keys[{}]", i);
        float values[4] = {};
        const char* names[4] = {"Time", "Value", "InTangent", "OutTangent"};
        if (!k.is_object())
        {
            curve.Problem(where, "expected {\"Time\", \"Value\", \"InTangent\", \"OutTangent\"}",
                          "a flat curve");
            return;
        }
        for (int n = 0; n < 4; ++n)
        {
            // An omitted tangent keeps the zero from the initialiser of the array. The index test
            // works because the two tangents come last in the list of names.
            const auto it = k.find(names[n]);
            // Tangents may be left out (a flat key); time and value may not.
            if (it == k.end() && n >= 2)
                continue;
            // Checked as a double before narrowing: the bound of 1e9 lies well inside the range of
            // float, so the conversion below cannot overflow to infinity.
            if (it == k.end() || !it->is_number() || !std::isfinite(it->get<double>()) ||
                std::fabs(it->get<double>()) > 1e9)
            {
                curve.Problem(where + "." + names[n], "expected a finite number", "a flat curve");
                return;
            }
            values[n] = it->get<float>();
        }
        if (values[1] < lo || values[1] > hi)
        {
            curve.Problem(where + ".Value", fmt::format("must lie in [{}, {}], got {}", lo, hi, values[1]),
                          "a flat curve");
            return;
        }
        frames.push_back(Keyframe{values[0], values[1], values[2], values[3]});
    }
    out = AnimationCurve(std::move(frames));
}
} // namespace

int WormPointsSO::GetLength(int Points) const
{
    // Clamping happens before rounding, which keeps the value well within int. Halves go to the
    // even neighbour: 8.5 gives 8 and 9.5 gives 10.
    return Engine::Math::RoundToInt(Sample(Length, Points, 0.0f, MaxLength));
}

float WormPointsSO::GetScale(int Points) const
{
    return Sample(Scale, Points, MinScale, MaxScale);
}

float WormPointsSO::GetRotationSpeed(int Points) const
{
    return Sample(RotationSpeed, Points, MinRotationSpeed, MaxRotationSpeed);
}

float WormPointsSO::GetCamFOV(int Points) const
{
    return Sample(CameraFOV, Points, MinCamFOV, MaxCamFOV);
}

WormPointsSO WormPointsSO::Read(const ConfigReader& reader)
{
    // Starts from the safe curves, and each curve is read on its own, so a faulty "Scale" leaves a
    // good "Length" in force.
    WormPointsSO so;
    if (!reader.IsObject())
        return so;
    ReadCurve(reader, "Length", 0.0f, MaxLength, so.Length);
    ReadCurve(reader, "Scale", MinScale, MaxScale, so.Scale);
    ReadCurve(reader, "RotationSpeed", MinRotationSpeed, MaxRotationSpeed, so.RotationSpeed);
    ReadCurve(reader, "CameraFOV", MinCamFOV, MaxCamFOV, so.CameraFOV);
    return so;
}

} // namespace Nemora
