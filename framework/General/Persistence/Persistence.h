#pragma once
// The framework's access to the preferences store: typed records saved as scrambled JSON, the
// chosen language, the player's visit hours with the last active time, date-time texts in two fixed
// formats, and three on/off flags. Static; main thread only; every call reads or writes the store of
// the current world at once (records also that of a given world).
//
// A record saved under Key lives in the plain string entry Key + "_cr": Base64 (standard alphabet,
// padded) of the record's compact JSON, UTF-8, XOR-scrambled with a key built on every use from the
// per-install identifier and a fixed suffix. The scrambling only keeps the stored text from being
// read or edited at a glance; it is not protection. A legacy plain entry under the bare Key
// (unscrambled JSON) is read first and deleted on the record's next save.
//
// Reads never throw: text that is not Base64, not JSON, too deep, or not of the record's shape
// gives one error line and the caller's default, and the stored entry stays as it is.
// The key material (suffix and the identifier's entry name) comes from the framework settings file;
// without valid settings scrambled reads answer the default and saves are refused, each with an
// error line, so no record is ever written under substitute key material or overwritten.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Core/Clock.h"
#include "engine/Core/Log.h"
#include "framework/General/Constants.h"
#include "framework/General/Persistence/RecordJson.h"

namespace Engine
{
class World;
} // namespace Engine

namespace Corvant
{

class Persistence
{
  public:
    static constexpr const char* DTFormat = "MM/dd/yyyy HH:mm";
    static constexpr const char* DTFormatSec = "MM/dd/yyyy HH:mm:ss";
    static constexpr const char* EncryptedSuffix = "_cr";
    static constexpr const char* UnreadableSuffix = "_unreadable";

    // The saved record under Key, or defaultValue; in the current world's store, or in World's.
    template <class T> static T GetEncrypted(const std::string& Key, const T& defaultValue)
    {
        Engine::World* world = CurrentWorld();
        return world ? GetEncrypted<T>(*world, Key, defaultValue) : defaultValue;
    }
    template <class T>
    static T GetEncrypted(Engine::World& World, const std::string& Key, const T& defaultValue)
    {
        std::optional<std::pair<nlohmann::ordered_json, std::string>> read = ReadRecordJson(World, Key);
        if (!read)
            return defaultValue;
        T value{};
        std::string error;
        if (!RecordJson<T>::Read(read->first, value, error))
        {
            LogRecordFailure(read->second, error);
            return defaultValue;
        }
        return value;
    }
    static std::string GetEncrypted(const std::string& Key, const char* defaultValue)
    {
        return GetEncrypted<std::string>(Key, std::string(defaultValue ? defaultValue : ""));
    }

    // The saved record under Key, read as GetEncrypted reads it; none when nothing is stored. What is
    // stored but cannot be read also answers none, after its raw stored text has been copied to the
    // plain entry Key + "_unreadable" (replacing an older copy) and an error line has named both
    // entries: the caller saves its defaults over the record, and the damaged text stays there to be
    // recovered by hand.
    template <class T> static std::optional<T> GetEncryptedKeepingUnreadable(const std::string& Key)
    {
        Engine::World* world = CurrentWorld();
        return world ? GetEncryptedKeepingUnreadable<T>(*world, Key) : std::nullopt;
    }
    template <class T>
    static std::optional<T> GetEncryptedKeepingUnreadable(Engine::World& World, const std::string& Key)
    {
        if (!HasStoredRecord(World, Key))
            return std::nullopt;
        if (std::optional<std::pair<nlohmann::ordered_json, std::string>> read = ReadRecordJson(World, Key))
        {
            T value{};
            std::string error;
            if (RecordJson<T>::Read(read->first, value, error))
                return value;
            LogRecordFailure(read->second, error);
        }
        KeepUnreadable(World, Key);
        return std::nullopt;
    }

    // Saves Data as the record under Key, and deletes a legacy plain entry under Key; in the current
    // world's store, or in World's.
    template <class T> static void SaveEncrypted(const std::string& Key, const T& Data)
    {
        if (Engine::World* world = CurrentWorld())
            SaveEncrypted<T>(*world, Key, Data);
    }
    template <class T> static void SaveEncrypted(Engine::World& World, const std::string& Key, const T& Data)
    {
        WriteRecordJson(World, Key, RecordJson<T>::Write(Data));
    }

    // The language, Settings' Lang: the integer "Lang", default en; a stored value outside the
    // languages reads as en (logged).
    static Constants::Lang Lang();
    static void SetLang(Constants::Lang value);
    static bool IsHasSavedLang();

    // Records a visit at `time` (local time): ignored when the last recorded visit lies less than 30
    // minutes before the current local time; otherwise the counter of time's hour goes up by one and
    // "LastActiveTime" becomes the current local time.
    static void AddVisitedTime(const Engine::CivilTime& time);
    // The hour of day 0-23 with the most visits (the earliest on a tie); 11 when none are recorded.
    static int GetMostVisitedTime();

    // "LastActiveTime" parsed with DTFormat; the zero date-time when missing.
    static Engine::CivilTime GetLastActiveTime();
    // Stores the current local time under "LastActiveTime" with DTFormat.
    static void SetLastActiveTime();
    static bool IsFirstTimePlaying();

    // Parses DTFormatSec when bSaveSeconds, else DTFormat. Empty text gives the zero date-time; text
    // that does not match logs "Error parsing Time!" at info level and gives the zero date-time.
    static Engine::CivilTime GetTimeFromPersist(const std::string& DateTimeString, bool bSaveSeconds);
    static Engine::CivilTime GetTimeFromPersistByKey(const std::string& Key, bool bSaveSeconds);
    static void SaveTimeToPersist(const std::string& Key, const Engine::CivilTime& DT, bool bSaveSeconds);
    static std::string FormatTime(const Engine::CivilTime& DT, bool bSaveSeconds);

    // Year 1, January 1, 00:00:00: the smallest date-time, standing for "none".
    static Engine::CivilTime ZeroDateTime();
    static bool IsZeroDateTime(const Engine::CivilTime& DT);
    // 100-nanosecond ticks since the zero date-time (calendar fields only).
    static std::int64_t ToTicks(const Engine::CivilTime& DT);

    // Three flags over "VibrOnOff" (default 0), "SFXOnOff" (default 1), "BGMusicOnOff" (default 1).
    // Nothing calls them and they are not the game's settings: its vibration switch, sound switch
    // and music switch are Settings' HapticOnOff, SFXVolume and BGMusicVolume.
    static int Vibration();
    static void SetVibration(int value);
    static int Sounds();
    static void SetSounds(int value);
    static int BGMusic();
    static void SetBGMusic(int value);

    // Where a new install identifier comes from: the system's entropy unless replaced (tests name
    // the identifier a lost one is replaced by; an empty function restores the entropy).
    static void SetInstallIdGenerator(std::function<std::string()> generator);

  private:
    // The current world; none, with an error line, when there is none.
    static Engine::World* CurrentWorld();
    // The record's JSON and the name of the entry it came from; none (after logging when something
    // was there but unreadable) when the caller's default applies.
    static std::optional<std::pair<nlohmann::ordered_json, std::string>>
    ReadRecordJson(Engine::World& World, const std::string& Key);
    static void WriteRecordJson(Engine::World& World, const std::string& Key,
                                const nlohmann::ordered_json& json);
    static void LogRecordFailure(const std::string& entry, const std::string& reason);
    // Whether anything is stored for the record: a legacy plain entry or a scrambled one.
    static bool HasStoredRecord(Engine::World& World, const std::string& Key);
    // Copies the raw text of the record's entry (the legacy one when present, as a read takes it
    // first) to Key + UnreadableSuffix, with an error line.
    static void KeepUnreadable(Engine::World& World, const std::string& Key);
    // The scrambling key (identifier + suffix), made anew on each use; none without valid settings.
    static std::optional<std::string> CryptoKey(Engine::World& World);
};

} // namespace Corvant
