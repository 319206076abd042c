#pragma once
// An editor-authored curve A*x^3 + B*x^2 + C*x + D (all 0 by default).

#include <string>

#include <nlohmann/json.hpp>

namespace Corvant
{

class CubicFunction
{
  public:
    float A = 0.0f;
    float B = 0.0f;
    float C = 0.0f;
    float D = 0.0f;

    float Value(float X) const;
};

void ToJson(nlohmann::ordered_json& j, const CubicFunction& value);
bool FromJson(const nlohmann::ordered_json& j, CubicFunction& out, std::string& error);

} // namespace Corvant
