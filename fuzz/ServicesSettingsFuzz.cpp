// Fuzz target for the service wrappers' settings file (Settings/services.json): any bytes read as the
// file by each of its readers: the stand-ins' "LocalSim" section, the advertisement settings
// ("Mediation"), the attribution members and the links.
// Properties checked on every input:
//   - every section read is an object (an empty one when the file has none);
//   - the stand-ins' settings keep their documented ranges (a fill rate in [0, 1], durations and
//     revenue finite and not negative), and a member the file states validly is taken as stated;
//   - each flag and text of the advertisement settings, the attribution members and the links is the
//     value the file states when it is of the right type, else false or empty;
//   - the banner's background is four components in [0, 1]: the stated ones when valid, else
//     transparent black.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Assets/Json.h"
#include "engine/Core/Log.h"
#include "engine/Platform/LocalServicesSettings.h"
#include "fuzz/FuzzSupport.h"
#include "services/Ostrel/MediationCustomSettings.h"
#include "services/Ostrel/ServicesSettingsFile.h"

namespace
{
using Engine::LocalServicesSettings;
using Fuzz::Require;
using Ostrel::ServicesSettingsFile;
constexpr const char* File = ServicesSettingsFile::RelativePath;

// The member of the section as the file states it; none when absent.
const nlohmann::json* Stated(const std::optional<nlohmann::json>& json, const char* section,
                             const char* member)
{
    if (!json || !json->is_object() || !json->contains(section) || !(*json)[section].is_object() ||
        !(*json)[section].contains(member))
        return nullptr;
    return &(*json)[section][member];
}

std::string StatedText(const std::optional<nlohmann::json>& json, const char* section, const char* member)
{
    const nlohmann::json* m = Stated(json, section, member);
    return m && m->is_string() ? m->get<std::string>() : std::string();
}

bool StatedFlag(const std::optional<nlohmann::json>& json, const char* section, const char* member)
{
    const nlohmann::json* m = Stated(json, section, member);
    return m && m->is_boolean() && m->get<bool>();
}

bool Usable(double seconds)
{
    return std::isfinite(seconds) && seconds >= 0.0;
}

void CheckLocalSim(std::string_view text, const std::optional<nlohmann::json>& json)
{
    const LocalServicesSettings s = LocalServicesSettings::FromText(text, File);
    Require(s.FillRate >= 0.0 && s.FillRate <= 1.0, "the fill rate is a share");
    Require(Usable(s.InitSeconds) && Usable(s.LoadSeconds) && Usable(s.ShowSeconds) && Usable(s.Revenue) &&
                Usable(s.ConversionSeconds) && Usable(s.ReviewSeconds),
            "durations and revenue are finite and not negative");
    if (const nlohmann::json* m = Stated(json, "LocalSim", "FillRate");
        m && m->is_number() && m->get<double>() >= 0.0 && m->get<double>() <= 1.0)
        Require(s.FillRate == m->get<double>(), "a valid fill rate is taken");
    if (const nlohmann::json* m = Stated(json, "LocalSim", "Seed"); m && m->is_number_unsigned())
        Require(s.Seed == m->get<std::uint64_t>(), "a valid seed is taken");
    if (const nlohmann::json* m = Stated(json, "LocalSim", "ShowSeconds");
        m && m->is_number() && Usable(m->get<double>()))
        Require(s.ShowSeconds == m->get<double>(), "a valid duration is taken");
    if (const nlohmann::json* m = Stated(json, "LocalSim", "Ads"); m && m->is_string())
        if (const auto ads = LocalServicesSettings::ParseAds(m->get<std::string>()))
            Require(s.Ads == *ads, "a valid advertisement outcome is taken");
    if (const nlohmann::json* m = Stated(json, "LocalSim", "MediaSource"); m && m->is_string())
        Require(s.MediaSource == m->get<std::string>(), "a stated media source is taken");
}

void CheckMediation(std::string_view text, const std::optional<nlohmann::json>& json)
{
    const Ostrel::MediationCustomSettings m = Ostrel::MediationCustomSettings::FromText(text, File);
    Require(m.bUseRewardeds == StatedFlag(json, "Mediation", "bUseRewardeds") &&
                m.bUseInters == StatedFlag(json, "Mediation", "bUseInters") &&
                m.bUseBanners == StatedFlag(json, "Mediation", "bUseBanners") &&
                m.bShowMediationDebugger == StatedFlag(json, "Mediation", "bShowMediationDebugger"),
            "the advertisement flags are the stated ones");
    Require(m.SDKKey == StatedText(json, "Mediation", "SDKKey") &&
                m.BannerID == StatedText(json, "Mediation", "BannerID") &&
                m.InterstitialID == StatedText(json, "Mediation", "InterstitialID") &&
                m.RewardedID == StatedText(json, "Mediation", "RewardedID") &&
                m.RewardedID_IOS == StatedText(json, "Mediation", "RewardedID_IOS"),
            "the advertisement texts are the stated ones");
    const Engine::Color c = m.BannerBackground;
    for (float v : {c.r, c.g, c.b, c.a})
        Require(v >= 0.0f && v <= 1.0f, "the banner's background components are in [0, 1]");
    const nlohmann::json* b = Stated(json, "Mediation", "BannerBackground");
    bool valid = b && b->is_array() && b->size() == 4;
    for (std::size_t i = 0; valid && i < 4; ++i)
        valid = (*b)[i].is_number() && (*b)[i].get<double>() >= 0.0 && (*b)[i].get<double>() <= 1.0;
    if (valid)
        Require(c == Engine::Color((*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(),
                                   (*b)[3].get<float>()),
                "a valid banner background is taken");
    else
        Require(c == Engine::Color(0.0f, 0.0f, 0.0f, 0.0f),
                "otherwise the banner's background is transparent black");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = Fuzz::Text(data, size);
    std::optional<nlohmann::json> json;
    {
        Engine::LogCapture quiet;
        json = Engine::ParseJson(text, "expected");
    }
    CheckLocalSim(text, json);
    CheckMediation(text, json);
    for (const char* section : {"Attribution", "Links", "Mediation", "LocalSim"})
        Require(ServicesSettingsFile::Section(text, File, section).is_object(), "a section is an object");
    const nlohmann::json attribution = ServicesSettingsFile::Section(text, File, "Attribution");
    Require(ServicesSettingsFile::Text(attribution, "DevKey", File) ==
                    StatedText(json, "Attribution", "DevKey") &&
                ServicesSettingsFile::Flag(attribution, "bIsDebug", File) ==
                    StatedFlag(json, "Attribution", "bIsDebug"),
            "the attribution members are the stated ones");
    const nlohmann::json links = ServicesSettingsFile::Section(text, File, "Links");
    for (const char* link : {"Privacy", "Terms", "Ping"})
        Require(ServicesSettingsFile::Text(links, link, File) == StatedText(json, "Links", link),
                "a link is the stated text");
    return 0;
}
