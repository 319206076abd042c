#pragma once
// The parameters of a level-end report. Declared for the analytics wrapper's level reports;
// nothing fills or sends it.
#include <string>

namespace HalvaneAnalytics
{

struct LevelEnd
{
    int level_number = 0;
    std::string level_name;
    int level_count = 0;
    std::string level_diff;
    int level_loop = 0;
    bool level_random = false;
    std::string level_type;
    std::string game_mode;
    std::string result;
    int time = 0;
    int progress = 0;
    int ad_continue = 0;
};

} // namespace HalvaneAnalytics
