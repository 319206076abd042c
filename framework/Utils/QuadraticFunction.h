#pragma once
// An editor-authored curve A*x^2 + B*x + C (all 0 by default), e.g. the progress needed per level.

#include <string>

#include <nlohmann/json.hpp>

namespace Corvant
{

class QuadraticFunction
{
  public:
    float A = 0.0f;
    float B = 0.0f;
    float C = 0.0f;

    float Value(float X) const;
    // An x with Value(x) == Value: with A = B = 0, Value itself; with A = 0, (Value - C) / B; with a
    // zero discriminant, -B / 2A; otherwise the larger-signed root (sqrt(D) - B) / 2A when it is
    // non-negative, else the other root. A Value the curve never reaches (negative discriminant)
    // answers the x of the curve's vertex, -B / 2A, where it comes closest. Never NaN or infinite:
    // a non-finite result (non-finite coefficients) answers 0.
    float GetPositiveRootFor(float Value) const;
    // Whether the curve ever takes Value: false exactly when it is a parabola (A != 0) whose
    // discriminant for Value is negative, so that GetPositiveRootFor only answers its vertex.
    bool HasRootFor(float Value) const;
};

void ToJson(nlohmann::ordered_json& j, const QuadraticFunction& value);
bool FromJson(const nlohmann::ordered_json& j, QuadraticFunction& out, std::string& error);

} // namespace Corvant
