#pragma once
// The game's one door to the advertisement-mediation service: a component of the boot scene, kept
// across scene switches, with a static instance of its own. Game code asks it, through the static
// operations, for a rewarded advertisement, an interstitial or a banner under a placement; it
// answers a result code, keeps the requester's result callback until the advertisement ends, holds
// a cooldown between interstitials, falls back to an interstitial when no rewarded advertisement is
// loaded, keeps the record of the advertisement on screen (AdInfo) and raises the events the
// analytics wrapper reports. It talks to the service through the driver component on its own scene
// object (IMediationDriver).
//
// Contract beyond the design's rules:
// - While an advertisement is showing, a further show request is refused (ERROR, with an error
//   line); the first requester is answered as usual.
// - A requester's callback runs at most once, only while the requester still exists, and is
//   dropped once used or once its requester is gone.
// - An interstitial whose display failed and was cancelled answers its requester false; one that
//   was shown and dismissed answers true.
// - Without a driver the facade answers NOT_LOADED, Ready is false, and the missing driver is
//   logged; it is never used.
// Main thread only; the connectivity check is a timed routine on the facade.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "services/Ostrel/AdInfo.h"
#include "services/Ostrel/IMediationDriver.h"
#include "services/Ostrel/MediationCustomSettings.h"

namespace Engine
{
class GameObject;
}

namespace Ostrel
{

class TermsAndATT;

class AdsManager : public Engine::Component
{
  public:
    using EAdType = Ostrel::EAdType;
    using EResultCode = Ostrel::EResultCode;
    using ResultCallback = std::function<void(bool)>;
    using AdInfoPtr = std::shared_ptr<AdInfo>;
    using ServiceAd = IMediationDriver::ServiceAd;
    using ServiceError = IMediationDriver::ServiceError;
    using EBannerPosition = IMediationDriver::EBannerPosition;

    static constexpr const char* Version = "1.2.9";
    static constexpr float PingTimeoutSeconds = 3.0f;

    bool bInitializeOnStart = true;
    MediationCustomSettings CustomSettings;
    int CooldownBetweenInterstitials = 30;
    bool bUseTermsAndATT = false;
    bool bCanShowBanner = true;
    bool bHasInternet = true;
    Engine::Ref<TermsAndATT> Terms;
    Engine::Ref<IMediationDriver> Mediation;
    AdInfoPtr CurrentAdInfo;
    float LastInterShown = 0.0f;
    Engine::Ref<Engine::GameObject> AdsInstigatorObj;
    ResultCallback CallbackPending;
    // The connectivity check's address (a setting); empty lets the stand-in's setting answer.
    std::string PingAddress;

    Engine::Event<> OnAdsManagerInitialized;
    Engine::Event<> OnNewRewardedLoaded;
    Engine::Event<const ServiceAd&, const ServiceError&, const AdInfoPtr&> OnAdDisplayError;
    Engine::Event<const AdInfoPtr&> OnAdShown;
    Engine::Event<const AdInfoPtr&> OnAdAvailable;
    Engine::Event<const AdInfoPtr&> OnAdStarted;

    bool bReady() const { return bReady_; }

    // ----- static operations -----
    static bool Exist();
    // The registered facade; without one, logs "[Halvane] AdsManager wasn't created yet!" and makes
    // one on a new scene object "AdsManager".
    static AdsManager* Instance();
    static bool Ready();
    static float CooldownLeft();
    static void Destroy(bool bImmediate);
    static EResultCode ShowRewarded(Engine::GameObject* Requester, ResultCallback Callback, const std::string& Placement);
    static EResultCode ShowInter(const std::string& Placement);
    static EResultCode ShowInter(Engine::GameObject* Requester, ResultCallback Callback, const std::string& Placement);
    static EResultCode ShowInterForced(Engine::GameObject* Requester, ResultCallback Callback,
                                       const std::string& Placement);
    static bool ShowRewardedWithSubstitution(Engine::GameObject* Requester, ResultCallback Callback,
                                             const std::string& Placement);
    static bool ShowInterWithSubstitution(Engine::GameObject* Requester, ResultCallback Callback,
                                          const std::string& Placement);
    static bool HasLoadedAd(EAdType Type);
    static void ToggleBanner(bool bShow, EBannerPosition Position);
    static int GetCooldownBetweenInters();
    static void RestartInterstitialCooldown();
    static void AddMediaSource(const std::string& Source);
    static bool IsGDPR();
    static void ShowCMPFlow();

    // ----- instance operations -----
    void Awake() override;
    void OnDestroy() override;
    void InitMediation();
    void InitMediationInternal();
    bool IsCooldownElapsed() const;
    void RestartInterCooldown();

  private:
    static AdsManager* Live();
    float TimeSinceStart() const;
    IMediationDriver* Driver() const;
    void SetCallback(ResultCallback Callback, Engine::GameObject* Requester);
    bool RefuseWhileShowing();
    EResultCode ShowRewardedInner(Engine::GameObject* Requester, ResultCallback Callback, const std::string& Placement);
    EResultCode ShowInterInner(Engine::GameObject* Requester, ResultCallback Callback, const std::string& Placement,
                               bool bCheckCooldown);
    void ShowAdInner(EAdType Type, const std::string& Placement);
    void TermsAndATTRoutine();
    void TermsOnEventOnTermsAccepted();
    void ProccessRewardError(bool bRetry);
    void ProccessInterError(bool bRetry);
    Engine::Coroutine Ping();
    void OnPingComplete(bool bResult);
    void Subscribe(bool bOn);

    void OnFinishAds(bool bIsFinished);
    void OnInterDismissed();
    void OnAdError(const ServiceAd& Ad, const ServiceError& Error, EAdType Type);
    void OnAdLoaded(bool bIsRewarded);
    void OnBannerLoaded(const std::string& Kind, const ServiceAd& Ad, const ServiceError& Error);
    void OnBannerRevenue(const std::string& Kind, const Engine::MediationAdInfo& Ad);

    bool bReady_ = false;
    bool bSubscribed_ = false;
    bool bCancellingInter_ = false;
    Engine::HandlerToken termsToken_;
    static inline Engine::Ref<AdsManager> Instance_;
};

} // namespace Ostrel
