/*
 * Typed access over one optional FStats: integers travel through its reals and date-times through
 * its texts, converted on the way in and out. BeginPlay must run first, since each getter, setter
 * and Save checks for the bag before touching it. Setters answer what the bag answered, converted
 * back, so a caller sees what a later getter would give.
 */
#include "framework/General/Stats/Stats.h"

#include <cmath>
#include <limits>

#include "framework/General/Persistence/Persistence.h"

namespace Corvant
{

namespace
{
int RoundedHalfEven(float value)
{
    // nearbyint follows the current rounding mode, by default to nearest with ties to even: 2.5
    // gives 2 and 3.5 gives 4.
    const float rounded = std::nearbyint(value);
    if (std::isnan(rounded))
        return 0;
    // The limits are tested before the cast because converting an out-of-range float to int is
    // undefined. The bound is 2^31, since the largest int has no exact float form.
    if (rounded >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (rounded <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

DateTime ParsedOrZero(const std::string& text)
{
    return DateTime::FromIsoText(text).value_or(DateTime());
}
} // namespace

void Stats::BeginPlay(const std::string& key)
{
    MySaveKey = key;
    MyStats = Load(key);
}

FStats Stats::Load(const std::string& key)
{
    return Persistence::GetEncryptedKeepingUnreadable<FStats>(key).value_or(FStats::New());
}

// A float holds whole numbers exactly only up to 16777216, so 16777217 is stored and answered as
// 16777216.
int Stats::Set_INT(const std::string& UID, int Value)
{
    return MyStats ? RoundedHalfEven(MyStats->SetFloatStat(UID, static_cast<float>(Value))) : 0;
}

float Stats::Set_FLOAT(const std::string& UID, float Value)
{
    return MyStats ? MyStats->SetFloatStat(UID, Value) : 0.0f;
}

std::string Stats::Set_STRING(const std::string& UID, const std::string& Value)
{
    return MyStats ? MyStats->SetStringStat(UID, Value) : std::string();
}

DateTime Stats::Set_DT(const std::string& UID, const DateTime& Value)
{
    return MyStats ? ParsedOrZero(MyStats->SetStringStat(UID, Value.ToIsoText())) : DateTime();
}

int Stats::Get_INT(const std::string& UID) const
{
    return MyStats ? RoundedHalfEven(MyStats->GetFloat(UID)) : 0;
}

float Stats::Get_FLOAT(const std::string& UID) const
{
    return MyStats ? MyStats->GetFloat(UID) : 0.0f;
}

std::string Stats::Get_STR(const std::string& UID) const
{
    return MyStats ? MyStats->GetString(UID) : std::string();
}

DateTime Stats::Get_DT(const std::string& UID) const
{
    return MyStats ? ParsedOrZero(MyStats->GetString(UID)) : DateTime();
}

void Stats::Save() const
{
    if (MyStats)
        Persistence::SaveEncrypted(GetWorld(), MySaveKey, *MyStats);
}

} // namespace Corvant
