/*
 * Keeps big numbers by identifier in an optional map that the first valid Add creates. Add and
 * Remove look up the stored entry, change its amount in place and then raise the change event, so
 * handlers see the new value. Get and Has only read.
 */
#include "framework/General/Items/BigNumStore.h"

#include "engine/Core/Log.h"

namespace Corvant
{

BigNum BigNumStore::Get(const std::string& UID) const
{
    if (BigData)
        if (const BigNum* stored = BigData->Find(UID))
            return *stored;
    return BigNum(UID, 0);
}

bool BigNumStore::Add(const BigNum& AddMe)
{
    if (AddMe.UID.empty())
        return false;
    if (!BigData)
        BigData.emplace();
    BigNum* stored = BigData->Find(AddMe.UID);
    if (stored)
        stored->Amount += AddMe.Amount;
    else
        stored = BigData->Emplace(AddMe.UID, AddMe).first;
    EventOnBigNumChange.Raise(*stored, AddMe);
    return true;
}

bool BigNumStore::Remove(const BigNum& RemoveMe)
{
    if (RemoveMe.UID.empty() || !BigData)
        return false;
    BigNum* stored = BigData->Find(RemoveMe.UID);
    if (stored == nullptr)
    {
        Engine::Log::Error("Unable remove BigNum -> there is no such number!");
        return false;
    }
    stored->Amount -= RemoveMe.Amount;
    EventOnBigNumChange.Raise(*stored, RemoveMe);
    return true;
}

bool BigNumStore::Has(const BigNum& Num) const
{
    if (!BigData)
        return false;
    const BigNum* stored = BigData->Find(Num.UID);
    // An identifier that was never stored fails even when Num.Amount is zero, although Get reports
    // zero for it.
    return stored != nullptr && stored->Amount >= Num.Amount;
}

} // namespace Corvant
