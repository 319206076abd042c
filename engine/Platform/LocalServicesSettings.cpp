/*
 * Fills a settings object from the LocalSim section of a JSON file, starting from defaults so that
 * a bad member keeps its default while the others still load. Of returns the world's copy, or
 * fills it through LoadFrom, which reads the file and passes its text to FromText. FromText checks
 * some members in place and gives the rest to the Read helpers, which write their out argument
 * only once the value has passed.
 */
#include "engine/Platform/LocalServicesSettings.h"

#include <cmath>
#include <limits>
#include <memory>

#include "engine/Assets/Assets.h"
#include "engine/Assets/Json.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Platform/Paths.h"

namespace Engine
{

namespace
{
// The type under which the world keeps the settings as a service. It is local to this file, so
// other code reaches them through Of.
struct SettingsHolder
{
    LocalServicesSettings settings;
};

void BadMember(std::string_view what, const char* name)
{
    Log::Error(fmt::format("{}: LocalSim.{} is not valid; the default is used", what, name));
}

// Serves Revenue as well as the times, since it takes any finite number from 0 to most, both
// included. With most at 10.0, 10 is stored, while 10.5 is reported and leaves out unchanged. A
// missing member is not reported.
void ReadSeconds(const nlohmann::json& sim, const char* name, double& out, std::string_view what,
                 double most = std::numeric_limits<double>::max())
{
    auto it = sim.find(name);
    if (it == sim.end())
        return;
    // The type test comes first because get<double> throws on a string or an object.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0.0 ||
        it->get<double>() > most)
        return BadMember(what, name);
    out = it->get<double>();
}

// The text must match exactly, case included: "Offline" does not select "offline". A value that is
// no string skips the loop and ends in the same report.
template <class E, std::size_t N>
void ReadChoice(const nlohmann::json& sim, const char* name, const std::pair<const char*, E> (&choices)[N], E& out,
                std::string_view what)
{
    auto it = sim.find(name);
    if (it == sim.end())
        return;
    if (it->is_string())
        for (const auto& [text, value] : choices)
            if (it->get<std::string>() == text)
            {
                out = value;
                return;
            }
    BadMember(what, name);
}

void ReadText(const nlohmann::json& sim, const char* name, std::string& out, std::string_view what)
{
    auto it = sim.find(name);
    if (it == sim.end())
        return;
    if (!it->is_string())
        return BadMember(what, name);
    out = it->get<std::string>();
}
} // namespace

std::optional<LocalServicesSettings::EAds> LocalServicesSettings::ParseAds(std::string_view text)
{
    if (text == "fill")
        return EAds::Fill;
    if (text == "nofill")
        return EAds::NoFill;
    if (text == "fail")
        return EAds::Fail;
    return std::nullopt;
}

LocalServicesSettings LocalServicesSettings::FromText(std::string_view text, std::string_view what)
{
    LocalServicesSettings s;
    std::optional<nlohmann::json> json = ParseJson(text, what);
    if (!json)
        return s;
    // find runs only on an object. For an array or a number simIt is end(), and the next test
    // stops at is_object before simIt could be dereferenced.
    auto simIt = json->is_object() ? json->find("LocalSim") : json->end();
    if (!json->is_object() || simIt == json->end() || !simIt->is_object())
    {
        Log::Error(fmt::format("{}: no LocalSim section; the stand-ins use their defaults", what));
        return s;
    }
    const nlohmann::json& sim = *simIt;
    if (auto it = sim.find("Ads"); it != sim.end())
    {
        std::optional<EAds> ads = it->is_string() ? ParseAds(it->get<std::string>()) : std::nullopt;
        if (ads)
            s.Ads = *ads;
        else
            BadMember(what, "Ads");
    }
    if (auto it = sim.find("FillRate"); it != sim.end())
    {
        // A share outside 0 to 1 is refused, not clamped: 1.2 leaves the default in place.
        if (it->is_number() && it->get<double>() >= 0.0 && it->get<double>() <= 1.0)
            s.FillRate = it->get<double>();
        else
            BadMember(what, "FillRate");
    }
    if (auto it = sim.find("Seed"); it != sim.end())
    {
        // The JSON parser stores whole numbers without a sign as unsigned, so 7 passes while -7
        // and 7.0 are refused.
        if (it->is_number_unsigned())
            s.Seed = it->get<std::uint64_t>();
        else
            BadMember(what, "Seed");
    }
    bool bPrompt = true;
    // With a single entry, any other value is reported and changes nothing, as bPrompt is not read
    // afterwards.
    static const std::pair<const char*, bool> inits[] = {{"prompt", true}};
    ReadChoice(sim, "Initialize", inits, bPrompt, what);
    ReadSeconds(sim, "InitSeconds", s.InitSeconds, what, MaxInitSeconds);
    ReadSeconds(sim, "LoadSeconds", s.LoadSeconds, what);
    ReadSeconds(sim, "ShowSeconds", s.ShowSeconds, what);
    ReadSeconds(sim, "Revenue", s.Revenue, what);
    ReadSeconds(sim, "ConversionSeconds", s.ConversionSeconds, what);
    ReadText(sim, "Network", s.Network, what);
    ReadText(sim, "Geography", s.Geography, what);
    ReadText(sim, "MediaSource", s.MediaSource, what);
    static const std::pair<const char*, EConnectivity> connectivity[] = {
        {"online", EConnectivity::Online}, {"offline", EConnectivity::Offline}, {"timeout", EConnectivity::Timeout}};
    ReadChoice(sim, "Connectivity", connectivity, s.Connectivity, what);
    static const std::pair<const char*, EConversion> conversion[] = {
        {"media_source", EConversion::MediaSource}, {"organic", EConversion::Organic},
        {"malformed", EConversion::Malformed},     {"not_text", EConversion::NotText},
        {"fail", EConversion::Fail}};
    ReadChoice(sim, "Conversion", conversion, s.Conversion, what);
    return s;
}

LocalServicesSettings LocalServicesSettings::LoadFrom(const std::filesystem::path& assetRoot)
{
    const std::filesystem::path root = assetRoot.empty() ? Paths::AssetRoot() : assetRoot;
    const std::filesystem::path file = root / RelativePath;
    std::optional<std::string> text = ReadTextFile(file);
    if (!text)
        return LocalServicesSettings{};
    return FromText(*text, file.string());
}

// Later calls return the held copy without reading the file again, so a change made through the
// reference lasts for the following callers.
LocalServicesSettings& LocalServicesSettings::Of(World& World)
{
    if (SettingsHolder* held = World.FindService<SettingsHolder>())
        return held->settings;
    SettingsHolder& holder = World.GetService<SettingsHolder>();
    holder.settings = LoadFrom(World.GetService<Assets>().Root());
    return holder.settings;
}

} // namespace Engine
