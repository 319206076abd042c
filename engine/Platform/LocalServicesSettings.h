#pragma once
// How the local stand-ins of the outside services behave in a run: the "LocalSim" section of
// "Settings/services.json" under the asset root, which a user or tester may change without a
// rebuild. Read once per world on first use; the command line (--ads) and tests change the copy of
// their world. A missing file or section, or a member of the wrong type or out of range, keeps the
// default below (logged once, never thrown). The section holds no key or identifier of any service.
// The advertisement stand-in always starts, promptly: the boot waits for it without a time-out, so
// no setting may keep it from reporting its start ("Initialize" is always "prompt", and
// InitSeconds is at most MaxInitSeconds).
//
// Shape (every member optional):
// {"LocalSim":{"Ads":"fill|nofill|fail","FillRate":1.0,"Seed":7,"Initialize":"prompt",
//   "InitSeconds":0.25,"LoadSeconds":1.0,"ShowSeconds":5.0,"Revenue":0.012,"Network":"...",
//   "Geography":"gdpr|other|unknown","Connectivity":"online|offline|timeout",
//   "Conversion":"media_source|organic|malformed|not_text|fail","MediaSource":"...",
//   "ConversionSeconds":1.0}}
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine
{

class World;

class LocalServicesSettings
{
public:
    static constexpr const char* RelativePath = "Settings/services.json";

    enum class EAds
    {
        Fill,   // every load fills (after LoadSeconds), unless FillRate says otherwise
        NoFill, // every load fails with the no-fill code
        Fail    // every load fails with a network error code
    };
    enum class EConnectivity
    {
        Online,
        Offline,
        Timeout
    };
    enum class EConversion
    {
        MediaSource, // a payload naming MediaSource
        Organic,     // a payload without "media_source"
        Malformed,   // text that is not JSON
        NotText,     // "media_source" holding a number
        Fail         // the conversion report fails
    };

    EAds Ads = EAds::Fill;
    double FillRate = 1.0; // share of loads that fill when Ads is Fill, drawn from Seed
    std::uint64_t Seed = 7;
    static constexpr double MaxInitSeconds = 10.0;
    double InitSeconds = 0.25;
    double LoadSeconds = 1.0;
    double ShowSeconds = 5.0; // how long a shown advertisement stays up
    double Revenue = 0.012;   // per shown advertisement, in dollars
    std::string Network = "LocalSimNetwork";
    std::string Geography = "other";
    EConnectivity Connectivity = EConnectivity::Online;
    EConversion Conversion = EConversion::MediaSource;
    std::string MediaSource = "local_sim_campaign";
    double ConversionSeconds = 1.0;

    // Parses the file's text; `what` names it in log lines.
    static LocalServicesSettings FromText(std::string_view text, std::string_view what);
    static LocalServicesSettings LoadFrom(const std::filesystem::path& assetRoot);
    // The world's settings, loaded from its asset root on first use.
    static LocalServicesSettings& Of(World& World);

    // "fill", "nofill" or "fail"; none for anything else.
    static std::optional<EAds> ParseAds(std::string_view text);
};

} // namespace Engine
