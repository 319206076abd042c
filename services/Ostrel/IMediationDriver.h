#pragma once
// What the advertisement facade needs of the component that drives the mediation service: start
// it, answer readiness, show and cancel advertisements, show or hide the banner, set targeting
// keywords, and report back through the events below. A component on the facade's scene object
// (MediationComp in the game; tests put a scripted one there). Every event is raised on the main
// thread; CancelRewardedAd and CancelInterAd raise theirs at once.
#include <optional>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Platform/IAdMediationService.h"
#include "services/Ostrel/EAdType.h"

namespace Ostrel
{

class MediationCustomSettings;

class IMediationDriver : public Engine::Component
{
  public:
    using ServiceAd = std::optional<Engine::MediationAdInfo>;
    using ServiceError = std::optional<Engine::MediationErrorInfo>;
    using EBannerPosition = Engine::IAdMediationService::EBannerPosition;

    virtual void Init(const MediationCustomSettings& Settings) = 0;
    // The service has reported its start and the units are set up.
    virtual bool bInitialized() const = 0;
    virtual bool IsReady(bool bRewarded) const = 0;
    virtual void ShowRewarded() = 0;
    virtual bool ShowInterstitial() = 0;
    // Reports the rewarded advertisement finished, not watched (onFinishAdsEvent with false).
    virtual void CancelRewardedAd() = 0;
    // Reports the interstitial dismissed (onInterDismissedEvent).
    virtual void CancelInterAd() = 0;
    virtual void ShowBanner(bool bShow, EBannerPosition Position) = 0;
    virtual bool TryAddKeyword(const std::string& Keyword, const std::string& Value, bool bForce) = 0;

    Engine::Event<bool> onFinishAdsEvent;
    Engine::Event<const ServiceAd&, const ServiceError&, EAdType> onErrorEvent;
    Engine::Event<> onInterDismissedEvent;
    Engine::Event<> OnBannerInitialized;
    Engine::Event<bool> onAdLoadedEvent;
    Engine::Event<const std::string&, const ServiceAd&, const ServiceError&> onBannerLoadedEvent;
    Engine::Event<const std::string&, const Engine::MediationAdInfo&> onBannerRevenueEvent;
};

} // namespace Ostrel
