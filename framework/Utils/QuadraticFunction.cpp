/*
 * Evaluates a quadratic curve, finds an x for a wanted value, and converts the coefficients to and
 * from JSON.
 */
#include "framework/Utils/QuadraticFunction.h"

#include <cmath>

#include "framework/General/Persistence/RecordJson.h"

namespace Corvant
{

float QuadraticFunction::Value(float X) const
{
    return A * X * X + B * X + C;
}

float QuadraticFunction::GetPositiveRootFor(float Value) const
{
    float x = 0.0f;
    if (A == 0.0f && B == 0.0f)
        x = Value;
    else if (A == 0.0f)
        x = (Value - C) / B;
    else
    {
        const float D = B * B - 4.0f * A * (C - Value);
        if (D == 0.0f || D < 0.0f)
            x = -B / (2.0f * A);
        else
        {
            // With A = 1, B = 0, C = 0 and Value 9, D is 36 and r1 is 3. With a negative A, r1 is
            // the smaller root: A = -1, B = 4, C = 0 and Value 3 give 1, although 3 is a root too.
            const float r1 = (std::sqrt(D) - B) / (2.0f * A);
            x = r1 >= 0.0f ? r1 : (-B - std::sqrt(D)) / (2.0f * A);
        }
    }
    return std::isfinite(x) ? x : 0.0f;
}

bool QuadraticFunction::HasRootFor(float Value) const
{
    return A == 0.0f || !(B * B - 4.0f * A * (C - Value) < 0.0f);
}

void ToJson(nlohmann::ordered_json& j, const QuadraticFunction& value)
{
    j = nlohmann::ordered_json{{"A", value.A}, {"B", value.B}, {"C", value.C}};
}

bool FromJson(const nlohmann::ordered_json& j, QuadraticFunction& out, std::string& error)
{
    if (!j.is_object())
    {
        error = "a curve must be an object";
        return false;
    }
    // Read into a local first, so out stays unchanged when a member fails.
    QuadraticFunction f;
    if (!ReadJsonMember(j, "A", f.A, error) || !ReadJsonMember(j, "B", f.B, error) ||
        !ReadJsonMember(j, "C", f.C, error))
        return false;
    out = f;
    return true;
}

} // namespace Corvant
