/*
 * Evaluates the cubic and converts its four coefficients to and from a JSON object with the keys A
 * to D.
 */
#include "framework/Utils/CubicFunction.h"

#include "framework/General/Persistence/RecordJson.h"

namespace Corvant
{

float CubicFunction::Value(float X) const
{
    // With A, B, C, D = 1, 2, 3, 4 and X = 2 this is 8 + 8 + 6 + 4 = 26.
    return A * X * X * X + B * X * X + C * X + D;
}

void ToJson(nlohmann::ordered_json& j, const CubicFunction& value)
{
    j = nlohmann::ordered_json{{"A", value.A}, {"B", value.B}, {"C", value.C}, {"D", value.D}};
}

bool FromJson(const nlohmann::ordered_json& j, CubicFunction& out, std::string& error)
{
    if (!j.is_object())
    {
        error = "a curve must be an object";
        return false;
    }
    // Reads into a local so that a failing member leaves out untouched.
    CubicFunction f;
    if (!ReadJsonMember(j, "A", f.A, error) || !ReadJsonMember(j, "B", f.B, error) ||
        !ReadJsonMember(j, "C", f.C, error) || !ReadJsonMember(j, "D", f.D, error))
        return false;
    out = f;
    return true;
}

} // namespace Corvant
