/*
 * Carries records between JSON and the preferences store, and keeps the visit hours, date-time
 * texts and flags there. WriteRecordJson dumps, scrambles and stores; ReadRecordJson goes the
 * other way, and both take their key from CryptoKey, which creates and stores the install
 * identifier when there is none. AddVisitedTime ties two entries together: it measures from the
 * last active time, raises an hour's counter, then stamps a new last active time, whose presence
 * also decides IsFirstTimePlaying. Apart from the replaceable identifier generator nothing is held
 * in memory between calls, so each call sees the store as it is.
 */
#include "framework/General/Persistence/Persistence.h"

#include <random>

#include <cstdio>

#include "engine/Assets/Json.h"
#include "engine/Core/World.h"
#include "engine/Prefs/Prefs.h"
#include "framework/General/Persistence/Settings.h"
#include "framework/General/Persistence/VisitedTimesWrapper.h"
#include "framework/General/Persistence/XOREncryption.h"
#include "framework/Utils/DateTime.h"
#include "framework/Utils/FrameworkSettings.h"

namespace Corvant
{
namespace
{
constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
// 864,000,000,000, far beyond 32 bits, so tick arithmetic has to stay in 64 bits.
constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
constexpr double MinutesBetweenVisits = 30.0;

Engine::World* WorldOrLog()
{
    Engine::World* world = Engine::World::Current();
    if (world == nullptr)
        Engine::Log::Error("[ERROR] Persistence used without a world: nothing is read or written");
    return world;
}

// Null means there is no world and the error line is already written; callers then just answer
// their default or do nothing.
Engine::Prefs* Store()
{
    Engine::World* world = WorldOrLog();
    return world ? &world->GetService<Engine::Prefs>() : nullptr;
}

// Fills in the derived day of week and day of year but checks no ranges; ParseTime validates the
// fields before it calls this.
Engine::CivilTime MakeCivil(int year, int month, int day, int hour, int minute, int second)
{
    Engine::CivilTime c;
    c.year = year;
    c.month = month;
    c.day = day;
    c.hour = hour;
    c.minute = minute;
    c.second = second;
    c.millisecond = 0;
    const std::int64_t days = DateTime::DaysFromYear1(year, month, day);
    // Day 0 gives 1 for Monday and day 6 gives 0, so the week counts from Sunday = 0.
    c.dayOfWeek = static_cast<int>((days + 1) % 7); // 0001-01-01 was a Monday
    // The + 1 makes January 1 day 1; February 1 is day 32.
    c.dayOfYear = static_cast<int>(days - DateTime::DaysFromYear1(year, 1, 1) + 1);
    return c;
}

// "MM/dd/yyyy HH:mm" or "MM/dd/yyyy HH:mm:ss", invariant culture, the whole text.
std::optional<Engine::CivilTime> ParseTime(const std::string& text, bool withSeconds)
{
    // "03/05/2024 07:09" has 16 characters; ":30" brings it to 19.
    const std::size_t length = withSeconds ? 19 : 16;
    // The length test must come first: it keeps the fixed positions below inside the text.
    if (text.size() != length || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
        (withSeconds && text[16] != ':'))
        return std::nullopt;
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    using Corvant::DateTime;
    if (!DateTime::Digits(text, 0, 2, month) || !DateTime::Digits(text, 3, 2, day) ||
        !DateTime::Digits(text, 6, 4, year) || !DateTime::Digits(text, 11, 2, hour) ||
        !DateTime::Digits(text, 14, 2, minute) || (withSeconds && !DateTime::Digits(text, 17, 2, second)))
        return std::nullopt;
    // DaysInMonth is reached only with a month from 1 to 12, since the earlier tests stop the
    // chain. It turns away dates such as 02/30/2024.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return MakeCivil(year, month, day, hour, minute, second);
}

// A random identifier in the hyphenated lowercase 8-4-4-4-12 form (version 4 layout). It is key
// material, so it comes from the system's entropy source, never from the game's seeded (and
// scriptable) random source: two installs must not share it, and drawing it must not shift the
// game's own draws.
std::string NewInstallIdentifier()
{
    std::random_device entropy;
    std::uint8_t b[16];
    for (int i = 0; i < 16; i += 4)
    {
        const std::uint32_t v = entropy();
        // Spreads one 32-bit draw over four bytes, lowest first: 0x11223344 becomes 44 33 22 11.
        for (int k = 0; k < 4; ++k)
            b[i + k] = static_cast<std::uint8_t>(v >> (8 * k));
    }
    // Sets the upper half of byte 6 to the version digit 4, and the top two bits of byte 8 to the
    // variant 10: 0xff becomes 0x4f here and 0xbf on the next line.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3f) | 0x80);
    // 32 hex digits, 4 hyphens and the terminating zero; the returned string leaves the zero out.
    char out[37];
    std::snprintf(out, sizeof out, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return std::string(out, 36);
}

// Holding the function in a local static constructs it on first use, so it can be set whatever the
// initialisation order of other globals. While it is empty, CryptoKey draws the identifier from
// NewInstallIdentifier.
std::function<std::string()>& InstallIdGenerator()
{
    static std::function<std::string()> generator;
    return generator;
}

std::string ReadLabel(const std::string& entry)
{
    return "[ERROR] Unable to read saved record '" + entry + "'";
}

// The stored visit hours; none when absent or malformed (malformed is logged).
std::optional<VisitedTimesWrapper> ReadVisitedTimes(Engine::Prefs& prefs)
{
    const std::string text = prefs.GetString(Constants::UserPrefKeys::VisitedTime);
    // An empty entry is the normal state before the first visit, so it is not logged.
    if (text.empty())
        return std::nullopt;
    std::string error;
    std::optional<VisitedTimesWrapper> w = VisitedTimesWrapper::FromJsonText(text, error);
    if (!w)
        Engine::Log::Error("[ERROR] Stored visit hours are unreadable and count as none: " + error);
    return w;
}
} // namespace

Engine::World* Persistence::CurrentWorld()
{
    return WorldOrLog();
}

// The generator is consulted only when no identifier is stored, so it has to be set before the
// first record is read or saved; an identifier already in the store is kept.
void Persistence::SetInstallIdGenerator(std::function<std::string()> generator)
{
    InstallIdGenerator() = std::move(generator);
}

std::optional<std::string> Persistence::CryptoKey(Engine::World& World)
{
    const FrameworkSettings& settings = FrameworkSettings::Of(World);
    // Tested before the identifier is touched, so without valid settings no identifier is created
    // either.
    if (!settings.HasKeyMaterial())
        return std::nullopt;
    Engine::Prefs& prefs = World.GetService<Engine::Prefs>();
    std::string id = prefs.GetString(settings.InstallIdKey);
    // Reached on first use or after the identifier was lost. Records scrambled under a lost
    // identifier cannot be unscrambled with the new one.
    if (id.empty())
    {
        id = InstallIdGenerator() ? InstallIdGenerator()() : NewInstallIdentifier();
        // Stored at once, because the next call must build the same key to read back what this one
        // scrambles.
        prefs.SetString(settings.InstallIdKey, id);
    }
    return id + settings.ScrambleKeySuffix;
}

void Persistence::LogRecordFailure(const std::string& entry, const std::string& reason)
{
    Engine::Log::Error(ReadLabel(entry) + ": " + reason);
}

// Tests for empty text rather than for the key's existence, to agree with ReadRecordJson, which
// also takes an empty entry as nothing stored.
bool Persistence::HasStoredRecord(Engine::World& World, const std::string& Key)
{
    const Engine::Prefs& prefs = World.GetService<Engine::Prefs>();
    return !prefs.GetString(Key).empty() || !prefs.GetString(Key + EncryptedSuffix).empty();
}

void Persistence::KeepUnreadable(Engine::World& World, const std::string& Key)
{
    Engine::Prefs& prefs = World.GetService<Engine::Prefs>();
    // Follows the same precedence as ReadRecordJson, so the text copied is the one that failed to
    // read. Changing the order in one place means changing it in the other.
    const std::string entry = prefs.GetString(Key).empty() ? Key + EncryptedSuffix : Key;
    const std::string backup = Key + UnreadableSuffix;
    // Copies without removing: the original entry stays until the next save of the record, which
    // does not touch the backup's name.
    prefs.SetString(backup, prefs.GetString(entry));
    Engine::Log::Error("[ERROR] Saved record '" + entry + "' is unreadable: its text is kept under '" +
                       backup + "' and defaults are used");
}

std::optional<std::pair<nlohmann::ordered_json, std::string>>
Persistence::ReadRecordJson(Engine::World& World, const std::string& Key)
{
    const Engine::Prefs& prefs = World.GetService<Engine::Prefs>();
    const std::string legacy = prefs.GetString(Key);
    if (!legacy.empty())
    {
        std::optional<nlohmann::ordered_json> j = Engine::ParseOrderedJson(legacy, ReadLabel(Key));
        // An unreadable plain entry ends the read; the scrambled entry is not tried in its place.
        if (!j)
            return std::nullopt;
        return std::make_pair(std::move(*j), Key);
    }

    const std::string entry = Key + EncryptedSuffix;
    const std::string scrambled = prefs.GetString(entry);
    // Nothing stored is an ordinary case and gives none without an error line, unlike the failures
    // below.
    if (scrambled.empty())
        return std::nullopt;
    const std::optional<std::string> key = CryptoKey(World);
    if (!key)
    {
        LogRecordFailure(entry, "the scrambling key material is missing from the framework settings");
        return std::nullopt;
    }
    const std::optional<std::string> text = XOREncryption::Decrypt(scrambled, *key);
    if (!text)
    {
        LogRecordFailure(entry, "not valid Base64 text");
        return std::nullopt;
    }
    // XOR cannot tell a wrong key by itself, so text unscrambled with one shows up here, as text
    // that does not parse.
    std::optional<nlohmann::ordered_json> j = Engine::ParseOrderedJson(*text, ReadLabel(entry));
    if (!j)
        return std::nullopt;
    return std::make_pair(std::move(*j), entry);
}

// Prepares the complete scrambled text before touching the record's entries, so each early return
// leaves the stored record as it was.
void Persistence::WriteRecordJson(Engine::World& World, const std::string& Key,
                                  const nlohmann::ordered_json& json)
{
    // Invalid UTF-8 inside a text is replaced rather than allowed to abort the save.
    const std::string text = json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (text.empty())
        return;
    const std::optional<std::string> key = CryptoKey(World);
    if (!key)
    {
        Engine::Log::Error("[ERROR] Unable to save record '" + Key +
                           "': the scrambling key material is missing from the framework settings");
        return;
    }
    const std::string scrambled = XOREncryption::Encrypt(text, *key);
    if (scrambled.empty())
        return;
    Engine::Prefs& prefs = World.GetService<Engine::Prefs>();
    // A read prefers the legacy plain entry, so the new entry and the legacy one's removal are one
    // write: a kill between two writes would bring the older record back.
    if (prefs.HasKey(Key))
        prefs.SetStringRemoving(Key + EncryptedSuffix, scrambled, Key);
    else
        prefs.SetString(Key + EncryptedSuffix, scrambled);
}

Constants::Lang Persistence::Lang()
{
    Engine::World* world = WorldOrLog();
    // Without a world the answer is the setting's own default, kept in one place.
    return world ? Settings::Lang.Get(*world) : Settings::Lang.Default;
}

void Persistence::SetLang(Constants::Lang value)
{
    if (Engine::World* world = WorldOrLog())
        Settings::Lang.Set(*world, value);
}

bool Persistence::IsHasSavedLang()
{
    Engine::World* world = WorldOrLog();
    return world != nullptr && Settings::Lang.IsSaved(*world);
}

void Persistence::AddVisitedTime(const Engine::CivilTime& time)
{
    Engine::Prefs* prefs = Store();
    if (prefs == nullptr)
        return;
    // The hour indexes the counter array below, so it must be checked before anything is counted.
    if (time.hour < 0 || time.hour >= VisitedTimesWrapper::Hours)
    {
        Engine::Log::Error("[ERROR] A visit at hour " + std::to_string(time.hour) + " is not recorded");
        return;
    }
    const Engine::CivilTime last = GetLastActiveTime();
    // The zero date-time means no earlier visit, or a stored text that did not parse; either way
    // the visit counts without an interval test.
    if (!IsZeroDateTime(last))
    {
        // The world exists here, since Store has just answered from it. Local ticks are used
        // because the stored time is local too.
        const std::int64_t now = Engine::World::Current()->GetClock().LocalTicks();
        const double minutes = static_cast<double>(now - ToTicks(last)) / static_cast<double>(TicksPerMinute);
        // The stored time has no seconds: after a visit at 10:00:50 the limit runs from 10:00:00,
        // so 10:29:59 is ignored and 10:30:00 counts. A clock set back gives a negative
        // difference, which is ignored as well.
        if (minutes < MinutesBetweenVisits)
            return;
    }
    // Absent or malformed hours start from a fresh wrapper, and the write below then replaces the
    // stored text.
    VisitedTimesWrapper w = ReadVisitedTimes(*prefs).value_or(VisitedTimesWrapper{});
    std::int32_t& counter = w.visitedTimes[static_cast<std::size_t>(time.hour)];
    // The counter stops at its maximum, since going past it would overflow a signed integer.
    if (counter < INT32_MAX)
        ++counter;
    prefs->SetString(Constants::UserPrefKeys::VisitedTime, w.ToJsonText());
    // Reached for counted visits only, so ignored ones do not push the limit forward: with visits
    // at minutes 0, 20, 40, 60 and 80, those at 0, 40 and 80 count.
    SetLastActiveTime();
}

int Persistence::GetMostVisitedTime()
{
    constexpr int NoneRecorded = 11;
    Engine::Prefs* prefs = Store();
    if (prefs == nullptr || !prefs->HasKey(Constants::UserPrefKeys::VisitedTime))
        return NoneRecorded;
    std::optional<VisitedTimesWrapper> w = ReadVisitedTimes(*prefs);
    // Stored hours that cannot be read give the same answer as none recorded.
    return w ? w->MostVisitedHour() : NoneRecorded;
}

Engine::CivilTime Persistence::GetLastActiveTime()
{
    return GetTimeFromPersistByKey(Constants::UserPrefKeys::LastActiveTime, false);
}

// Asks for the world directly rather than through Store, so without one it returns with no error
// line.
void Persistence::SetLastActiveTime()
{
    Engine::World* world = Engine::World::Current();
    if (world == nullptr)
        return;
    SaveTimeToPersist(Constants::UserPrefKeys::LastActiveTime, world->GetClock().LocalCivil(), false);
}

// Goes by the presence of the last active time, so it turns false once AddVisitedTime has counted
// a visit or SetLastActiveTime has run; ask before those. Without a world it answers false.
bool Persistence::IsFirstTimePlaying()
{
    Engine::Prefs* prefs = Store();
    return prefs != nullptr && !prefs->HasKey(Constants::UserPrefKeys::LastActiveTime);
}

// The flag must match the one the text was saved with: a 19-character text read without seconds
// fails on its length and gives the zero date-time.
Engine::CivilTime Persistence::GetTimeFromPersist(const std::string& DateTimeString, bool bSaveSeconds)
{
    if (DateTimeString.empty())
        return ZeroDateTime();
    if (std::optional<Engine::CivilTime> t = ParseTime(DateTimeString, bSaveSeconds))
        return *t;
    Engine::Log::Info("Error parsing Time!");
    return ZeroDateTime();
}

Engine::CivilTime Persistence::GetTimeFromPersistByKey(const std::string& Key, bool bSaveSeconds)
{
    Engine::Prefs* prefs = Store();
    if (prefs == nullptr)
        return ZeroDateTime();
    return GetTimeFromPersist(prefs->GetString(Key), bSaveSeconds);
}

void Persistence::SaveTimeToPersist(const std::string& Key, const Engine::CivilTime& DT, bool bSaveSeconds)
{
    if (Engine::Prefs* prefs = Store())
        prefs->SetString(Key, FormatTime(DT, bSaveSeconds));
}

// Zero padding gives the fixed lengths ParseTime insists on. Milliseconds are dropped, and seconds
// too without the flag: 07:09:30 is written as "07:09" and reads back as 07:09:00.
std::string Persistence::FormatTime(const Engine::CivilTime& DT, bool bSaveSeconds)
{
    if (bSaveSeconds)
        return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", DT.month, DT.day, DT.year, DT.hour,
                           DT.minute, DT.second);
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}", DT.month, DT.day, DT.year, DT.hour, DT.minute);
}

Engine::CivilTime Persistence::ZeroDateTime()
{
    return MakeCivil(1, 1, 1, 0, 0, 0);
}

// Compares the calendar fields and leaves out the derived day of week and day of year, so a value
// filled in by hand is recognised too.
bool Persistence::IsZeroDateTime(const Engine::CivilTime& DT)
{
    return DT.year == 1 && DT.month == 1 && DT.day == 1 && DT.hour == 0 && DT.minute == 0 && DT.second == 0 &&
           DT.millisecond == 0;
}

std::int64_t Persistence::ToTicks(const Engine::CivilTime& DT)
{
    const std::int64_t days = DateTime::DaysFromYear1(DT.year, DT.month, DT.day);
    // 0001-01-02 00:01:00.005 gives 864,000,000,000 + 600,000,000 + 50,000 = 864,600,050,000. The
    // hour's seconds fit an int and widen to 64 bits when multiplied by TicksPerSecond.
    return days * TicksPerDay + DT.hour * 3600 * TicksPerSecond + DT.minute * TicksPerMinute +
           DT.second * TicksPerSecond + static_cast<std::int64_t>(DT.millisecond) * 10'000;
}

int Persistence::Vibration()
{
    Engine::Prefs* prefs = Store();
    // The default stands twice, for a missing entry and for a missing world; the two must agree
    // here and in the getters below, whose default is 1.
    return prefs ? prefs->GetInt("VibrOnOff", 0) : 0;
}
void Persistence::SetVibration(int value)
{
    if (Engine::Prefs* prefs = Store())
        prefs->SetInt("VibrOnOff", value);
}
int Persistence::Sounds()
{
    Engine::Prefs* prefs = Store();
    return prefs ? prefs->GetInt("SFXOnOff", 1) : 1;
}
void Persistence::SetSounds(int value)
{
    if (Engine::Prefs* prefs = Store())
        prefs->SetInt("SFXOnOff", value);
}
int Persistence::BGMusic()
{
    Engine::Prefs* prefs = Store();
    return prefs ? prefs->GetInt("BGMusicOnOff", 1) : 1;
}
void Persistence::SetBGMusic(int value)
{
    if (Engine::Prefs* prefs = Store())
        prefs->SetInt("BGMusicOnOff", value);
}

} // namespace Corvant
