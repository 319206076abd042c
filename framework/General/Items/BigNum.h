#pragma once
// An arbitrary-precision amount under an identifier.

#include <string>

#include <boost/multiprecision/cpp_int.hpp>

namespace Corvant
{

class BigNum
{
  public:
    std::string UID = "None";
    boost::multiprecision::cpp_int Amount = 0;

    BigNum() = default;
    BigNum(std::string UIDToSet, boost::multiprecision::cpp_int AmountToSet);

    // Amount = Amount * round(coef * 100) / 100: the rounding halves to even, the division truncates
    // toward zero. Exactly 1 changes nothing; a non-finite coefficient is logged and changes nothing.
    void ApplyCoef(double coef);

    // "BigNum [ " + UID + " , " + Amount + " ]"
    std::string ToString() const;

    bool operator==(const BigNum&) const = default;
};

} // namespace Corvant
