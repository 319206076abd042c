#pragma once
// How trophy roads are made and restored: a new road at level 0, a saved road with its
// configuration (anything unusable gives a new road, which overwrites it), the validity test and
// the share of the current level already covered. Static operations only, no state.

#include <memory>

#include <glm/vec3.hpp>

#include "framework/General/TrophyRoad/TrophyRoad.h"
#include "framework/General/TrophyRoad/TrophyRoadConfig.h"

namespace Corvant
{

class TrophyRoadStatics
{
  public:
    // Present, with CurrentLevel, x and z at 0 or above.
    static bool IsValid(const TrophyRoad* InRoad);
    // The road saved under the configuration's key, given the configuration and checked (which
    // saves); a new road when nothing usable is saved or it is not valid. Without a configuration:
    // "Something went wrong!" and none.
    static std::shared_ptr<TrophyRoad> Load(std::shared_ptr<const TrophyRoadConfig> InMyConfig);
    // Level 0 with the bounds of level 0, no progress and nothing waiting, checked (which saves).
    // Without a configuration: "Unable to init Trophy road! Please fix it!" and none.
    static std::shared_ptr<TrophyRoad> New(std::shared_ptr<const TrophyRoadConfig> InMyConfig);
    // (y - x) / (z - x) in single precision; 0 when z equals x.
    static float NormalizedProgress(const glm::ivec3& InData);
};

} // namespace Corvant
