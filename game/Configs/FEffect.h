#pragma once
// One row of the timed-effect table: what the game applies an effect by (UID), which implementation
// runs it (ImplUID), how long it lasts and its parameters. FVals[0] is the factor of the three
// multiplier effects. Rows read from the effects file always have a non-empty UID, a known ImplUID,
// a Duration above 0 and finite parameters (positive factors for the multipliers).

#include <string>
#include <vector>

namespace Nemora
{

struct FEffect
{
    std::string UID;
    std::string ImplUID;
    bool bTicking = false;
    float Duration = 0.0f;
    bool bUnique = false;
    std::vector<float> FVals;
    std::vector<std::string> SVals;
};

} // namespace Nemora
