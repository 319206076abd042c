#pragma once
// Big numbers by identifier with a change event (the stored number after the change, and the
// number that was added or removed). Main thread only.

#include <functional>
#include <optional>
#include <string>

#include "engine/Core/Event.h"
#include "framework/General/Items/BigNum.h"
#include "framework/Utils/OrderedMap.h"

namespace Corvant
{

class BigNumStore
{
  public:
    using OnBigNumChange = std::function<void(BigNum& Current, const BigNum& Delta)>;

    std::optional<OrderedMap<BigNum>> BigData; // none until the first add
    Engine::Event<BigNum&, const BigNum&> EventOnBigNumChange;

    // A copy of the stored number, or (UID, 0) when none is stored (not stored by this call).
    BigNum Get(const std::string& UID) const;
    // False for an empty UID; otherwise adds AddMe.Amount onto the stored number (or stores a copy),
    // raises the event and answers true.
    bool Add(const BigNum& AddMe);
    // False for an empty UID or an empty store; an unknown UID logs "Unable remove BigNum -> there
    // is no such number!" and answers false; otherwise subtracts (the result may fall below zero),
    // raises the event and answers true.
    bool Remove(const BigNum& RemoveMe);
    // True when the number is stored with at least Num.Amount.
    bool Has(const BigNum& Num) const;
};

} // namespace Corvant
