/*
 * Turns the "Mediation" section into a settings object. FromText and Load differ only in where the
 * section comes from; both hand it to FromSection, which reads each member on its own, so one bad
 * value does not affect the others. The label passed along only names the source in log lines.
 */
#include "services/Ostrel/MediationCustomSettings.h"

#include "engine/Assets/Assets.h"
#include "engine/Assets/Json.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "services/Ostrel/ServicesSettingsFile.h"

namespace Ostrel
{

namespace
{
// An absent member keeps its default without a log line; one of the wrong type is logged by the
// Flag or Text helper.
MediationCustomSettings FromSection(const nlohmann::json& s, std::string_view what)
{
    MediationCustomSettings out;
    out.bUseRewardeds = ServicesSettingsFile::Flag(s, "bUseRewardeds", what);
    out.bUseInters = ServicesSettingsFile::Flag(s, "bUseInters", what);
    out.bUseBanners = ServicesSettingsFile::Flag(s, "bUseBanners", what);
    out.bShowMediationDebugger = ServicesSettingsFile::Flag(s, "bShowMediationDebugger", what);
    out.SDKKey = ServicesSettingsFile::Text(s, "SDKKey", what);
    out.BannerID = ServicesSettingsFile::Text(s, "BannerID", what);
    out.InterstitialID = ServicesSettingsFile::Text(s, "InterstitialID", what);
    out.RewardedID = ServicesSettingsFile::Text(s, "RewardedID", what);
    out.BannerID_IOS = ServicesSettingsFile::Text(s, "BannerID_IOS", what);
    out.InterstitialID_IOS = ServicesSettingsFile::Text(s, "InterstitialID_IOS", what);
    out.RewardedID_IOS = ServicesSettingsFile::Text(s, "RewardedID_IOS", what);
    if (auto it = s.find("BannerBackground"); it != s.end())
    {
        // A colour's components run from 0 to 1; checked as read, before narrowing to float.
        const auto component = [](const nlohmann::json& v)
        { return v.is_number() && v.get<double>() >= 0.0 && v.get<double>() <= 1.0; };
        // The colour is taken whole or not at all: [0, 0, 0, 0.5] is accepted, while [255, 0, 0,
        // 1] or a list of three leaves the default. The number test comes first in the check
        // because get<double> throws on a text.
        if (it->is_array() && it->size() == 4 && std::all_of(it->begin(), it->end(), component))
            out.BannerBackground = Engine::Color((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                                                 (*it)[3].get<float>());
        else
            Engine::Log::Error(fmt::format(
                "{}: BannerBackground is not four numbers from 0 to 1; transparent black is used", what));
    }
    return out;
}
} // namespace

MediationCustomSettings MediationCustomSettings::FromText(std::string_view Text, std::string_view What)
{
    return FromSection(ServicesSettingsFile::Section(Text, What, "Mediation"), What);
}

MediationCustomSettings MediationCustomSettings::Load(Engine::World& World)
{
    return FromSection(ServicesSettingsFile::Section(World, "Mediation"), ServicesSettingsFile::RelativePath);
}

} // namespace Ostrel
