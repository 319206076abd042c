#pragma once
// The advertisement-mediation service as the advertisement wrappers use it: its calls (application
// key, start, keywords, consent, banners, interstitials, rewarded advertisements) and the callbacks
// it reports through the events below. A world service: GetService<IAdMediationService>() makes
// the local stand-in (LocalAdMediation) unless a test or the start-up code installed another.
// Contract: every callback arrives later, on the main thread, in a frame after the call that
// caused it; none is raised inside a call.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Event.h"
#include "engine/Platform/MediationAdInfo.h"
#include "engine/Platform/MediationErrorInfo.h"
#include "engine/Render/Color.h"

namespace Engine
{

class World;

class IAdMediationService
{
public:
    // The service's nine screen anchors for a banner.
    enum class EBannerPosition
    {
        TopLeft,
        TopCenter,
        TopRight,
        Centered,
        CenterLeft,
        CenterRight,
        BottomLeft,
        BottomCenter,
        BottomRight
    };
    // Where the service places the user for its consent flow.
    enum class EConsentGeography
    {
        Unknown,
        Gdpr,
        Other
    };
    struct SdkConfiguration
    {
        EConsentGeography ConsentFlowUserGeography = EConsentGeography::Unknown;
    };
    struct Reward
    {
        std::string Label;
        int Amount = 0;
    };

    using UnitEvent = Event<const std::string&, const MediationAdInfo&>;
    using UnitErrorEvent = Event<const std::string&, const MediationErrorInfo&>;
    using DisplayErrorEvent = Event<const std::string&, const MediationErrorInfo&, const MediationAdInfo&>;

    virtual ~IAdMediationService() = default;
    // The local stand-in, for a world that was given no other.
    static std::shared_ptr<IAdMediationService> MakeService();
    // Takes part in the frame (the stand-in drains its callbacks here).
    virtual void Attach(World& World) = 0;

    virtual void SetSdkKey(const std::string& Key) = 0;
    virtual void InitializeSdk() = 0;
    virtual void SetVerboseLogging(bool bOn) = 0;
    virtual void ShowMediationDebugger() = 0;
    virtual void SetTargetingKeywords(const std::vector<std::string>& Keywords) = 0;
    virtual void SetHasUserConsent(bool bConsent) = 0;
    // Meaningful once the service has reported its start.
    virtual SdkConfiguration GetSdkConfiguration() const = 0;
    // Opens the consent-management flow for an existing user; the completion gets an error text
    // when the flow failed.
    virtual void ShowCmpForExistingUser(std::function<void(const std::optional<std::string>& Error)> OnDone) = 0;

    virtual void CreateBanner(const std::string& Unit, EBannerPosition Position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& Unit, const Color& Background) = 0;
    virtual void UpdateBannerPosition(const std::string& Unit, EBannerPosition Position) = 0;
    virtual void ShowBanner(const std::string& Unit) = 0;
    virtual void HideBanner(const std::string& Unit) = 0;

    virtual void LoadInterstitial(const std::string& Unit) = 0;
    virtual bool IsInterstitialReady(const std::string& Unit) const = 0;
    virtual void ShowInterstitial(const std::string& Unit) = 0;
    virtual void LoadRewardedAd(const std::string& Unit) = 0;
    virtual bool IsRewardedAdReady(const std::string& Unit) const = 0;
    virtual void ShowRewardedAd(const std::string& Unit) = 0;

    Event<const SdkConfiguration&> OnSdkInitialized;
    UnitEvent OnBannerLoaded;
    UnitErrorEvent OnBannerLoadFailed;
    UnitEvent OnBannerRevenuePaid;
    UnitEvent OnInterstitialLoaded;
    UnitErrorEvent OnInterstitialLoadFailed;
    UnitEvent OnInterstitialDisplayed;
    UnitEvent OnInterstitialHidden;
    DisplayErrorEvent OnInterstitialDisplayFailed;
    UnitEvent OnInterstitialRevenuePaid;
    UnitEvent OnRewardedLoaded;
    UnitErrorEvent OnRewardedLoadFailed;
    UnitEvent OnRewardedDisplayed;
    UnitEvent OnRewardedHidden;
    DisplayErrorEvent OnRewardedDisplayFailed;
    Event<const std::string&, const Reward&, const MediationAdInfo&> OnRewardedReceivedReward;
    UnitEvent OnRewardedRevenuePaid;
    UnitEvent OnMRecRevenuePaid;
};

} // namespace Engine
