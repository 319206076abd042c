// Saved-record reader against arbitrary stored text. The first byte picks what the rest is:
//   0  a legacy plain entry (unscrambled JSON under the bare key), read as an item store
//   1  the scrambled entry itself (key + "_cr"), read as an item store, an integer and a string
//   2  a text saved as a string record and read back
//   3  a recipe for an item store saved and read back
// Properties: a read never throws and answers either the default (with exactly one error line when
// something was stored) or exactly what an independent decode of the stored text gives; a record
// that was written reads back equal.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Assets/Json.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Prefs/Prefs.h"
#include "framework/General/Items/ItemStore.h"
#include "framework/General/Persistence/Persistence.h"
#include "framework/General/Persistence/XOREncryption.h"
#include "framework/Utils/FrameworkSettings.h"
#include "fuzz/RecordFuzzWorld.h"

namespace
{
using RecordFuzz::IdKey;
using RecordFuzz::InstallId;
using RecordFuzz::Require;
using RecordFuzz::Suffix;
constexpr const char* Key = "Rec";

Engine::World& FuzzWorld()
{
    return RecordFuzz::World();
}

std::string Dump(const Corvant::ItemStore& s)
{
    return Corvant::RecordJson<Corvant::ItemStore>::Write(s).dump();
}

Corvant::ItemStore Sentinel()
{
    Corvant::ItemStore s;
    s.Add(Corvant::Item("Sentinel", "Default", 1, 0));
    return s;
}

// What an independent decode of `text` as an item store gives; none when it must not read.
std::optional<std::string> ExpectedStore(std::string_view text)
{
    Engine::LogCapture quiet;
    std::optional<nlohmann::ordered_json> j = Engine::ParseOrderedJson(text, "expected");
    if (!j)
        return std::nullopt;
    Corvant::ItemStore s;
    std::string error;
    if (!Corvant::RecordJson<Corvant::ItemStore>::Read(*j, s, error))
        return std::nullopt;
    return Dump(s);
}

void CheckStoreRead(std::string_view plainText, bool expectLog)
{
    std::size_t errors = 0;
    Corvant::ItemStore got;
    {
        Engine::LogCapture log;
        got = Corvant::Persistence::GetEncrypted(Key, Sentinel());
        errors = log.ErrorCount();
    }
    const std::optional<std::string> expected = ExpectedStore(plainText);
    if (expected)
    {
        Require(Dump(got) == *expected);
        Require(errors == 0);
    }
    else
    {
        Require(Dump(got) == Dump(Sentinel()));
        Require(!expectLog || errors == 1);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Engine::World& world = FuzzWorld();
    Engine::Prefs& prefs = world.GetService<Engine::Prefs>();
    prefs.DeleteAll();
    prefs.SetString(IdKey, InstallId);
    if (size == 0)
        return 0;
    const int mode = data[0] % 4;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string key = std::string(InstallId) + Suffix;

    switch (mode)
    {
    case 0:
    {
        prefs.SetString(Key, rest);
        CheckStoreRead(rest, !rest.empty());
        if (rest.empty())
            break;
        // A save always replaces the legacy entry by a scrambled one that reads back equal.
        const Corvant::ItemStore got = Corvant::Persistence::GetEncrypted(Key, Corvant::ItemStore());
        Corvant::Persistence::SaveEncrypted(Key, got);
        Require(!prefs.HasKey(Key));
        Require(Dump(Corvant::Persistence::GetEncrypted(Key, Sentinel())) == Dump(got));
        break;
    }
    case 1:
    {
        prefs.SetString(std::string(Key) + "_cr", rest);
        const std::optional<std::string> text = Corvant::XOREncryption::Decrypt(rest, key);
        CheckStoreRead(text ? std::string_view(*text) : std::string_view(), !rest.empty());
        {
            Engine::LogCapture log;
            const int n = Corvant::Persistence::GetEncrypted(Key, -12345);
            if (n == -12345 && !rest.empty())
                Require(log.ErrorCount() <= 1);
        }
        {
            Engine::LogCapture log;
            const std::string s = Corvant::Persistence::GetEncrypted(Key, "default");
            Require(log.ErrorCount() <= 1);
            (void)s;
        }
        break;
    }
    case 2:
    {
        Corvant::Persistence::SaveEncrypted(Key, rest);
        Engine::LogCapture log;
        const std::string back = Corvant::Persistence::GetEncrypted(Key, std::string("\x01unlikely"));
        Require(log.ErrorCount() == 0);
        // Invalid UTF-8 is replaced when written; valid text comes back byte for byte.
        const std::string expected = nlohmann::ordered_json(rest).dump(
            -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        Require(nlohmann::ordered_json(back).dump() == expected);
        break;
    }
    default:
    {
        Corvant::ItemStore store;
        for (std::size_t i = 0; i + 4 <= rest.size(); i += 4)
        {
            const std::string type(1, static_cast<char>('A' + static_cast<unsigned char>(rest[i]) % 6));
            const std::string uid = std::to_string(static_cast<unsigned char>(rest[i + 1]) % 16);
            const auto amount = static_cast<std::int32_t>(
                (static_cast<std::uint32_t>(static_cast<unsigned char>(rest[i + 2])) << 24) |
                (static_cast<std::uint32_t>(static_cast<unsigned char>(rest[i + 3])) << 16));
            store.Add(Corvant::Item(type, uid, amount, static_cast<unsigned char>(rest[i + 3])));
        }
        Corvant::Persistence::SaveEncrypted(Key, store);
        Engine::LogCapture log;
        Require(Dump(Corvant::Persistence::GetEncrypted(Key, Sentinel())) == Dump(store));
        Require(log.ErrorCount() == 0);
        break;
    }
    }
    return 0;
}
