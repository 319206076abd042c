#pragma once
// A trophy road's configuration asset: the preference key of the saved road, the reward of each
// level (element L for reaching level L) and the quadratic curve Req(L) = A L^2 + B L + C of the
// progress that level L needs.
//
// Contract: level bounds are the curve evaluated at the level in single precision and rounded to
// the nearest integer, halves to even (saturated at the 32-bit limits). GetRewardForLevel hands out a
// read-only view of the configuration's own item.
//
// Authored and saved form (FromJson / ToJson; every member optional when read):
//   {"SaveKey":"...","Rewards":[<item>, ...] or null,"Requirements":{"A":a,"B":b,"C":c}}

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "framework/General/Items/Item.h"
#include "framework/Utils/QuadraticFunction.h"

namespace Corvant
{

class TrophyRoadConfig
{
  public:
    std::string SaveKey;
    std::optional<std::vector<Item>> Rewards;
    QuadraticFunction Requirements;

    // Element L of Rewards; none when the list is missing or L is out of range.
    const Item* GetRewardForLevel(int InLevelIndex) const;
    // (round(Req(L)), round(Req(L + 1))).
    glm::ivec2 GetLevelBounds(int InLevel) const;
    // (start, start, next).
    glm::ivec3 GetLevelBoundsVec3(int InLevel) const;
};

void ToJson(nlohmann::ordered_json& j, const TrophyRoadConfig& value);
bool FromJson(const nlohmann::ordered_json& j, TrophyRoadConfig& out, std::string& error);

} // namespace Corvant
