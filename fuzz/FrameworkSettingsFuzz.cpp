// Fuzz target for the framework's settings file (Settings/framework.json): any bytes read as the
// file, then used as the run's key material for a saved record, as the game does at start-up.
// Properties checked on every input:
//   - the key material is kept exactly when the file states an 11-character and a 9-character text
//     of printable ASCII under "Persistence"; otherwise both are empty, with an error logged;
//   - each link is the text the file states under "Links", empty when it states none;
//   - with key material, a record saved reads back equal; without it, a save writes nothing and a
//     read answers the default.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Assets/Json.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Prefs/Prefs.h"
#include "framework/General/Persistence/Persistence.h"
#include "framework/Utils/FrameworkSettings.h"
#include "fuzz/FuzzSupport.h"

namespace
{
using Corvant::FrameworkSettings;
using Fuzz::Require;

bool PrintableAscii(std::string_view s)
{
    for (unsigned char c : s)
        if (c < 0x20 || c > 0x7e)
            return false;
    return true;
}

// The text the file states at section.member; empty when it states none.
std::string Stated(const std::optional<nlohmann::json>& json, const char* section, const char* member)
{
    if (!json || !json->is_object() || !json->contains(section) || !(*json)[section].is_object())
        return {};
    const nlohmann::json& s = (*json)[section];
    return s.contains(member) && s[member].is_string() ? s[member].get<std::string>() : std::string();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Engine::World& world = Fuzz::RunWorld();
    const std::string_view text = Fuzz::Text(data, size);
    std::optional<nlohmann::json> json;
    {
        Engine::LogCapture quiet;
        json = Engine::ParseJson(text, "expected");
    }

    Engine::LogCapture log;
    const FrameworkSettings settings = FrameworkSettings::FromText(text, FrameworkSettings::RelativePath);
    const std::string suffix = Stated(json, "Persistence", "ScrambleKeySuffix");
    const std::string idKey = Stated(json, "Persistence", "InstallIdKey");
    const bool valid = suffix.size() == FrameworkSettings::SuffixLength && PrintableAscii(suffix) &&
                       idKey.size() == FrameworkSettings::InstallIdKeyLength && PrintableAscii(idKey);
    Require(settings.HasKeyMaterial() == valid, "key material is kept exactly when it is valid");
    if (valid)
        Require(settings.ScrambleKeySuffix == suffix && settings.InstallIdKey == idKey,
                "valid key material is kept as stated");
    else
        Require(settings.ScrambleKeySuffix.empty() && settings.InstallIdKey.empty() && log.ErrorCount() >= 1,
                "invalid key material is dropped, with an error");
    Require(settings.TermsAndPrivacyUrl == Stated(json, "Links", "TermsAndPrivacy") &&
                settings.SocialUrl == Stated(json, "Links", "Social") &&
                settings.StoreDetailsPrefix == Stated(json, "Links", "StoreDetailsPrefix"),
            "the links are the stated texts");

    Engine::Prefs& prefs = world.GetService<Engine::Prefs>();
    prefs.DeleteAll();
    FrameworkSettings::Install(settings);
    // A fixed install identifier keeps every run of an input the same.
    Corvant::Persistence::SetInstallIdGenerator(
        [] { return std::string("0f9e8d7c-6b5a-4948-8776-655443322110"); });
    const std::string record = "a record saved under " + suffix;
    Corvant::Persistence::SaveEncrypted<std::string>("Rec", record);
    const std::string back = Corvant::Persistence::GetEncrypted<std::string>("Rec", "default");
    if (valid)
        Require(prefs.HasKey("Rec_cr") && back == record,
                "with key material a record is saved and reads back equal");
    else
        Require(!prefs.HasKey("Rec_cr") && back == "default",
                "without key material nothing is saved or read");
    return 0;
}
