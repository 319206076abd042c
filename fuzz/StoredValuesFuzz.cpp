// Fuzz target for the plain values the game stores and reads back (the volumes, the language, the
// last active time, the level index, the terms consent, the old on/off flags): the input fills a
// store, then the game's own readers read it, as at the next start.
// Input: a sequence of entries, each a key byte (one of Keys, modulo), a type byte (integer, real or
// text, modulo) and its value: 4 bytes little-endian for an integer or a real (any bit pattern, so
// NaN, infinities and negative zero too), a length byte and that many bytes for a text.
// Properties checked on every input:
//   - every reader answers the stored value when it was stored with the reader's type, and the
//     reader's default otherwise (reals compared bit for bit);
//   - the language is always one of the languages: the stored integer when it names one, else en;
//   - the sound channels' volumes, set from the stored volumes, are always in [0, 1];
//   - muting saves 0 and keeps the volume it replaced; unmuting saves that volume back;
//   - the last active time reads as the zero date-time, or as a valid date-time whose text is the
//     stored text; a first play is one with nothing stored under it;
//   - a visit is recorded (its hour counted, the last active time set to now) exactly when the last
//     active time is none or at least 30 minutes before now.

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Prefs/Prefs.h"
#include "framework/General/Audio/Audio.h"
#include "framework/General/Persistence/Persistence.h"
#include "framework/General/Persistence/Settings.h"
#include "framework/General/Persistence/VisitedTimesWrapper.h"
#include "fuzz/FuzzSupport.h"
#include "game/General/Constants/Constants.h"
#include "game/Playground/Playground.h"
#include "services/Ostrel/TermsAndATT.h"

namespace
{
using Corvant::Persistence;
using Corvant::Settings;
using Fuzz::Require;

using Stored = std::variant<std::int32_t, float, std::string>;

constexpr const char* Keys[] = {Settings::SFXVolume.Key,
                                Settings::BGMusicVolume.Key,
                                Settings::LastActiveSFXVolume.Key,
                                Settings::LastActiveBGVolume.Key,
                                Settings::Lang.Key,
                                Corvant::Constants::UserPrefKeys::LastActiveTime,
                                Nemora::Constants::SaveKeys::LevelIndexLocal,
                                Ostrel::TermsAndATT::TermsAcceptedKey,
                                "VibrOnOff",
                                "SFXOnOff",
                                "BGMusicOnOff"};

// Fills the store from the input; answers what was stored last under each key.
std::map<std::string, Stored> Fill(Engine::Prefs& prefs, const std::uint8_t* data, std::size_t size)
{
    std::map<std::string, Stored> stored;
    std::size_t at = 0;
    while (at + 2 <= size)
    {
        const std::string key = Keys[data[at] % std::size(Keys)];
        const int type = data[at + 1] % 3;
        at += 2;
        if (type < 2)
        {
            if (at + 4 > size)
                break;
            std::uint32_t bits = 0;
            for (int i = 3; i >= 0; --i)
                bits = (bits << 8) | data[at + static_cast<std::size_t>(i)];
            at += 4;
            if (type == 0)
            {
                prefs.SetInt(key, static_cast<std::int32_t>(bits));
                stored[key] = static_cast<std::int32_t>(bits);
            }
            else
            {
                prefs.SetFloat(key, std::bit_cast<float>(bits));
                stored[key] = std::bit_cast<float>(bits);
            }
            continue;
        }
        if (at >= size)
            break;
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
        const std::string text(reinterpret_cast<const char*>(data + at + 1), length);
        at += 1 + length;
        prefs.SetString(key, text);
        stored[key] = text;
    }
    return stored;
}

template <class T> std::optional<T> StoredAs(const std::map<std::string, Stored>& stored, const char* key)
{
    const auto it = stored.find(key);
    if (it == stored.end() || !std::holds_alternative<T>(it->second))
        return std::nullopt;
    return std::get<T>(it->second);
}

bool SameBits(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

float ExpectedVolume(const std::map<std::string, Stored>& stored, const Settings::Entry<float>& entry)
{
    return StoredAs<float>(stored, entry.Key).value_or(entry.Default);
}

bool VolumeInRange(float v)
{
    return v >= 0.0f && v <= 1.0f;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Engine::World& world = Fuzz::RunWorld();
    Engine::Prefs& prefs = world.GetService<Engine::Prefs>();
    prefs.DeleteAll();
    const std::map<std::string, Stored> stored = Fill(prefs, data, size);

    for (const Settings::Entry<float>* entry :
         {&Settings::SFXVolume, &Settings::BGMusicVolume, &Settings::LastActiveSFXVolume,
          &Settings::LastActiveBGVolume})
        Require(SameBits(entry->Get(world), ExpectedVolume(stored, *entry)),
                "a volume reads as stored, or its default");

    const std::optional<std::int32_t> lang = StoredAs<std::int32_t>(stored, Settings::Lang.Key);
    const bool langValid =
        lang && *lang >= 0 && *lang < static_cast<std::int32_t>(Corvant::Constants::Lang::NUM);
    Require(Persistence::Lang() ==
                (langValid ? static_cast<Corvant::Constants::Lang>(*lang) : Corvant::Constants::Lang::en),
            "the language is the stored one when it names a language, else en");

    Require(Persistence::Vibration() == StoredAs<std::int32_t>(stored, "VibrOnOff").value_or(0),
            "VibrOnOff reads as stored");
    Require(Persistence::Sounds() == StoredAs<std::int32_t>(stored, "SFXOnOff").value_or(1),
            "SFXOnOff reads as stored");
    Require(Persistence::BGMusic() == StoredAs<std::int32_t>(stored, "BGMusicOnOff").value_or(1),
            "BGMusicOnOff reads as stored");

    // Components read their values without waking: direct calls on an inactive object.
    Engine::GameObject* holder = world.CreateGameObject("Readers");
    holder->SetActive(false);
    const auto* playground = holder->AddComponent<Nemora::Playground>();
    Require(playground->GetCurrentLevelIndex() ==
                StoredAs<std::int32_t>(stored, Nemora::Constants::SaveKeys::LevelIndexLocal).value_or(1),
            "the level index reads as stored, or 1");
    const auto* terms = holder->AddComponent<Ostrel::TermsAndATT>();
    Require(terms->IsAccepted() ==
                (StoredAs<std::int32_t>(stored, Ostrel::TermsAndATT::TermsAcceptedKey).value_or(0) != 0),
            "the terms count as accepted exactly when a non-zero integer is stored");
    world.DestroyImmediate(holder);

    Engine::GameObject* sound = world.CreateGameObject("Audio");
    auto* audio = sound->AddComponent<Corvant::Audio>();
    auto* sfx = sound->AddComponent<Engine::AudioSource>();
    auto* music = sound->AddComponent<Engine::AudioSource>();
    audio->SFXSource = Engine::Ref<Engine::AudioSource>(sfx);
    audio->MusicSource = Engine::Ref<Engine::AudioSource>(music);
    audio->Init();
    Require(VolumeInRange(sfx->Volume()) && VolumeInRange(music->Volume()),
            "the channels' volumes are in [0, 1]");
    const float before = audio->SFXVolume();
    Corvant::Audio::ToggleSFXMute(true);
    Require(audio->SFXVolume() == 0.0f && audio->IsMuted(), "muting saves 0");
    Require(SameBits(Corvant::Audio::LastActiveSFXVolume(), before), "muting keeps the volume it replaced");
    Corvant::Audio::ToggleSFXMute(false);
    Require(SameBits(audio->SFXVolume(), before), "unmuting saves the kept volume back");
    audio->Init();
    Require(VolumeInRange(sfx->Volume()) && VolumeInRange(music->Volume()),
            "the channels' volumes stay in [0, 1]");
    world.DestroyImmediate(sound);
    world.Tick(1.0f / 64.0f); // the end of a frame frees what the destroyed objects left

    const std::optional<std::string> lastText =
        StoredAs<std::string>(stored, Corvant::Constants::UserPrefKeys::LastActiveTime);
    const Engine::CivilTime last = Persistence::GetLastActiveTime();
    if (!Persistence::IsZeroDateTime(last))
        Require(lastText && Persistence::FormatTime(last, false) == *lastText,
                "a last active time read is the stored text");
    Require(Persistence::IsFirstTimePlaying() ==
                !prefs.HasKey(Corvant::Constants::UserPrefKeys::LastActiveTime),
            "a first play is one with no last active time");

    const Engine::CivilTime now = world.GetClock().LocalCivil();
    constexpr std::int64_t HalfAnHour = 30LL * 60 * 10'000'000; // in 100-nanosecond ticks
    const bool due = Persistence::IsZeroDateTime(last) ||
                     world.GetClock().LocalTicks() - Persistence::ToTicks(last) >= HalfAnHour;
    std::string error;
    const auto counters = [&]
    {
        return Corvant::VisitedTimesWrapper::FromJsonText(
            prefs.GetString(Corvant::Constants::UserPrefKeys::VisitedTime), error);
    };
    const std::int32_t visitsBefore =
        counters() ? counters()->visitedTimes[static_cast<std::size_t>(now.hour)] : 0;
    Persistence::AddVisitedTime(now);
    const std::int32_t visitsAfter =
        counters() ? counters()->visitedTimes[static_cast<std::size_t>(now.hour)] : 0;
    Require(visitsAfter == visitsBefore + (due && visitsBefore < INT32_MAX ? 1 : 0),
            "a visit is counted exactly when it is due");
    if (due)
        Require(prefs.GetString(Corvant::Constants::UserPrefKeys::LastActiveTime) ==
                    Persistence::FormatTime(now, false),
                "a counted visit sets the last active time to now");
    return 0;
}
