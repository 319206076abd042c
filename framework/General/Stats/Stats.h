#pragma once
// The stat bag's component: keeps an FStats under its save key, loaded by BeginPlay (a new bag when
// nothing usable is saved) and saved only by Save. Integers are stored as reals and read back
// rounded half to even; date-times are stored as ISO 8601 text and read back from it.
//
// Contract: before BeginPlay (no bag) every getter and setter answers 0, the empty text or the zero
// date-time and stores nothing. The setters do not save.

#include <optional>
#include <string>

#include "engine/Core/Component.h"
#include "framework/General/Stats/FStats.h"
#include "framework/Utils/DateTime.h"

namespace Corvant
{

class Stats : public Engine::Component
{
  public:
    std::optional<FStats> MyStats;
    std::string MySaveKey;

    void BeginPlay(const std::string& key);
    // The bag saved under the key, or FStats::New() when nothing usable is saved.
    static FStats Load(const std::string& key);

    int Set_INT(const std::string& UID, int Value);
    float Set_FLOAT(const std::string& UID, float Value);
    std::string Set_STRING(const std::string& UID, const std::string& Value);
    // Stores the date-time's text and answers it read back (the zero date-time when it does not read).
    DateTime Set_DT(const std::string& UID, const DateTime& Value);
    int Get_INT(const std::string& UID) const;
    float Get_FLOAT(const std::string& UID) const;
    std::string Get_STR(const std::string& UID) const;
    // The stored text read as a date-time; the zero date-time when empty or unreadable.
    DateTime Get_DT(const std::string& UID) const;

    void Save() const;
};

} // namespace Corvant
