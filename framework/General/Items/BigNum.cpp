/*
 * Scales big integers by a decimal coefficient through whole percents, keeping the amount itself
 * out of floating point.
 */
#include "framework/General/Items/BigNum.h"

#include <cmath>

#include "engine/Core/Log.h"

namespace Corvant
{

BigNum::BigNum(std::string UIDToSet, boost::multiprecision::cpp_int AmountToSet)
    : UID(std::move(UIDToSet)), Amount(std::move(AmountToSet))
{
}

void BigNum::ApplyCoef(double coef)
{
    if (coef == 1.0)
        return;
    // For 0.125, 12.5 rounds to 12, so 99 becomes 1188 / 100 = 11.
    const double percent = std::nearbyint(coef * 100.0);
    // Tested after the multiplication, so a finite coefficient that overflows here, such as 1e307,
    // is caught too.
    if (!std::isfinite(percent))
    {
        Engine::Log::Error("[ERROR] BigNum coefficient is not a finite number");
        return;
    }
    // A whole double converts to cpp_int exactly, whatever its size.
    Amount = Amount * boost::multiprecision::cpp_int(percent) / 100;
}

std::string BigNum::ToString() const
{
    return "BigNum [ " + UID + " , " + Amount.str() + " ]";
}

} // namespace Corvant
