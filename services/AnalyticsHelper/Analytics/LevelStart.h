#pragma once
// The parameters of a level-start report. Declared for the analytics wrapper's level reports;
// nothing fills or sends it.
#include <string>

namespace HalvaneAnalytics
{

struct LevelStart
{
    int level_number = 0;
    std::string level_name;
    std::string game_mode;
    std::string level_type;
    std::string level_random;
};

} // namespace HalvaneAnalytics
