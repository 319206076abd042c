#pragma once
// The kinds of advertisement the facade shows, and the answers of its show requests. AdsManager
// names them as AdsManager::EAdType and AdsManager::EResultCode.
namespace Ostrel
{

enum class EAdType : int
{
    REWARDED = 0,
    INTER = 1,
    BANNER = 2
};

enum class EResultCode : int
{
    OK = 0,         // the advertisement is being shown
    NOT_LOADED = 1, // none is loaded
    ON_COOLDOWN = 2, // the interstitial cooldown has not elapsed
    ERROR = 3       // no facade, or the request was refused
};

} // namespace Ostrel
