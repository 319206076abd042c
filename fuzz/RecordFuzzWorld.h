#pragma once
// The world every fuzz target of a saved record runs in: known scrambling key material and a
// manual clock, made once; helpers store a record's text the two ways a store can hold it (the
// scrambled entry, or a legacy plain entry) and read a record back as its reader alone reads it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Assets/Json.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Prefs/Prefs.h"
#include "framework/General/Persistence/RecordJson.h"
#include "framework/General/Persistence/XOREncryption.h"
#include "framework/Utils/FrameworkSettings.h"

namespace RecordFuzz
{

inline constexpr const char* InstallId = "0f9e8d7c-6b5a-4948-8776-655443322110";
inline constexpr const char* Suffix = "FuzzSuffix!";
inline constexpr const char* IdKey = "FuzzInsId";

inline Engine::World& World()
{
    static std::unique_ptr<Engine::World> world = []
    {
        Engine::WorldOptions o;
        o.clock = std::make_unique<Engine::ManualClock>();
        auto w = std::make_unique<Engine::World>(std::move(o));
        Corvant::FrameworkSettings s;
        s.ScrambleKeySuffix = Suffix;
        s.InstallIdKey = IdKey;
        Corvant::FrameworkSettings::Install(s);
        return w;
    }();
    return *world;
}

inline Engine::Prefs& Prefs()
{
    return World().GetService<Engine::Prefs>();
}

// Aborts (the fuzzing engine's failure) naming the property that did not hold. The call site comes
// from the compilers' built-ins: clang 14 has no std::source_location.
inline void Require(bool ok, const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    if (ok)
        return;
    std::fprintf(stderr, "property failed: %s:%d\n", file, line);
    std::abort();
}

// An empty store that keeps the install identifier. The objects the last input destroyed are
// freed at the end of a frame: one empty frame runs first, so they never pile up from input to
// input (a pile the fuzzer's leak check would walk every time).
inline void ResetStore()
{
    World().Tick(0.0f);
    Prefs().DeleteAll();
    Prefs().SetString(IdKey, InstallId);
}

inline std::string ScrambleKey()
{
    return std::string(InstallId) + Suffix;
}

// Stores text as the record under Key: scrambled (Key + "_cr"), or as a legacy plain entry.
inline void StoreText(const std::string& Key, std::string_view Text, bool bScrambled)
{
    if (bScrambled)
        Prefs().SetString(Key + "_cr", Corvant::XOREncryption::Encrypt(Text, ScrambleKey()));
    else
        Prefs().SetString(Key, Text);
}

// A fuzz input stored as a record: the first byte picks how the rest is stored under the key
// (even: scrambled, odd: a legacy plain entry).
struct StoredInput
{
    bool bScrambled = true;
    std::string Text; // the record's text as given
    std::string Raw;  // the entry's stored text
};
inline std::optional<StoredInput> StoreInput(const std::string& Key, const std::uint8_t* Data,
                                             std::size_t Size)
{
    if (Size == 0)
        return std::nullopt;
    StoredInput in;
    in.bScrambled = Data[0] % 2 == 0;
    in.Text.assign(reinterpret_cast<const char*>(Data + 1), Size - 1);
    StoreText(Key, in.Text, in.bScrambled);
    in.Raw = Prefs().GetString(in.bScrambled ? Key + "_cr" : Key);
    return in;
}

// The record's JSON text as stored scrambled under Key; none when nothing is stored there.
inline std::optional<std::string> StoredJson(const std::string& Key)
{
    const std::string scrambled = Prefs().GetString(Key + "_cr");
    if (scrambled.empty())
        return std::nullopt;
    return Corvant::XOREncryption::Decrypt(scrambled, ScrambleKey());
}

// The text a read of the stored entry parses: a scrambled entry unscrambled (invalid UTF-8 then
// reads as replacement characters), a legacy entry as it is.
inline std::string AsRead(const std::string& Stored, bool bScrambled)
{
    if (!bScrambled)
        return Stored;
    return Corvant::XOREncryption::Decrypt(Stored, ScrambleKey()).value_or(std::string());
}

// The record T that its reader alone makes of the text; none when it must not read.
template <class T> std::optional<T> ReadAlone(std::string_view Text)
{
    Engine::LogCapture quiet;
    std::optional<nlohmann::ordered_json> j = Engine::ParseOrderedJson(Text, "fuzz");
    if (!j)
        return std::nullopt;
    T value{};
    std::string error;
    if (!Corvant::RecordJson<T>::Read(*j, value, error))
        return std::nullopt;
    return value;
}

// Owns at least one skin: at least 1 of some "Skin" item.
template <class Inv> bool OwnsASkin(Inv& Inventory)
{
    if (const auto* skins = Inventory.GetByType("Skin"))
        for (const auto& entry : *skins)
            if (entry.second.Amount >= 1)
                return true;
    return false;
}

// The record's JSON text as the store writes it (invalid UTF-8 inside a text replaced).
template <class T> std::string Dump(const T& value)
{
    return Corvant::RecordJson<T>::Write(value).dump(-1, ' ', false,
                                                     nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace RecordFuzz
